// The thread's message queue: posted messages, the quit request, input turned into messages,
// timers; paint messages are made from the update regions when nothing else is waiting.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/display/display.h"
#include "platform/win32_user.h"

namespace platform::user {

class MessageQueue {
 public:
  void Post(const MSG& message) {
    posted_.push_back(message);
    ++changes_;
  }
  void PostQuit(int exitCode) {
    quitPending_ = true;
    quitCode_ = exitCode;
    ++changes_;
  }
  // Something else that a search may have missed became due (a paint).
  void NoteChange() { ++changes_; }
  // Drops everything queued for a window that is going away.
  void ForgetWindow(HWND window);

  // Finds the next message for the filter without waiting; with `remove` it is taken off the
  // queue (WM_PAINT stays until the window is validated). Reads the display when due. The
  // empty case, which long work meets between every two steps, stays inline and cheap.
  bool Next(MSG& message, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    if (posted_.empty() && input_.empty() && rawInput_.empty() && !quitPending_ && timers_.empty() &&
        !paintPending && !readEveryCall_ && ++callsSinceClock_ < kCallsPerClockRead) {
      return false;
    }
    return NextSlow(message, filter, filterMin, filterMax, remove);
  }
  // Sleeps in the display until something may have arrived. False when nothing ever can.
  bool Wait();
  // Reads the display now (tests and the idle paths call it; Next calls it when due).
  void ReadDisplay();

  // Timers: WM_TIMER is due when its time has passed; it comes after every other message.
  void SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
  bool KillTimer(HWND window, UINT_PTR id);

  DWORD lastTime = 0;       // the time of the last message retrieved
  POINT lastPoint{0, 0};    // the cursor position at that message
  // Empties the queue; `headlessDisplay` makes every retrieval read the display, whose queue
  // is plain memory.
  void Clear(bool headlessDisplay);

  // Set when some window may have a paint due; cleared when a search finds none.
  bool paintPending = false;

 private:
  // An empty PeekMessageA must cost next to nothing: the clock is read only every few dozen
  // calls, and the display only when some milliseconds have passed since it was last read.
  static constexpr uint32_t kCallsPerClockRead = 32;

  bool NextSlow(MSG& message, HWND filter, UINT filterMin, UINT filterMax, bool remove);
  bool Search(MSG& message, HWND filter, UINT filterMin, UINT filterMax, bool remove);
  struct Timer {
    HWND window;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC procedure;
    uint64_t due;
  };

  bool Matches(const MSG& message, HWND filter, UINT filterMin, UINT filterMax) const;
  bool TakeInput(MSG& message, HWND filter, UINT filterMin, UINT filterMax, bool remove);
  bool TakeTimer(MSG& message, HWND filter, bool remove);
  bool ReadDisplayIfDue();
  int MillisecondsToNextTimer() const;

  std::deque<MSG> posted_;
  std::deque<MSG> input_;  // input already turned into messages
  std::deque<display::Event> rawInput_;
  std::vector<Timer> timers_;
  bool quitPending_ = false;
  int quitCode_ = 0;
  uint32_t callsSinceClock_ = 0;
  uint64_t lastDisplayRead_ = 0;
  bool readEveryCall_ = false;
  uint64_t routed_ = 0;   // raw events routed so far
  uint64_t changes_ = 0;  // messages posted, quits asked, paints made due
  // A search that found nothing saw something queued while it ran (by a message it sent):
  // the next wait must not sleep.
  bool lookAgain_ = false;
};

inline MessageQueue& Queue() {
  static MessageQueue queue;
  return queue;
}

// A monotonic millisecond clock; coarse, so reading it costs next to nothing.
uint64_t CoarseMilliseconds();

}  // namespace platform::user
