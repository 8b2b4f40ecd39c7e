#include "platform/user/focus.h"

#include "platform/user/window_operations.h"

namespace platform::user {

FocusState& Focus() {
  static FocusState state;
  return state;
}

HWND MoveFocus(HWND window) {
  FocusState& state = Focus();
  HWND previous = state.focus;
  if (window == previous) return previous;
  state.focus = window;
  if (previous && Windows().Find(previous)) {
    Send(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  }
  // A handler of WM_KILLFOCUS may have moved the focus elsewhere already.
  if (window && state.focus == window && Windows().Find(window)) {
    Send(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

HWND ActivateWindow(HWND window, WORD how) {
  FocusState& state = Focus();
  HWND previous = state.active;
  if (window == previous) return previous;
  state.active = window;
  if (previous) {
    if (WindowRecord* old = Windows().Find(previous)) {
      old->active = false;
      Send(previous, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(window));
      Send(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(window));
    }
  }
  if (state.active != window) return previous;  // a handler activated another window
  WindowRecord* record = window ? Windows().Find(window) : nullptr;
  if (!record) {
    state.active = nullptr;
    // Keys go nowhere while nothing of this program is active.
    if (state.focus) MoveFocus(nullptr);
    return previous;
  }
  record->active = true;
  // Owned windows stay above their owner; the activated window comes to the top.
  BringWindowToTop(window);
  if (display::Display* display = display::CurrentDisplay()) {
    if (record->native) display->SetKeyboardFocus(record->native);
  }
  Send(window, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(previous));
  if (!Windows().Find(window)) return previous;
  // The default of WM_ACTIVATE gives the window the focus, unless it already holds it inside.
  Send(window, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(previous));
  return previous;
}

namespace {

// The window that takes the activation from a top-level window that goes away or hides:
// its owner when that can take it, else the topmost other visible, enabled top-level window.
HWND Successor(WindowRecord& leaving) {
  if (leaving.owner) {
    WindowRecord* owner = Windows().Find(leaving.owner);
    if (owner && (owner->style & WS_VISIBLE) && !(owner->style & WS_DISABLED) && !owner->destroying) {
      return owner->handle;
    }
  }
  for (HWND top : Windows().TopLevels()) {
    WindowRecord* record = Windows().Find(top);
    if (!record || record == &leaving || record->destroying) continue;
    if ((record->style & WS_VISIBLE) && !(record->style & WS_DISABLED)) return top;
  }
  return nullptr;
}

}  // namespace

void LeaveWindow(WindowRecord& window, bool destroying) {
  FocusState& state = Focus();
  HWND handle = window.handle;
  if (state.capture) {
    WindowRecord* captured = Windows().Find(state.capture);
    if (captured && IsDescendant(window, *captured)) ReleaseCapture();
  }
  if (!Windows().Find(handle)) return;
  if (!window.parent && state.active == handle) {
    HWND successor = Successor(window);
    ActivateWindow(successor, WA_ACTIVE);
  }
  if (!Windows().Find(handle)) return;
  if (state.focus) {
    WindowRecord* focused = Windows().Find(state.focus);
    if (focused && IsDescendant(window, *focused)) {
      // A child losing the focus hands it to its parent, as Windows does when it is hidden or
      // disabled; a destroyed subtree leaves the focus with nobody.
      HWND next = nullptr;
      if (!destroying && window.parent) next = window.parent;
      MoveFocus(next);
    }
  }
}

}  // namespace platform::user

using namespace platform::user;

HWND SetFocus(HWND window) {
  if (!window) return MoveFocus(nullptr);
  WindowRecord* record = FindWindowRecord(window);
  if (!record) return nullptr;
  WindowRecord& top = TopLevelOf(*record);
  HWND previous = Focus().focus;
  if (top.handle != Focus().active) {
    ActivateWindow(top.handle, WA_ACTIVE);
    if (!Windows().Find(window)) return previous;
  }
  MoveFocus(window);
  return previous;
}

HWND GetFocus() { return Focus().focus; }

HWND SetActiveWindow(HWND window) {
  WindowRecord* record = FindWindowRecord(window);
  if (!record) return nullptr;
  return ActivateWindow(TopLevelOf(*record).handle, WA_ACTIVE);
}

HWND GetActiveWindow() { return Focus().active; }
HWND GetForegroundWindow() { return Focus().active; }
BOOL SetForegroundWindow(HWND window) { return SetActiveWindow(window) || GetActiveWindow() == window; }

HWND SetCapture(HWND window) {
  HWND previous = Focus().capture;
  if (!FindWindowRecord(window)) return previous;
  Focus().capture = window;
  if (previous && previous != window) Send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return previous;
}

BOOL ReleaseCapture() {
  HWND previous = Focus().capture;
  Focus().capture = nullptr;
  if (previous) Send(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return Focus().capture; }
