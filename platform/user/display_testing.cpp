// The display's test seams (platform/display/display_testing.h). They live with the window
// layer because they speak in windows: client points, window pixels, pending messages.
#include "platform/display/display_testing.h"

#include <cctype>

#include "platform/display/headless_display.h"
#include "platform/display/png_file.h"
#include "platform/gdi/surface.h"
#include "platform/user/focus.h"
#include "platform/user/input_router.h"
#include "platform/user/message_queue.h"
#include "platform/user/window_operations.h"

namespace platform::testing {

namespace {

// Injected clicks are this far apart in time, more than a double-click interval, so that two
// clicks in a row stay two clicks.
constexpr uint32_t kClickSpacing = 1000;

// Makes sure the display is headless before it is used. Replacing another display goes through
// UseHeadlessDisplay, which drops the existing windows, so a test has to select the display before
// it creates any.
display::HeadlessDisplay& Headless() {
  auto* headless = dynamic_cast<display::HeadlessDisplay*>(display::CurrentDisplay());
  if (!headless) {
    UseHeadlessDisplay();
    headless = dynamic_cast<display::HeadlessDisplay*>(display::CurrentDisplay());
  }
  return *headless;
}

void Inject(display::Event event) { Headless().Inject(event); }

display::Event MouseEvent(display::EventKind kind, POINT screen, int button, unsigned modifiers) {
  display::Event event;
  event.kind = kind;
  event.x = screen.x;
  event.y = screen.y;
  event.button = button;
  event.modifiers = modifiers;
  return event;
}

// `modifiers` is the state after the key has moved: PressKey includes a modifier in its own
// key-down and leaves it out of its key-up.
void InjectKey(bool down, unsigned vk, unsigned modifiers) {
  display::Event event;
  event.kind = down ? display::EventKind::KeyDown : display::EventKind::KeyUp;
  event.virtualKey = vk;
  event.modifiers = modifiers;
  Inject(event);
}

// The key and shift state that types an ASCII character on a US keyboard.
bool KeyOfCharacter(char c, unsigned& vk, bool& shift) {
  shift = false;
  // Letter key codes are the capital letters, so 'a' and 'A' both give 65 and differ in shift
  // alone.
  if (c >= 'a' && c <= 'z') { vk = static_cast<unsigned>(c - 'a' + 'A'); return true; }
  if (c >= 'A' && c <= 'Z') { vk = static_cast<unsigned>(c); shift = true; return true; }
  for (unsigned key = 0; key < 256; ++key) {
    for (int shifted = 0; shifted < 2; ++shifted) {
      if (key >= 'A' && key <= 'Z') continue;
      // Keypad codes are lower than the punctuation codes and would be tried first; skipping them
      // keeps '/' on the main keyboard and off VK_DIVIDE.
      if (key >= VK_NUMPAD0 && key <= VK_DIVIDE) continue;
      if (user::CharacterOfKey(key, shifted, false) == c) {
        vk = key;
        shift = shifted;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

void UseHeadlessDisplay(int width, int height) {
  using namespace platform::user;
  // Records of an earlier test go without messages: their procedures may belong to objects
  // that no longer exist.
  std::vector<HWND> handles;
  // The handles are collected first, so that Remove does not change the collection while ForEach
  // walks it.
  Windows().ForEach([&](WindowRecord& window) { handles.push_back(window.handle); });
  for (HWND handle : handles) {
    if (WindowRecord* window = Windows().Find(handle)) {
      // No destruction messages run for these windows, so the class's count is lowered here by
      // hand.
      window->windowClass->liveWindows--;
      ForgetContexts(handle);
    }
    Windows().Remove(handle);
  }
  display::UseDisplay(display::CreateHeadlessDisplay(width, height));
  // Left-over messages, focus handles and input state could still refer to the windows just
  // removed.
  Queue().Clear(true);
  Focus() = FocusState{};
  ResetInputState();
}

POINT ScreenPointOf(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

void MoveMouse(POINT screen) { Inject(MouseEvent(display::EventKind::MouseMove, screen, 0, 0)); }

void PressMouse(POINT screen, Button button, unsigned modifiers) {
  Headless().Advance(kClickSpacing);
  Inject(MouseEvent(display::EventKind::ButtonDown, screen, button, modifiers));
}

void ReleaseMouse(POINT screen, Button button, unsigned modifiers) {
  Inject(MouseEvent(display::EventKind::ButtonUp, screen, button, modifiers));
}

void Click(POINT screen, Button button, unsigned modifiers) {
  MoveMouse(screen);
  PressMouse(screen, button, modifiers);
  ReleaseMouse(screen, button, modifiers);
}

// The second press is injected directly, since PressMouse would first advance the clock by
// kClickSpacing.
void DoubleClick(POINT screen) {
  Click(screen);
  // The second press follows the first within the double-click time.
  Inject(MouseEvent(display::EventKind::ButtonDown, screen, kLeft, 0));
  Inject(MouseEvent(display::EventKind::ButtonUp, screen, kLeft, 0));
}

void ClickClient(HWND window, int x, int y, Button button) { Click(ScreenPointOf(window, x, y), button); }

// The stop halfway gives the window a move with the button held before the pointer arrives: from
// (10,10) to (30,20) it is at (20,15).
void Drag(POINT from, POINT to) {
  MoveMouse(from);
  PressMouse(from);
  MoveMouse(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
  MoveMouse(to);
  ReleaseMouse(to);
}

void Wheel(POINT screen, int delta) {
  display::Event event = MouseEvent(display::EventKind::Wheel, screen, 0, 0);
  event.wheelDelta = delta;
  Inject(event);
}

void KeyDown(unsigned virtualKey, unsigned modifiers) { InjectKey(true, virtualKey, modifiers); }
void KeyUp(unsigned virtualKey, unsigned modifiers) { InjectKey(false, virtualKey, modifiers); }

// Plays the whole chord. Control+Shift+A sends Shift down with state Shift, Control down with
// Shift and Control, A down and up with both, then Control up with Shift left and Shift up with
// none.
void PressKey(unsigned virtualKey, unsigned modifiers) {
  unsigned held = 0;
  const std::pair<unsigned, unsigned> kModifierKeys[] = {
      {kShift, VK_SHIFT}, {kControl, VK_CONTROL}, {kAlt, VK_MENU}};
  for (auto [bit, key] : kModifierKeys) {
    if (modifiers & bit) {
      held |= bit;
      InjectKey(true, key, held);
    }
  }
  InjectKey(true, virtualKey, held);
  InjectKey(false, virtualKey, held);
  for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
    if (modifiers & it->first) {
      held &= ~it->first;
      InjectKey(false, it->second, held);
    }
  }
}

void TypeText(std::string_view text) {
  for (char c : text) {
    unsigned vk = 0;
    bool shift = false;
    // A character that no key gives is skipped without notice.
    if (KeyOfCharacter(c, vk, shift)) PressKey(vk, shift ? kShift : kNoModifiers);
  }
}

void OnIdle(std::function<bool()> handler) { Headless().SetIdleHandler(std::move(handler)); }

// Runs the message loop until the queue is empty or WM_QUIT is next, and answers how many messages
// were dispatched. Messages posted by the handlers are dispatched in the same run.
int DispatchPending() {
  int count = 0;
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    // Peeking has left WM_QUIT in the queue, so QuitPending still finds it; GetMessageA would take
    // it out.
    if (message.message == WM_QUIT) break;
    GetMessageA(&message, nullptr, 0, 0);
    TranslateMessage(&message);
    DispatchMessageA(&message);
    ++count;
  }
  return count;
}

// True when WM_QUIT is the next message; the peek does not remove it.
bool QuitPending() {
  MSG message;
  return PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) && message.message == WM_QUIT;
}

Snapshot CaptureWindow(HWND handle, bool clientOnly) {
  using namespace platform::user;
  Snapshot snapshot;
  WindowRecord* window = Windows().Find(handle);
  if (!window) return snapshot;
  // Outstanding painting is done first, so the pixels are current. A paint handler may destroy the
  // window, hence the second lookup.
  UpdateNow(TopLevelOf(*window).handle, true);
  window = Windows().Find(handle);
  if (!window) return snapshot;
  WindowRecord& top = TopLevelOf(*window);
  // The pixels come from the top-level window's surface, in which a child occupies the part that
  // starts at its SurfaceOrigin.
  Surface surface = display::CurrentDisplay()->WindowSurface(top.native);
  POINT origin = SurfaceOrigin(*window);
  RECT area = clientOnly ? OffsetBy(window->client, origin.x, origin.y)
                         : RECT{origin.x, origin.y, origin.x + Width(window->rect), origin.y + Height(window->rect)};
  snapshot.width = std::max(0, Width(area));
  snapshot.height = std::max(0, Height(area));
  // Pixels that fall outside the surface keep CLR_INVALID, so a test can tell them from painted
  // ones.
  snapshot.pixels.assign(static_cast<size_t>(snapshot.width) * snapshot.height, CLR_INVALID);
  for (int y = 0; y < snapshot.height; ++y) {
    int sy = area.top + y;
    if (sy < 0 || sy >= surface.height) continue;
    for (int x = 0; x < snapshot.width; ++x) {
      int sx = area.left + x;
      if (sx < 0 || sx >= surface.width) continue;
      snapshot.pixels[static_cast<size_t>(y) * snapshot.width + x] = ColorFromPixel(surface.Row(sy)[sx]);
    }
  }
  return snapshot;
}

// Copies the whole client area for one pixel; a test that reads many does better with one
// CaptureWindow and Snapshot::At. Coordinates outside the client area give CLR_INVALID.
COLORREF PixelAt(HWND window, int x, int y) {
  Snapshot snapshot = CaptureWindow(window, true);
  if (x < 0 || y < 0 || x >= snapshot.width || y >= snapshot.height) return CLR_INVALID;
  return snapshot.At(x, y);
}

bool WritePng(const Snapshot& snapshot, const std::string& path) {
  std::vector<uint32_t> pixels(snapshot.pixels.size());
  // Reverses the ColorFromPixel step of the capture: the file writer is given surface pixels, not
  // COLORREFs.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = PixelFromColor(snapshot.pixels[i]);
  return display::WritePngFile(path, pixels.data(), snapshot.width, snapshot.height, snapshot.width);
}

bool WritePng(HWND window, const std::string& path, bool clientOnly) {
  return WritePng(CaptureWindow(window, clientOnly), path);
}

std::string ClipboardText() { return Headless().ClipboardText(); }

}  // namespace platform::testing
