#include "platform/user/message_queue.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/user/input_router.h"
#include "platform/user/window_operations.h"

namespace platform::user {

namespace {
constexpr uint64_t kDisplayReadInterval = 2;  // milliseconds between reads of the display
}  // namespace

uint64_t CoarseMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

void MessageQueue::ForgetWindow(HWND window) {
  auto forWindow = [window](const MSG& m) { return m.hwnd == window; };
  std::erase_if(posted_, forWindow);
  std::erase_if(input_, forWindow);
  std::erase_if(timers_, [window](const Timer& t) { return t.window == window; });
}

void MessageQueue::Clear(bool headlessDisplay) {
  readEveryCall_ = headlessDisplay;
  paintPending = false;
  posted_.clear();
  input_.clear();
  rawInput_.clear();
  timers_.clear();
  quitPending_ = false;
  quitCode_ = 0;
  lookAgain_ = false;
}

bool MessageQueue::Matches(const MSG& message, HWND filter, UINT filterMin, UINT filterMax) const {
  if (filter) {
    if (message.hwnd != filter) {
      // A window filter takes the window's descendants' messages too.
      WindowRecord* target = Windows().Find(message.hwnd);
      WindowRecord* ancestor = Windows().Find(filter);
      if (!target || !ancestor || !IsDescendant(*ancestor, *target)) return false;
    }
  }
  if (filterMin == 0 && filterMax == 0) return true;
  return message.message >= filterMin && message.message <= filterMax;
}

void MessageQueue::ReadDisplay() {
  display::Display* display = display::CurrentDisplay();
  if (!display) return;
  readEveryCall_ = display->IsHeadless();
  // Long work that pumps between its steps paints without ever waiting: what it drew is shown
  // whenever the display is read.
  PresentAll();
  std::vector<display::Event> events;
  display->ReadEvents(events);
  rawInput_.insert(rawInput_.end(), events.begin(), events.end());
  lastDisplayRead_ = CoarseMilliseconds();
}

bool MessageQueue::ReadDisplayIfDue() {
  // The headless display's queue is plain memory: reading it costs nothing.
  if (readEveryCall_) {
    ReadDisplay();
    return !rawInput_.empty();
  }
  if (callsSinceClock_ < kCallsPerClockRead) return false;
  callsSinceClock_ = 0;
  if (CoarseMilliseconds() - lastDisplayRead_ < kDisplayReadInterval) return false;
  ReadDisplay();
  return !rawInput_.empty();
}

bool MessageQueue::TakeInput(MSG& message, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
  // Raw events become messages one at a time, in order, so that routing sees the state the
  // earlier ones left (activation, capture, a drag in progress). Each is taken off the raw
  // queue before routing, which may send messages and so run a nested message loop.
  while (true) {
    for (auto it = input_.begin(); it != input_.end(); ++it) {
      if (!Matches(*it, filter, filterMin, filterMax)) continue;
      message = *it;
      if (remove) input_.erase(it);
      return true;
    }
    if (rawInput_.empty()) return false;
    display::Event event = rawInput_.front();
    rawInput_.pop_front();
    ++routed_;
    RouteInput(event, input_);
  }
}

bool MessageQueue::TakeTimer(MSG& message, HWND filter, bool remove) {
  if (timers_.empty()) return false;
  uint64_t now = CoarseMilliseconds();
  for (Timer& timer : timers_) {
    if (timer.due > now) continue;
    MSG candidate{timer.window, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.procedure),
                  static_cast<DWORD>(now), CursorPosition()};
    if (!Matches(candidate, filter, 0, 0)) continue;
    message = candidate;
    if (remove) timer.due = now + timer.elapse;
    return true;
  }
  return false;
}

bool MessageQueue::NextSlow(MSG& message, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
  uint64_t changesBefore = changes_;
  bool found = Search(message, filter, filterMin, filterMax, remove);
  if (!found && changes_ != changesBefore) lookAgain_ = true;
  return found;
}

bool MessageQueue::Search(MSG& message, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
  // Input that has arrived counts before paint: read the display when it is due (at once
  // for the headless one), then answer at once when nothing at all is waiting. Calls that
  // find something waiting count towards the next read too.
  if (callsSinceClock_ < kCallsPerClockRead) ++callsSinceClock_;
  ReadDisplayIfDue();
  if (posted_.empty() && input_.empty() && rawInput_.empty() && !quitPending_ && timers_.empty() &&
      !paintPending) {
    return false;
  }

  // Routing input sends messages (hit tests, activation, a close box's WM_CLOSE), which may
  // post messages or ask to quit: after it, the search starts again from the posted ones.
  while (true) {
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
      if (!Matches(*it, filter, filterMin, filterMax)) continue;
      message = *it;
      if (remove) posted_.erase(it);
      return true;
    }
    if (quitPending_) {
      message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0, lastTime, lastPoint};
      if (remove) quitPending_ = false;
      return true;
    }
    if (rawInput_.empty() && input_.empty()) break;
    size_t routedBefore = routed_;
    if (TakeInput(message, filter, filterMin, filterMax, remove)) return true;
    if (routed_ == routedBefore) break;
  }
  bool anyMessage = filterMin == 0 && filterMax == 0;
  if (paintPending && (anyMessage || (WM_PAINT >= filterMin && WM_PAINT <= filterMax))) {
    if (HWND window = NextWindowToPaint(filter)) {
      message = MSG{window, WM_PAINT, 0, 0, lastTime, lastPoint};
      return true;
    }
  }
  if (anyMessage || (WM_TIMER >= filterMin && WM_TIMER <= filterMax)) {
    if (TakeTimer(message, filter, remove)) return true;
  }
  return false;
}

int MessageQueue::MillisecondsToNextTimer() const {
  if (timers_.empty()) return -1;
  uint64_t now = CoarseMilliseconds();
  uint64_t next = UINT64_MAX;
  for (const Timer& timer : timers_) next = std::min(next, timer.due);
  return next <= now ? 0 : static_cast<int>(std::min<uint64_t>(next - now, 60000));
}

bool MessageQueue::Wait() {
  if (lookAgain_) {
    lookAgain_ = false;
    return true;
  }
  PresentAll();
  display::Display* display = display::CurrentDisplay();
  if (!display) return false;
  std::vector<display::Event> events;
  bool arrived = display->WaitEvents(events, MillisecondsToNextTimer());
  rawInput_.insert(rawInput_.end(), events.begin(), events.end());
  lastDisplayRead_ = CoarseMilliseconds();
  return arrived;
}

void MessageQueue::SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  uint64_t due = CoarseMilliseconds() + elapse;
  for (Timer& timer : timers_) {
    if (timer.window == window && timer.id == id) {
      timer = Timer{window, id, elapse, procedure, due};
      return;
    }
  }
  timers_.push_back(Timer{window, id, elapse, procedure, due});
}

bool MessageQueue::KillTimer(HWND window, UINT_PTR id) {
  return std::erase_if(timers_, [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

}  // namespace platform::user
