// What the progress window says below "Scanning...": the files and folders counted so far and
// the time the walk has run, redrawn no more often than a person can read it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace app {

// "12,345 files  678 folders  0:07" (hours appear from the first hour on: "1:02:03").
std::string ProgressDetail(std::int64_t files, std::int64_t folders, std::chrono::seconds elapsed);

// Decides when the detail line is drawn again: at most once every kRefreshInterval, and only
// when a look at the clock is due (the walk asks after every entry; the clock is read on one
// call of kClockStride, so the walk pays next to nothing for asking).
class ProgressPacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kRefreshInterval{33};  // about 30 times a second
  static constexpr unsigned kClockStride = 128;

  explicit ProgressPacer(Clock::time_point start) : start_(start), lastShown_(start) {}

  // True when the detail should be drawn now; `now` is read only when a look is due.
  template <typename NowFunction>
  bool Due(NowFunction now) {
    if (++calls_ % kClockStride != 0) return false;
    const Clock::time_point time = now();
    if (time - lastShown_ < kRefreshInterval) return false;
    lastShown_ = time;
    return true;
  }
  std::chrono::seconds Elapsed(Clock::time_point now) const {
    return std::chrono::duration_cast<std::chrono::seconds>(now - start_);
  }

 private:
  Clock::time_point start_;
  Clock::time_point lastShown_;
  unsigned calls_ = 0;
};

}  // namespace app
