// What the desktop shows of a walk while it runs, and how often: the progress window's line
// below "Scanning..." (the files and folders counted so far and the time the walk has run), the
// folder on the status line, both redrawn no more often than a person can read them, and the
// looks at the message queue between entries.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace framework {
class StatusBar;
}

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

// When a walk on the window thread looks at the message queue: the walk asks after every entry,
// and a look is due on one ask in kStride. A look costs some 10 ns even when nothing waits (a
// percent of a warm walk); input and paints still wait no more than kStride entries (tens of
// microseconds on a warm cache).
class PumpPacer {
 public:
  static constexpr unsigned kStride = 32;
  bool Due() { return ++asks_ % kStride == 0; }

 private:
  unsigned asks_ = 0;
};

// The status line of a walk. Folders pass by far faster than anyone can read their names, and
// each new text costs a repaint of the bar, so the walk's texts are only kept as they come, and
// the line takes the last one kept at each Flush (the desktop flushes as it redraws the progress
// counts); the first text kept after Restart is shown at once, so that the line starts at once.
class WalkStatusLine {
 public:
  WalkStatusLine(framework::StatusBar& bar, int part) : bar_(bar), part_(part) {}
  // The next text kept is shown at once.
  void Restart() { showNext_ = true; }
  void Keep(std::string_view text);
  // Shows `text` at once.
  void ShowNow(std::string_view text);
  // Shows the last text kept, if one is waiting.
  void Flush();
  // The text the line shows now.
  const std::string& Shown() const { return shown_; }

 private:
  framework::StatusBar& bar_;
  int part_;
  std::string pending_;
  std::string shown_;
  bool showNext_ = false;
};

}  // namespace app
