// A stand-in for the desktop's opener (xdg-open), first on PATH while the object lives. Each start
// writes the arguments it was given to a record of its own, aside and then renamed into place, so
// a record is never read half written.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_tree.h"

namespace test_support {

class StandInOpener {
 public:
  // How long a started stand-in may take to write its record on a loaded machine.
  static constexpr std::chrono::seconds kRecordWait{30};

  StandInOpener();
  ~StandInOpener();  // puts PATH back
  StandInOpener(const StandInOpener&) = delete;
  StandInOpener& operator=(const StandInOpener&) = delete;

  // The arguments of a start, once its record is there; nothing if no start came in `wait`.
  std::optional<std::vector<std::string>> WaitForStart(std::chrono::milliseconds wait = kRecordWait) const;
  // How many starts have written their record so far.
  int Starts() const;
  // Starts the stand-in once more, itself, and waits for that start's record: a start that the
  // code under test made before would have been spawned earlier, so when this is the only record,
  // nothing else started it. Answers false, with the records seen, otherwise.
  bool NothingElseStarted(std::string* seen = nullptr) const;

 private:
  TempTree tree_;
  std::string savedPath_;
};

}  // namespace test_support
