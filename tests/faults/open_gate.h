// Holds every opening of one folder until the test lets it go, so that a test can act at a
// known point of a walk: a walk cannot end before the folder it holds is opened.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace faults {

class OpenGate {
 public:
  // Starts holding the openings of `folder`. Watching openings needs a privilege (root's);
  // Failure() says why the gate holds nothing when it could not start.
  explicit OpenGate(const std::string& folder);
  ~OpenGate();  // lets every opening go
  OpenGate(const OpenGate&) = delete;
  OpenGate& operator=(const OpenGate&) = delete;

  const std::string& Failure() const { return failure_; }
  // Waits up to `limit` for an opening of the folder, which is then held; false when none came.
  bool WaitForOpening(std::chrono::milliseconds limit);
  // Lets the openings held go on, and every later one at once.
  void Release();

 private:
  int group_ = -1;
  std::vector<int> held_;  // the descriptors of the openings waiting for an answer
  std::string failure_;
};

}  // namespace faults
