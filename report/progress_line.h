// The one line of progress the report tool keeps rewriting on a terminal while it scans: files
// so far and the folder being read, a few times a second at most.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace report {

class ProgressLine {
 public:
  // Shows nothing unless `stream` is a terminal.
  explicit ProgressLine(std::FILE* stream);

  bool Active() const { return active_; }
  // The folder now being read.
  void SetFolder(std::string_view folder) {
    if (active_) folder_.assign(folder);
  }
  // Called between entries; redraws when enough time has passed since the last drawing.
  void Tick(long long files);
  // Removes the line, so that other output starts on a clean line.
  void Clear();

 private:
  void Draw(long long files);

  std::FILE* stream_;
  bool active_;
  bool shown_ = false;
  unsigned ticks_ = 0;
  std::chrono::steady_clock::time_point lastDrawn_{};
  std::string folder_;
  std::string line_;
};

}  // namespace report
