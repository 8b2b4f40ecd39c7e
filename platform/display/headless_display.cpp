/*
 * Keeps windows as pixel arrays in memory and input as a queue, so the window layer can run
 * without a screen. Injected events are stamped with the display's own clock and wait in the queue
 * until a read or a wait moves them, in order, to the caller. A wait on an empty queue first gives
 * the idle handler a chance, then lets the clock run on by the timeout.
 */
#include "platform/display/headless_display.h"

#include <time.h>

namespace platform::display {

namespace {
int Width(const RECT& r) { return r.right > r.left ? r.right - r.left : 0; }
int Height(const RECT& r) { return r.bottom > r.top ? r.bottom - r.top : 0; }
}  // namespace

HeadlessDisplay::HeadlessDisplay(int width, int height) : screen_{width, height} {}

// Ids count up from 1 and are not reused, so 0 stays free to mean no window and an old id finds
// nothing after DestroyWindow.
NativeId HeadlessDisplay::CreateWindow(const RECT& screenRect, const NativeWindowOptions&) {
  NativeId id = nextId_++;
  NativeWindow& window = windows_[id];
  window.rect = screenRect;
  window.pixels.assign(static_cast<size_t>(Width(screenRect)) * Height(screenRect), 0);
  return id;
}

void HeadlessDisplay::DestroyWindow(NativeId window) { windows_.erase(window); }

Surface HeadlessDisplay::WindowSurface(NativeId id) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return Surface{};
  NativeWindow& window = it->second;
  int width = Width(window.rect);
  return Surface{window.pixels.empty() ? nullptr : window.pixels.data(), width,
                 Height(window.rect), width};
}

void HeadlessDisplay::SetGeometry(NativeId id, const RECT& screenRect) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  NativeWindow& window = it->second;
  // A plain move keeps the pixels and the surface's pointer. A new size refills the array with
  // zeros and may reallocate it, so a Surface fetched earlier must be fetched again.
  bool resized = Width(window.rect) != Width(screenRect) || Height(window.rect) != Height(screenRect);
  window.rect = screenRect;
  if (resized) {
    window.pixels.assign(static_cast<size_t>(Width(screenRect)) * Height(screenRect), 0);
  }
}

void HeadlessDisplay::SetVisible(NativeId id, bool visible, bool) {
  auto it = windows_.find(id);
  if (it != windows_.end()) it->second.visible = visible;
}

void HeadlessDisplay::ReadEvents(std::vector<Event>& events) {
  while (!pending_.empty()) {
    events.push_back(pending_.front());
    pending_.pop_front();
  }
}

// True means the caller should look again, not that events were appended: a handler may only have
// posted messages, and an elapsed timeout adds none.
bool HeadlessDisplay::WaitEvents(std::vector<Event>& events, int timeoutMs) {
  // The idle handler may inject input, or post messages: either way the loop looks again.
  if (pending_.empty() && idleHandler_ && idleHandler_()) {
    ReadEvents(events);
    return true;
  }
  if (pending_.empty()) {
    // A wait with a limit (a timer is due) sleeps that long; without one nothing can come.
    if (timeoutMs >= 0) {
      // 1500 ms becomes 1 second and 500,000,000 nanoseconds.
      timespec pause{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
      nanosleep(&pause, nullptr);
      now_ += static_cast<uint32_t>(timeoutMs);
      return true;
    }
    return false;
  }
  ReadEvents(events);
  return true;
}

void HeadlessDisplay::Inject(const Event& event) {
  Event stamped = event;
  stamped.time = now_;
  if (event.kind == EventKind::MouseMove || event.kind == EventKind::ButtonDown ||
      event.kind == EventKind::ButtonUp) {
    pointer_ = {event.x, event.y};
  }
  pending_.push_back(stamped);
}

}  // namespace platform::display

namespace platform::display {

std::unique_ptr<Display> CreateHeadlessDisplay(int width, int height) {
  return std::make_unique<HeadlessDisplay>(width, height);
}

}  // namespace platform::display
