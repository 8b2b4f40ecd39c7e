/*
 * Switches top-level windows between minimised, maximised and normal. A change sets the style bits
 * first, then asks the display's window manager to show the state, and places the window through
 * PlaceWindow when that request is not taken; repainting the frame and WM_SIZE come last. Leaving
 * the normal state saves the window's rectangle, which restoring uses when the layer places the
 * window itself. AdoptNativeState follows a state the display already shows, so it places nothing.
 * Child windows and unknown handles are ignored.
 */
#include "platform/user/window_state.h"

#include "platform/user/frame_geometry.h"
#include "platform/user/frame_painter.h"
#include "platform/user/window_operations.h"

namespace platform::user {

namespace {

// A minimised window without a window manager: its caption bar, this wide.
constexpr int kMinimizedWidth = 160;

// The style bits change before the window is placed, so SWP_FRAMECHANGED has the client area
// worked out again even when the size stays the same.
constexpr UINT kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

WindowRecord* TopLevel(HWND handle) {
  WindowRecord* window = Windows().Find(handle);
  return window && !window->parent ? window : nullptr;
}

// Asks the display's window manager for `state`; false when the layer has to show it itself.
bool AskWindowManager(const WindowRecord& window, display::NativeState state) {
  display::Display* display = display::CurrentDisplay();
  return display && window.native && display->RequestState(window.native, state);
}

// Must run before the style bits change. A minimised window that is then maximised keeps its
// earlier normal rectangle, not the minimised one.
void KeepNormalPlace(WindowRecord& window) {
  if (!(window.style & (WS_MINIMIZE | WS_MAXIMIZE))) window.normalRect = window.rect;
}

// Takes the handle and looks the record up again, since placing the window sends messages that may
// destroy it. A minimised window reports 0 by 0.
void SendSize(HWND handle, WPARAM kind) {
  WindowRecord* window = Windows().Find(handle);
  if (!window) return;
  WORD width = kind == SIZE_MINIMIZED ? 0 : static_cast<WORD>(Width(window->client));
  WORD height = kind == SIZE_MINIMIZED ? 0 : static_cast<WORD>(Height(window->client));
  Send(handle, WM_SIZE, kind, MAKELPARAM(width, height));
}

void Place(HWND handle, const RECT& rect) {
  PlaceWindow(handle, nullptr, rect.left, rect.top, Width(rect), Height(rect), kPlaceFlags);
}

SIZE ScreenSize() {
  display::Display* display = display::CurrentDisplay();
  return display ? display->ScreenSize() : SIZE{0, 0};
}

}  // namespace

void MinimizeTopLevel(HWND handle) {
  WindowRecord* window = TopLevel(handle);
  if (!window || (window->style & WS_MINIMIZE)) return;
  KeepNormalPlace(*window);
  window->style = (window->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
  if (!AskWindowManager(*window, display::NativeState::Iconic)) {
    // The insets are taken with the new style. On a screen 1080 high, insets of 30 in total put
    // the window at 1050 to 1080.
    FrameInsets insets = FrameInsetsFor(window->style, window->exStyle);
    int height = insets.top + insets.bottom;
    Place(handle, RECT{0, ScreenSize().cy - height, kMinimizedWidth, ScreenSize().cy});
  }
  PaintFrame(handle);
  SendSize(handle, SIZE_MINIMIZED);
}

void MaximizeTopLevel(HWND handle) {
  WindowRecord* window = TopLevel(handle);
  if (!window || (window->style & WS_MAXIMIZE)) return;
  KeepNormalPlace(*window);
  window->style = (window->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
  // The window manager's new size arrives as a resize of the native window.
  if (!AskWindowManager(*window, display::NativeState::Maximized)) {
    SIZE screen = ScreenSize();
    Place(handle, RECT{0, 0, screen.cx, screen.cy});
  }
  PaintFrame(handle);
  SendSize(handle, SIZE_MAXIMIZED);
}

void RestoreTopLevel(HWND handle) {
  WindowRecord* window = TopLevel(handle);
  if (!window || !(window->style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
  window->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
  if (!AskWindowManager(*window, display::NativeState::Normal)) Place(handle, window->normalRect);
  PaintFrame(handle);
  SendSize(handle, SIZE_RESTORED);
}

void AdoptNativeState(HWND handle, bool iconic, bool maximized) {
  WindowRecord* window = TopLevel(handle);
  if (!window) return;
  bool wasIconic = window->style & WS_MINIMIZE;
  bool wasMaximized = window->style & WS_MAXIMIZE;
  // A state the layer itself asked for is already in the style when the display reports it, so it
  // ends here without a second WM_SIZE.
  if (iconic == wasIconic && maximized == wasMaximized) return;
  KeepNormalPlace(*window);
  window->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
  if (iconic) window->style |= WS_MINIMIZE;
  if (maximized) window->style |= WS_MAXIMIZE;
  PaintFrame(handle);
  // If both states are reported, the message says minimised while the style keeps both bits.
  SendSize(handle, iconic ? SIZE_MINIMIZED : maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
}

bool RunStateCommand(HWND handle, WPARAM command) {
  // The low four bits of a system command are used by the system itself: 0xF032 is masked to
  // 0xF030, SC_MAXIMIZE.
  switch (command & 0xFFF0) {
    case SC_MINIMIZE:
      MinimizeTopLevel(handle);
      return true;
    case SC_MAXIMIZE:
      MaximizeTopLevel(handle);
      return true;
    case SC_RESTORE:
      RestoreTopLevel(handle);
      return true;
    default:
      return false;
  }
}

}  // namespace platform::user
