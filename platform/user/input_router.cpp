/*
 * Converts display events into window messages, keeping the key, pointer, click and drag state
 * that later events depend on in one InputState. A mouse event first updates that state, then goes
 * to a drag or caption button press in progress, and only otherwise to a window chosen by capture
 * or hit testing. The Begin* functions start such a gesture, and later mouse events carry it on
 * until a release. Mouse, wheel, key and close events append to the caller's queue, while
 * activation, size, place and destruction act at once. Messages sent on the way run window
 * procedures that may destroy windows, so records are looked up again by handle afterwards.
 */
#include "platform/user/input_router.h"

#include <algorithm>
#include <cstdlib>

#include "platform/user/focus.h"
#include "platform/user/message_queue.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window_operations.h"
#include "platform/user/window_state.h"

namespace platform::user {

namespace {

// A gesture is in progress while its window handle is set. RouteMouse tests dragWindow, sizeWindow
// and captionButtonWindow in that order, and the first one set takes the event.
struct InputState {
  uint8_t keys[256] = {};  // bit 7: down
  POINT cursor{0, 0};
  // The last button press, for double clicks.
  HWND clickWindow = nullptr;
  UINT clickMessage = 0;
  DWORD clickTime = 0;
  POINT clickPoint{0, 0};
  // A caption drag the layer does itself, and a press on a close box.
  HWND dragWindow = nullptr;
  // Distance from the window's top left corner to the pointer when the drag began.
  POINT dragOffset{0, 0};
  HWND captionButtonWindow = nullptr;  // a caption button is held down: which one
  LRESULT captionButton = HTNOWHERE;
  // A border drag the layer does itself: the edge, and the place and pointer at its start.
  HWND sizeWindow = nullptr;
  int sizeEdge = 0;
  RECT sizeStart{};
  POINT sizePointer{0, 0};
  bool altCombined = false;  // another key went down while Alt was held
};

InputState& State() {
  static InputState state;
  return state;
}

// Children are skipped even if they carry the same native id. The result is null when no top-level
// window has the id, and callers then drop the event.
WindowRecord* TopLevelOfNative(display::NativeId native) {
  WindowRecord* found = nullptr;
  Windows().ForEach([&](WindowRecord& window) {
    if (window.native == native && !window.parent) found = &window;
  });
  return found;
}

// Each coordinate keeps its low 16 bits, so a point left of or above the origin survives as a
// signed word: x = -5 becomes 0xFFFB, and the receiver has to sign-extend it.
LPARAM PackPoint(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// Reads the state after RouteMouse has applied the event, so a button press carries its own MK_*
// flag and its release does not.
WPARAM MouseKeyFlags() {
  InputState& s = State();
  WPARAM flags = 0;
  if (s.keys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
  if (s.keys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
  if (s.keys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
  if (s.keys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
  if (s.keys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
  return flags;
}

// Only bit 7 changes; the other bits of the entry are kept.
void SetKey(int vk, bool down) {
  uint8_t& key = State().keys[vk & 0xFF];
  key = down ? static_cast<uint8_t>(key | 0x80) : static_cast<uint8_t>(key & ~0x80);
}

// Sets these keys from what the event reports rather than from earlier key events, so a Shift
// released while another program had the keyboard does not stay down here.
void ApplyModifiers(unsigned modifiers) {
  SetKey(VK_SHIFT, modifiers & display::kShift);
  SetKey(VK_CONTROL, modifiers & display::kControl);
  SetKey(VK_MENU, modifiers & display::kAlt);
}

int ButtonKey(int button) {
  switch (button) {
    case display::kLeftButton: return VK_LBUTTON;
    case display::kRightButton: return VK_RBUTTON;
    default: return VK_MBUTTON;
  }
}

// Client messages per button: down, up, double click.
UINT ButtonMessage(int button, int which) {
  static const UINT kMessages[3][3] = {
      {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
      {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
      {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
  };
  // The table's rows run left, middle, right, unlike the numeric order of the Win32 messages.
  // `which` must be 0, 1 or 2 for down, up or double click.
  int row = button == display::kLeftButton ? 0 : button == display::kMiddleButton ? 1 : 2;
  return kMessages[row][which];
}

// The enabled window a disabled top-level window hands its activation to: its last enabled,
// visible owned popup (the modal box in front of it).
HWND EnabledPopupOf(HWND owner) {
  // Takes the first match in the order of TopLevels(). Only windows owned directly by `owner`
  // count, not popups of its popups.
  for (HWND top : Windows().TopLevels()) {
    WindowRecord* record = Windows().Find(top);
    if (record && record->owner == owner && (record->style & WS_VISIBLE) &&
        !(record->style & WS_DISABLED)) {
      return top;
    }
  }
  return nullptr;
}

// The command of a caption button of `window`; 0 for a box its style shows disabled.
WPARAM CaptionButtonCommand(HWND window, LRESULT button) {
  // The choice between restore and minimise or maximise follows the same style bits as the glyphs
  // in the frame painter, so a box does what it shows. Zero can mean "no command" because none of
  // the SC_* values returned is zero.
  WindowRecord* record = Windows().Find(window);
  if (!record) return 0;
  DWORD style = record->style;
  switch (button) {
    case HTCLOSE:
      return SC_CLOSE;
    case HTMINBUTTON:
      if (!(style & WS_MINIMIZEBOX)) return 0;
      return (style & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE;
    case HTMAXBUTTON:
      if (!(style & WS_MAXIMIZEBOX)) return 0;
      return (style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
    default:
      return 0;
  }
}

// `start` with the edges named by WMSZ_* `edge` moved by (dx, dy), kept to the smallest size a
// user can track; the opposite edges stay where they are.
RECT SizedRect(RECT start, int edge, int dx, int dy) {
  bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  RECT r = start;
  int minWidth = GetSystemMetrics(SM_CXMINTRACK), minHeight = GetSystemMetrics(SM_CYMINTRACK);
  // The limit is measured from the opposite, fixed edge. With left 100, right 300 and a minimum
  // width of 120, dragging the left edge by 150 asks for 250 but gives 180. A corner sets one
  // horizontal and one vertical flag, so both axes are handled independently.
  if (left) r.left = std::min<LONG>(start.left + dx, start.right - minWidth);
  if (right) r.right = std::max<LONG>(start.right + dx, start.left + minWidth);
  if (top) r.top = std::min<LONG>(start.top + dy, start.bottom - minHeight);
  if (bottom) r.bottom = std::max<LONG>(start.bottom + dy, start.top + minHeight);
  return r;
}

void RouteMouse(const display::Event& event, std::deque<MSG>& out) {
  InputState& s = State();
  POINT screen{event.x, event.y};
  // Events that name a window carry coordinates relative to it, the others screen coordinates. An
  // event for an unknown window is dropped before it can touch the state.
  if (event.window) {
    WindowRecord* top = TopLevelOfNative(event.window);
    if (!top) return;
    screen = {top->rect.left + event.x, top->rect.top + event.y};
  }
  s.cursor = screen;
  // Keys and buttons are recorded before any early return below, so KeyState stays right even for
  // events that a gesture or a disabled window swallows.
  ApplyModifiers(event.modifiers);
  bool down = event.kind == display::EventKind::ButtonDown;
  bool up = event.kind == display::EventKind::ButtonUp;
  if (down || up) SetKey(ButtonKey(event.button), down);

  if (s.dragWindow) {
    // The display's own pointer position: window-relative points lag behind a moving window.
    POINT pointer = event.window ? POINT{event.screenX, event.screenY} : screen;
    if (Windows().Find(s.dragWindow) && (event.kind == display::EventKind::MouseMove || up)) {
      // The window is placed so that the grabbed spot stays under the pointer: grabbed at (30,
      // 10), with the pointer now at (500, 300), it goes to (470, 290).
      PlaceWindow(s.dragWindow, nullptr, pointer.x - s.dragOffset.x, pointer.y - s.dragOffset.y, 0, 0,
                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (up) {
      // The gesture is cleared before the message is sent, since the handler may run its own
      // message loop and its mouse input must not move the window again.
      HWND window = s.dragWindow;
      s.dragWindow = nullptr;
      Send(window, WM_EXITSIZEMOVE, 0, 0);
    }
    return;
  }
  if (s.sizeWindow) {
    POINT pointer = event.window ? POINT{event.screenX, event.screenY} : screen;
    if (Windows().Find(s.sizeWindow) && (event.kind == display::EventKind::MouseMove || up)) {
      // The rectangle is computed from the start of the drag each time, not from the last step.
      // Movement beyond the smallest size therefore does not add up, and the edge meets the
      // pointer again when it comes back.
      RECT place = SizedRect(s.sizeStart, s.sizeEdge, pointer.x - s.sizePointer.x, pointer.y - s.sizePointer.y);
      PlaceWindow(s.sizeWindow, nullptr, place.left, place.top, Width(place), Height(place),
                  SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (up) {
      HWND window = s.sizeWindow;
      s.sizeWindow = nullptr;
      Send(window, WM_EXITSIZEMOVE, 0, 0);
    }
    return;
  }
  // Until the release, moves and further presses are swallowed and reach no window. On release the
  // window is asked again what lies under the pointer, so sliding off the button cancels the
  // press; a disabled box yields command 0 and sends nothing.
  if (s.captionButtonWindow) {
    if (up) {
      HWND window = s.captionButtonWindow;
      LRESULT button = s.captionButton;
      s.captionButtonWindow = nullptr;
      if (Windows().Find(window) && Send(window, WM_NCHITTEST, 0, PackPoint(screen)) == button) {
        if (WPARAM command = CaptionButtonCommand(window, button)) {
          Send(window, WM_SYSCOMMAND, command, PackPoint(screen));
        }
      }
    }
    return;
  }

  DWORD time = event.time;
  // The wheel goes to the focus window, or else to the active one, wherever the pointer is. The
  // delta sits in the high word as a signed value: -120 travels as 0xFF88.
  if (event.kind == display::EventKind::Wheel) {
    HWND target = Focus().focus ? Focus().focus : Focus().active;
    WindowRecord* record = target ? Windows().Find(target) : nullptr;
    if (!record || !IsEnabledTree(*record) || (TopLevelOf(*record).style & WS_DISABLED)) return;
    WPARAM wParam = MAKEWPARAM(static_cast<WORD>(MouseKeyFlags()), static_cast<WORD>(event.wheelDelta));
    out.push_back(MSG{target, WM_MOUSEWHEEL, wParam, PackPoint(screen), time, screen});
    return;
  }

  // With a capture the hit code stays HTCLIENT. The capturing window gets client messages even for
  // points outside it, and neither WM_NCHITTEST nor WM_SETCURSOR is sent.
  HWND target = Focus().capture;
  LRESULT hit = HTCLIENT;
  if (!target) {
    // A window answering HTTRANSPARENT passes the point on to whatever lies beneath it: the
    // siblings below it, then its parent, then the windows further down.
    std::vector<HWND> passedOver;
    while (true) {
      target = WindowAtScreenPoint(screen, true, passedOver);
      if (!target) return;
      WindowRecord* record = Windows().Find(target);
      WindowRecord& top = TopLevelOf(*record);
      if (top.style & WS_DISABLED) {
        // The window waits for a modal box: a press brings the box forward instead.
        if (down) {
          // The bell sounds for a press even if no popup is found to activate. Moves and releases
          // over the disabled window are dropped silently.
          if (HWND popup = EnabledPopupOf(top.handle)) ActivateWindow(popup, WA_CLICKACTIVE);
          if (display::Display* display = display::CurrentDisplay()) display->Bell();
        }
        return;
      }
      hit = Send(target, WM_NCHITTEST, 0, PackPoint(screen));
      if (hit != HTTRANSPARENT) break;
      passedOver.push_back(target);
    }
    // The hit test ran the window's own code, which may have destroyed it; the event then goes
    // nowhere.
    if (!Windows().Find(target)) return;
  }
  UINT clientMessage = event.kind == display::EventKind::MouseMove ? WM_MOUSEMOVE
                       : ButtonMessage(event.button, down ? 0 : 1);
  if (!Focus().capture) {
    // The low word tells the window which part the pointer is over, the high word which mouse
    // message is about to follow.
    Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
         MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMessage)));
    if (!Windows().Find(target)) return;
  }
  if (down) {
    WindowRecord* record = Windows().Find(target);
    HWND top = TopLevelOf(*record).handle;
    if (top != Focus().active) {
      LRESULT answer = Send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                            MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMessage)));
      // The answer settles two separate questions: whether to activate the top-level window, and
      // whether the press still reaches the target. MA_ACTIVATEANDEAT activates and drops the
      // press, while MA_NOACTIVATE leaves activation alone and lets it through. A dropped press is
      // not remembered for double clicks either.
      if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) {
        if (Windows().Find(top)) ActivateWindow(top, WA_CLICKACTIVE);
      }
      if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return;
      if (!Windows().Find(target)) return;
    }
  }
  WindowRecord* record = Windows().Find(target);
  if (!record) return;
  bool client = hit == HTCLIENT;
  UINT message = clientMessage;
  if (down) {
    // A double click needs the CS_DBLCLKS class style and the same window and button, close in
    // time and place. The unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0
    // to 0x10 is 32 milliseconds.
    bool doubleClick = (record->windowClass->style & CS_DBLCLKS) && s.clickWindow == target &&
                       s.clickMessage == clientMessage && time - s.clickTime <= kDoubleClickTime &&
                       std::abs(screen.x - s.clickPoint.x) <= kDoubleClickSlop &&
                       std::abs(screen.y - s.clickPoint.y) <= kDoubleClickSlop;
    if (doubleClick) {
      message = ButtonMessage(event.button, 2);
      // Forgetting the click makes a third quick press an ordinary one that starts a new pair, not
      // a second double click.
      s.clickWindow = nullptr;
    } else {
      s.clickWindow = target;
      s.clickMessage = clientMessage;
      s.clickTime = time;
      s.clickPoint = screen;
    }
  }
  if (client) {
    // Client messages carry client coordinates in lParam, non-client ones screen coordinates and
    // the hit code in wParam. The MSG's own point is the screen position in both cases.
    POINT origin = ClientScreenOrigin(*record);
    POINT local{screen.x - origin.x, screen.y - origin.y};
    out.push_back(MSG{target, message, MouseKeyFlags(), PackPoint(local), time, screen});
  } else {
    // Non-client messages: WM_NC* = client message - (WM_MOUSEMOVE - WM_NCMOUSEMOVE).
    UINT ncMessage = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    out.push_back(MSG{target, ncMessage, static_cast<WPARAM>(hit), PackPoint(screen), time, screen});
  }
}

void RouteKey(const display::Event& event, std::deque<MSG>& out) {
  InputState& s = State();
  bool down = event.kind == display::EventKind::KeyDown;
  unsigned vk = event.virtualKey & 0xFF;
  // Has to be read before the two calls below overwrite the key. The event's own key is set after
  // the modifiers, so it wins over whatever they say about it.
  bool wasDown = s.keys[vk] & 0x80;
  ApplyModifiers(event.modifiers);
  SetKey(static_cast<int>(vk), down);
  bool alt = s.keys[VK_MENU] & 0x80;
  bool control = s.keys[VK_CONTROL] & 0x80;
  // Only a fresh press of Alt clears the mark, not its auto-repeat. In Alt down, F down, F up, Alt
  // up, the F press sets it, and the final release goes out as WM_KEYUP instead of WM_SYSKEYUP.
  if (vk == VK_MENU && down && !wasDown) s.altCombined = false;
  if (vk != VK_MENU && down && alt) s.altCombined = true;

  HWND target = Focus().focus;
  // Ctrl and Alt together make ordinary key messages; F10 is a system key with or without Alt.
  bool system = (alt && !control) || vk == VK_F10;
  // Alt released alone is a system key (it would open a menu); after Alt+key it is a plain one.
  if (vk == VK_MENU && !down) system = wasDown && !s.altCombined;
  if (!target) {
    // Without a focus window the active window gets the keys as system keys.
    target = Focus().active;
    system = true;
  }
  WindowRecord* record = target ? Windows().Find(target) : nullptr;
  if (!record || !IsEnabledTree(*record) || (TopLevelOf(*record).style & WS_DISABLED)) return;
  UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  // The low word is a repeat count of 1 and bits 16 to 23 hold the scan code, so scan code 0x1E
  // gives 0x001E0001 before the flags are added.
  LPARAM lParam = 1 | static_cast<LPARAM>((event.scanCode & 0xFF) << 16);
  if (event.extendedKey) lParam |= KF_EXTENDED_BIT;
  if (alt) lParam |= KF_ALTDOWN_BIT;
  // This flag says the key was already down. It is set for auto-repeat and for every release, and
  // clear only for a fresh press.
  if (!down || wasDown) lParam |= KF_REPEAT_BIT;
  if (!down) lParam |= static_cast<LPARAM>(1u << 31);
  out.push_back(MSG{target, message, vk, lParam, event.time, s.cursor});
}

}  // namespace

void RouteInput(const display::Event& event, std::deque<MSG>& out) {
  switch (event.kind) {
    case display::EventKind::MouseMove:
    case display::EventKind::ButtonDown:
    case display::EventKind::ButtonUp:
    case display::EventKind::Wheel:
      RouteMouse(event, out);
      break;
    case display::EventKind::KeyDown:
    case display::EventKind::KeyUp:
      RouteKey(event, out);
      break;
    case display::EventKind::CloseRequest: {
      WindowRecord* top = TopLevelOfNative(event.window);
      // A disabled window ignores the request, since it is waiting for a modal box. Otherwise it
      // is queued as the same SC_CLOSE command that releasing the caption's close box sends.
      if (!top || (top->style & WS_DISABLED)) break;
      out.push_back(MSG{top->handle, WM_SYSCOMMAND, SC_CLOSE, 0, event.time, State().cursor});
      break;
    }
    case display::EventKind::Activated: {
      WindowRecord* top = TopLevelOfNative(event.window);
      if (!top || top->handle == Focus().active) break;
      HWND target = top->handle;
      // Activation of a disabled window passes to its enabled popup. There may be none, or it may
      // be active already, so the target is tested again before activating.
      if (top->style & WS_DISABLED) target = EnabledPopupOf(top->handle);
      if (target && target != Focus().active) ActivateWindow(target, WA_ACTIVE);
      break;
    }
    case display::EventKind::Destroyed: {
      // The window is gone from the screen: it goes in the layer too, as DestroyWindow would
      // take it (the main window's destruction ends the program), so that nothing runs on
      // without a window.
      WindowRecord* top = TopLevelOfNative(event.window);
      if (!top) break;
      // Cleared first, so that by the time DestroyWindow runs the record no longer names a native
      // window that is gone.
      top->native = 0;
      DestroyWindow(top->handle);
      break;
    }
    case display::EventKind::Resized: {
      // The native window already has its new size and framebuffer: the layer follows.
      WindowRecord* top = TopLevelOfNative(event.window);
      if (!top) break;
      PlaceWindow(top->handle, nullptr, event.x, event.y, event.width, event.height,
                  SWP_NOZORDER | SWP_NOACTIVATE | kFromNativeWindow);
      break;
    }
    case display::EventKind::StateChanged: {
      WindowRecord* top = TopLevelOfNative(event.window);
      if (top) AdoptNativeState(top->handle, event.iconic, event.maximized);
      break;
    }
    case display::EventKind::Moved: {
      WindowRecord* top = TopLevelOfNative(event.window);
      // A report of the place the record already holds is dropped, so a move the layer made itself
      // is not carried out a second time when the display reports it.
      if (!top || (top->rect.left == event.x && top->rect.top == event.y)) break;
      PlaceWindow(top->handle, nullptr, event.x, event.y, 0, 0,
                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | kFromNativeWindow);
      break;
    }
  }
}

// Moves the top-level window that holds `window`. The window manager is offered the move first; if
// it takes over, WM_EXITSIZEMOVE follows at once and no drag state is set. Otherwise RouteMouse
// moves the window and sends that message on release, so each path closes what WM_ENTERSIZEMOVE
// opened.
void BeginCaptionDrag(HWND window, POINT screenPoint) {
  WindowRecord* record = Windows().Find(window);
  if (!record) return;
  WindowRecord& top = TopLevelOf(*record);
  display::Display* display = display::CurrentDisplay();
  Send(top.handle, WM_ENTERSIZEMOVE, 0, 0);
  if (!Windows().Find(top.handle)) return;
  if (display && top.native && display->BeginWindowManagerMove(top.native, screenPoint, display::kLeftButton)) {
    Send(top.handle, WM_EXITSIZEMOVE, 0, 0);
    return;
  }
  State().dragWindow = top.handle;
  State().dragOffset = {screenPoint.x - top.rect.left, screenPoint.y - top.rect.top};
}

// Only notes the press. RouteMouse compares `hit` with a new hit test on release and runs the
// command then.
void BeginCaptionButtonPress(HWND window, LRESULT hit) {
  State().captionButtonWindow = window;
  State().captionButton = hit;
}

void BeginSizeDrag(HWND window, int edge, POINT screenPoint) {
  WindowRecord* record = Windows().Find(window);
  // The WMSZ_* values run without gaps from WMSZ_LEFT to WMSZ_BOTTOMRIGHT, so the two comparisons
  // admit exactly the eight edges and corners.
  if (!record || edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT) return;
  WindowRecord& top = TopLevelOf(*record);
  HWND handle = top.handle;
  display::Display* display = display::CurrentDisplay();
  Send(handle, WM_ENTERSIZEMOVE, 0, 0);
  // Looked up again because the handler of WM_ENTERSIZEMOVE may have destroyed the window or
  // changed its place; the start rectangle below is taken from this newer record.
  WindowRecord* current = Windows().Find(handle);
  if (!current) return;
  if (display && current->native &&
      display->BeginWindowManagerResize(current->native, screenPoint, display::kLeftButton, edge)) {
    Send(handle, WM_EXITSIZEMOVE, 0, 0);
    return;
  }
  InputState& s = State();
  s.sizeWindow = handle;
  s.sizeEdge = edge;
  s.sizeStart = current->rect;
  s.sizePointer = screenPoint;
}

// Gives 0x8000 for a key that is down and 0 otherwise; there is no toggle bit for keys such as
// Caps Lock. The answer is as of the last routed event, so input still waiting in the queue does
// not show yet.
SHORT KeyState(int virtualKey) {
  return (State().keys[virtualKey & 0xFF] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

POINT CursorPosition() { return State().cursor; }

// Assigns in place, so references from State() stay valid. The remembered click and any gesture in
// progress go too.
void ResetInputState() { State() = InputState{}; }

// Control is tested before shift: Ctrl+C gives 'C' - 'A' + 1 = 3, with or without Shift. Letter
// keys have the codes of the capitals, so the unshifted case is moved to lower case.
char CharacterOfKey(unsigned vk, bool shift, bool control) {
  if (vk >= 'A' && vk <= 'Z') {
    if (control) return static_cast<char>(vk - 'A' + 1);
    return static_cast<char>(shift ? vk : vk - 'A' + 'a');
  }
  // With Control down, keys other than letters make no character, Return and Tab included.
  if (control) return 0;
  if (vk >= '0' && vk <= '9') {
    static const char kShiftedDigits[] = ")!@#$%^&*(";
    // The string is indexed by the digit, so it starts with the sign above 0; Shift+2 picks index
    // 2, '@'.
    return shift ? kShiftedDigits[vk - '0'] : static_cast<char>(vk);
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char>('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_TAB: return '\t';
    case VK_BACK: return '\b';
    case VK_ESCAPE: return 27;
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: return 0;
  }
}

}  // namespace platform::user
