// The display behind the window layer: native top-level surfaces and the input they receive.
//
// Two backends implement it: X11 (one X window per top-level surface) and headless (surfaces in
// memory, input injected by tests). The window layer owns all window logic; a backend only
// shows pixels, places native windows and reports raw input.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/win32_base.h"

namespace platform::display {

using NativeId = uint64_t;  // 0 is no native window

struct NativeWindowOptions {
  NativeId transientFor = 0;      // stays above this window (an owned window)
  bool overrideRedirect = false;  // a transient popup (a dropped list) outside window management
  bool resizable = false;         // the user may resize it (a sizing border), down to minimumSize
  SIZE minimumSize{0, 0};
};

// How a top-level window is shown: as it is placed, as an icon, or filling the screen.
enum class NativeState : uint8_t { Normal, Iconic, Maximized };

enum class EventKind : uint8_t {
  MouseMove,
  ButtonDown,
  ButtonUp,
  Wheel,
  KeyDown,
  KeyUp,
  CloseRequest,  // the window manager asks the window to close
  Activated,     // the window manager gave the window the keyboard focus
  Moved,         // the window manager moved the window: x, y is its new screen position
  Destroyed,     // another program destroyed the native window; the display has forgotten it
  Resized,       // the window manager resized the window: x, y, width, height is its new place
  StateChanged,  // the window manager iconified, restored or maximised it: see iconic, maximized
};

enum MouseButton : int { kLeftButton = 1, kMiddleButton = 2, kRightButton = 3 };

// Modifier state carried by input events.
enum Modifier : unsigned { kShift = 1, kControl = 2, kAlt = 4 };

struct Event {
  EventKind kind = EventKind::MouseMove;
  NativeId window = 0;  // 0: find the window under the screen point (x, y)
  int x = 0;            // relative to `window` when it is set, else screen coordinates
  int y = 0;
  int screenX = 0;  // the pointer on the screen, as the display knows it (mouse events)
  int screenY = 0;
  int button = 0;           // ButtonDown/ButtonUp: a MouseButton
  int wheelDelta = 0;       // Wheel: multiples of 120, positive away from the user
  unsigned virtualKey = 0;  // KeyDown/KeyUp
  unsigned scanCode = 0;
  bool extendedKey = false;
  unsigned modifiers = 0;  // Modifier bits at the time of the event
  uint32_t time = 0;       // milliseconds, as the display counts them
  int width = 0;           // Resized: the new size
  int height = 0;
  bool iconic = false;     // StateChanged: the state the window manager shows the window in
  bool maximized = false;
};

class Display {
 public:
  virtual ~Display() = default;

  virtual bool IsHeadless() const = 0;
  virtual SIZE ScreenSize() const = 0;

  // A hidden native window covering `screenRect`, with a framebuffer of its size.
  virtual NativeId CreateWindow(const RECT& screenRect, const NativeWindowOptions& options) = 0;
  virtual void DestroyWindow(NativeId window) = 0;
  // The framebuffer; valid until the window is resized or destroyed.
  virtual Surface WindowSurface(NativeId window) = 0;
  // Moves and resizes; a new size gives a new framebuffer whose pixels are undefined.
  virtual void SetGeometry(NativeId window, const RECT& screenRect) = 0;
  // Shows or hides; a window shown without `activate` asks the window manager not to focus it.
  virtual void SetVisible(NativeId window, bool visible, bool activate) = 0;
  virtual void Raise(NativeId window) = 0;
  virtual void SetTitle(NativeId window, std::string_view utf8Title) = 0;
  // The picture a desktop shows for the window (task lists, switchers): `width` x `height`
  // pixels of 0xAARRGGBB, row by row. A display without such a place ignores it.
  virtual void SetIcon(NativeId /*window*/, int /*width*/, int /*height*/, const uint32_t* /*argb*/) {}
  // Limits the window to these rectangles (window coordinates); null makes it rectangular again.
  virtual void SetShape(NativeId window, const std::vector<RECT>* rects) = 0;
  virtual void SetKeyboardFocus(NativeId window) = 0;
  // While a shown popup (a dropped list) holds it, pointer input anywhere on the screen comes
  // to this program: to the window under the pointer when that is one of ours, else to the
  // popup, which then sees a press outside itself and closes. Ends when the popup is hidden.
  virtual void SetPopupGrab(NativeId /*window*/, bool /*grab*/) {}
  // Shows the framebuffer pixels of `rect` (window coordinates).
  virtual void Present(NativeId window, const RECT& rect) = 0;
  // Hands a caption drag to the window manager; false when it offers none.
  virtual bool BeginWindowManagerMove(NativeId window, POINT screenPoint, int button) = 0;
  // Hands a drag of the sizing border to the window manager; `edge` is a WMSZ_* value (1 left
  // to 8 bottom right). False when it offers none.
  virtual bool BeginWindowManagerResize(NativeId /*window*/, POINT /*screenPoint*/, int /*button*/,
                                        int /*edge*/) {
    return false;
  }
  // Asks the window manager to show the window in `state` (its answer comes as Resized and
  // StateChanged events). False when there is none that can: the window layer then does it.
  virtual bool RequestState(NativeId /*window*/, NativeState /*state*/) { return false; }
  virtual void Bell() = 0;
  virtual POINT PointerPosition() = 0;
  // Makes the program the owner of the clipboard, serving `utf8Text` to other programs until the
  // program ends or another program takes the clipboard. False when the display cannot.
  virtual bool OfferClipboard(std::string_view utf8Text) = 0;

  // Appends the events that arrived, without waiting.
  virtual void ReadEvents(std::vector<Event>& events) = 0;
  // Waits up to `timeoutMs` (-1: no limit) for events and appends them. False when nothing can
  // ever arrive (headless without a test's idle handler).
  virtual bool WaitEvents(std::vector<Event>& events, int timeoutMs) = 0;
};

// The display of this process: the one chosen by UseDisplay, else opened on first use
// (SIZORAMA_DISPLAY=headless chooses headless, otherwise the X display). Null when no display
// can be opened.
Display* CurrentDisplay();
// Makes `display` the display of this process (replacing and closing the previous one).
void UseDisplay(std::unique_ptr<Display> display);
// Opens the X display named by DISPLAY; null when it cannot be opened.
std::unique_ptr<Display> OpenX11Display();
std::unique_ptr<Display> CreateHeadlessDisplay(int width, int height);

}  // namespace platform::display
