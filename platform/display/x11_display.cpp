// The X11 display backend: one X window per top-level surface, drawn from a framebuffer in
// shared memory when the server offers MIT-SHM, shaped with the Shape extension, without
// window-manager decorations (the window layer draws its own frame).
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/scaled_display.h"
#include "platform/display/x11_clipboard.h"
#include "platform/display/x11_keymap.h"
#include "platform/display/x11_scale.h"

namespace platform::display {

namespace {

// Errors of requests that may fail harmlessly (focus on a window being unmapped, a shared
// memory segment the server cannot attach) must not end the program, as Xlib's default
// handler would. The last error code is kept for the calls that check for one.
int lastXError = 0;
int IgnoreXError(::Display*, XErrorEvent* event) {
  lastXError = event->error_code;
  return 0;
}

// The connection to the X server is gone (the server ended or the network failed): nothing can
// be shown any more and Xlib cannot go on. The process ends at once with status 1; running the
// exit handlers would call Xlib again on the dead connection and hang.
int ConnectionLost(::Display*) {
  static const char kMessage[] = "sizorama: the connection to the X display was lost\n";
  ssize_t ignored = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)ignored;
  _exit(1);
}

// Window-manager hints that turn off its decorations.
struct MotifHints {
  unsigned long flags;
  unsigned long functions;
  unsigned long decorations;
  long inputMode;
  unsigned long status;
};
constexpr unsigned long kMotifHintsDecorations = 2;

// _NET_WM_MOVERESIZE: move with the pointer, asked for by a normal application.
constexpr long kMoveResizeMove = 8;
// _NET_WM_MOVERESIZE directions for the WMSZ_* edges 1 (left) to 8 (bottom right).
constexpr long kResizeDirections[9] = {-1, 7, 3, 1, 0, 2, 5, 6, 4};
// _NET_WM_STATE actions and the ICCCM WM_STATE value of an iconified window.
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;
constexpr long kIconicWmState = 3;

// A window manager now and then lets a map request of ours go unanswered (the window stays
// unmapped, unmanaged); asked again, it maps the window. A shown window that is not mapped
// after this long is asked for again, a few times at most.
constexpr std::chrono::milliseconds kMapRetryDelay{400};
constexpr int kMaxMapRetries = 5;
constexpr long kSourceApplication = 1;

unsigned ModifiersOf(unsigned state) {
  unsigned modifiers = 0;
  if (state & ShiftMask) modifiers |= kShift;
  if (state & ControlMask) modifiers |= kControl;
  if (state & Mod1Mask) modifiers |= kAlt;
  return modifiers;
}

int Width(const RECT& r) { return r.right > r.left ? r.right - r.left : 0; }
int Height(const RECT& r) { return r.bottom > r.top ? r.bottom - r.top : 0; }

class X11Display : public Display {
 public:
  explicit X11Display(::Display* connection);
  ~X11Display() override;

  bool IsHeadless() const override { return false; }
  SIZE ScreenSize() const override;
  NativeId CreateWindow(const RECT& screenRect, const NativeWindowOptions& options) override;
  void DestroyWindow(NativeId window) override;
  Surface WindowSurface(NativeId window) override;
  void SetGeometry(NativeId window, const RECT& screenRect) override;
  void SetVisible(NativeId window, bool visible, bool activate) override;
  void Raise(NativeId window) override;
  void SetTitle(NativeId window, std::string_view utf8Title) override;
  void SetIcon(NativeId window, int width, int height, const uint32_t* argb) override;
  void SetShape(NativeId window, const std::vector<RECT>* rects) override;
  void SetKeyboardFocus(NativeId window) override;
  void SetPopupGrab(NativeId window, bool grab) override;
  void Present(NativeId window, const RECT& rect) override;
  bool BeginWindowManagerMove(NativeId window, POINT screenPoint, int button) override;
  bool BeginWindowManagerResize(NativeId window, POINT screenPoint, int button, int edge) override;
  bool RequestState(NativeId window, NativeState state) override;
  void Bell() override { XBell(display_, 0); }
  POINT PointerPosition() override;
  bool OfferClipboard(std::string_view utf8Text) override { return clipboard_.Offer(utf8Text); }
  void ReadEvents(std::vector<Event>& events) override;
  bool WaitEvents(std::vector<Event>& events, int timeoutMs) override;

 private:
  struct Native {
    Window window = 0;
    RECT rect{};
    bool mapped = false;
    bool focusWhenMapped = false;
    bool mapPending = false;  // shown by the layer, no MapNotify yet
    std::chrono::steady_clock::time_point mapAskedAt;
    int mapRetries = 0;
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    bool usesShm = false;
    std::vector<uint32_t> pixels;  // the framebuffer when shared memory is not used
    bool resizable = false;
    SIZE minimumSize{0, 0};
    // The serial of our latest resize: a ConfigureNotify made before the server saw it tells
    // of an older size, not of a window manager's resize.
    unsigned long lastResizeRequest = 0;
    bool reportedIconic = false;  // the state last told to the layer
    bool reportedMaximized = false;
  };

  Atom Intern(const char* name) { return XInternAtom(display_, name, False); }
  void AllocateImage(Native& native);
  void FreeImage(Native& native);
  void SetSizeHints(Native& native);
  // Names this process and its machine on a new window, for window managers and task lists.
  void SetClientIdentity(Window window);
  void Translate(XEvent& event, std::vector<Event>& events);
  Native* FindByWindow(Window window, NativeId* id = nullptr);
  bool WindowManagerSupports(Atom feature);
  // Sends a client message about `window` to the window manager on the root window.
  void SendToWindowManager(Window window, Atom type, long l0, long l1, long l2, long l3, long l4);
  // Turns a ConfigureNotify into Moved or Resized; a new size gets a new framebuffer.
  void TranslateConfigure(NativeId id, Native& native, const XConfigureEvent& configure,
                          std::vector<Event>& events);
  // Reads the window manager's view of the window's state after one of its properties changed.
  void TranslateStateChange(NativeId id, Native& native, std::vector<Event>& events);
  // Asks again for the maps that went unanswered; answers the milliseconds until the next such
  // check is due, or -1 when no map is awaited.
  int RetryLostMaps();
  // Gives `window` the X input focus and notes the request, so that the focus events the server
  // made before it (answers to earlier requests of ours) are known to be out of date.
  void FocusWindow(Window window);

  ::Display* display_;
  int screen_;
  Window root_;
  Visual* visual_;
  int depth_;
  bool shmAvailable_;
  bool shapeAvailable_;
  GC gc_;
  Atom wmProtocols_, wmDeleteWindow_, motifHints_, netWmName_, utf8String_, netMoveResize_,
      netSupported_, netWindowType_, netTypeNormal_, netTypeDialog_, netTypeCombo_, netUserTime_, netWmPid_,
      netWmIcon_, netWmState_, netStateMaxVert_, netStateMaxHorz_, netStateHidden_, wmState_;
  NativeId nextId_ = 1;
  std::map<NativeId, Native> windows_;
  unsigned long lastFocusRequest_ = 0;  // the serial of the latest XSetInputFocus
  X11Clipboard clipboard_{display_, root_};
};

X11Display::X11Display(::Display* connection)
    : display_(connection),
      screen_(DefaultScreen(connection)),
      root_(RootWindow(connection, screen_)),
      visual_(DefaultVisual(connection, screen_)),
      depth_(DefaultDepth(connection, screen_)) {
  XSetErrorHandler(IgnoreXError);
  XSetIOErrorHandler(ConnectionLost);
  int major = 0, minor = 0;
  Bool pixmaps = False;
  shmAvailable_ = XShmQueryVersion(display_, &major, &minor, &pixmaps);
  int shapeEvent = 0, shapeError = 0;
  shapeAvailable_ = XShapeQueryExtension(display_, &shapeEvent, &shapeError);
  // Key releases of auto-repeat come only at the end, so a held key reads as repeated presses.
  Bool supported = False;
  XkbSetDetectableAutoRepeat(display_, True, &supported);
  gc_ = XCreateGC(display_, root_, 0, nullptr);
  wmProtocols_ = Intern("WM_PROTOCOLS");
  wmDeleteWindow_ = Intern("WM_DELETE_WINDOW");
  motifHints_ = Intern("_MOTIF_WM_HINTS");
  netWmName_ = Intern("_NET_WM_NAME");
  utf8String_ = Intern("UTF8_STRING");
  netMoveResize_ = Intern("_NET_WM_MOVERESIZE");
  netSupported_ = Intern("_NET_SUPPORTED");
  netWindowType_ = Intern("_NET_WM_WINDOW_TYPE");
  netTypeNormal_ = Intern("_NET_WM_WINDOW_TYPE_NORMAL");
  netTypeDialog_ = Intern("_NET_WM_WINDOW_TYPE_DIALOG");
  netTypeCombo_ = Intern("_NET_WM_WINDOW_TYPE_COMBO");
  netUserTime_ = Intern("_NET_WM_USER_TIME");
  netWmPid_ = Intern("_NET_WM_PID");
  netWmIcon_ = Intern("_NET_WM_ICON");
  netWmState_ = Intern("_NET_WM_STATE");
  netStateMaxVert_ = Intern("_NET_WM_STATE_MAXIMIZED_VERT");
  netStateMaxHorz_ = Intern("_NET_WM_STATE_MAXIMIZED_HORZ");
  netStateHidden_ = Intern("_NET_WM_STATE_HIDDEN");
  wmState_ = Intern("WM_STATE");
}

X11Display::~X11Display() {
  for (auto& [id, native] : windows_) {
    FreeImage(native);
    XDestroyWindow(display_, native.window);
  }
  XFreeGC(display_, gc_);
  XCloseDisplay(display_);
}

SIZE X11Display::ScreenSize() const {
  return SIZE{DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)};
}

void X11Display::AllocateImage(Native& native) {
  int width = std::max(1, Width(native.rect)), height = std::max(1, Height(native.rect));
  if (shmAvailable_) {
    native.image = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr,
                                   &native.shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (native.image) {
      size_t size = static_cast<size_t>(native.image->bytes_per_line) * native.image->height;
      native.shm.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
      void* address = native.shm.shmid >= 0 ? shmat(native.shm.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
      if (address != reinterpret_cast<void*>(-1)) {
        native.shm.shmaddr = native.image->data = static_cast<char*>(address);
        native.shm.readOnly = False;
        lastXError = 0;
        XShmAttach(display_, &native.shm);
        XSync(display_, False);
        // The segment goes away with its last user; the server holds it while attached.
        shmctl(native.shm.shmid, IPC_RMID, nullptr);
        if (lastXError == 0) {
          native.usesShm = true;
          std::memset(native.image->data, 0, size);
          return;
        }
        shmdt(address);
      } else if (native.shm.shmid >= 0) {
        shmctl(native.shm.shmid, IPC_RMID, nullptr);
      }
      native.image->data = nullptr;
      XDestroyImage(native.image);
      native.image = nullptr;
    }
    // A server that cannot attach our memory (a remote display) gets plain images from now on.
    shmAvailable_ = false;
  }
  native.pixels.assign(static_cast<size_t>(width) * height, 0);
  native.image = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0,
                              reinterpret_cast<char*>(native.pixels.data()), static_cast<unsigned>(width),
                              static_cast<unsigned>(height), 32, width * 4);
}

void X11Display::FreeImage(Native& native) {
  if (!native.image) return;
  if (native.usesShm) {
    XShmDetach(display_, &native.shm);
    native.image->data = nullptr;
    XDestroyImage(native.image);
    shmdt(native.shm.shmaddr);
  } else {
    native.image->data = nullptr;  // the pixels belong to the vector
    XDestroyImage(native.image);
  }
  native.image = nullptr;
  native.usesShm = false;
  native.pixels.clear();
}

void X11Display::SetSizeHints(Native& native) {
  // The window layer places and sizes its windows itself: ask for that position, and a fixed
  // size unless the window has a sizing border.
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = PPosition | USPosition | PMinSize;
  hints->x = native.rect.left;
  hints->y = native.rect.top;
  if (native.resizable) {
    hints->min_width = std::max(1, static_cast<int>(native.minimumSize.cx));
    hints->min_height = std::max(1, static_cast<int>(native.minimumSize.cy));
  } else {
    hints->flags |= PMaxSize;
    hints->min_width = hints->max_width = std::max(1, Width(native.rect));
    hints->min_height = hints->max_height = std::max(1, Height(native.rect));
  }
  XSetWMNormalHints(display_, native.window, hints);
  XFree(hints);
}

NativeId X11Display::CreateWindow(const RECT& screenRect, const NativeWindowOptions& options) {
  Native native;
  native.rect = screenRect;
  native.resizable = options.resizable;
  native.minimumSize = options.minimumSize;
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;
  attributes.bit_gravity = NorthWestGravity;
  attributes.override_redirect = options.overrideRedirect ? True : False;
  attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                          ButtonReleaseMask | PointerMotionMask | StructureNotifyMask | FocusChangeMask |
                          PropertyChangeMask;
  attributes.colormap = DefaultColormap(display_, screen_);
  native.window = XCreateWindow(display_, root_, screenRect.left, screenRect.top,
                                static_cast<unsigned>(std::max(1, Width(screenRect))),
                                static_cast<unsigned>(std::max(1, Height(screenRect))), 0, depth_,
                                InputOutput, visual_,
                                CWBackPixmap | CWBitGravity | CWOverrideRedirect | CWEventMask | CWColormap,
                                &attributes);
  XSetWMProtocols(display_, native.window, &wmDeleteWindow_, 1);
  MotifHints motif{kMotifHintsDecorations, 0, 0, 0, 0};
  XChangeProperty(display_, native.window, motifHints_, motifHints_, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&motif), 5);
  XWMHints* wmHints = XAllocWMHints();
  wmHints->flags = InputHint;
  wmHints->input = True;
  XSetWMHints(display_, native.window, wmHints);
  XFree(wmHints);
  XClassHint classHint{const_cast<char*>("sizorama"), const_cast<char*>("Sizorama")};
  XSetClassHint(display_, native.window, &classHint);
  Atom type = netTypeNormal_;
  if (options.transientFor) {
    auto owner = windows_.find(options.transientFor);
    if (owner != windows_.end()) {
      // Owned windows stay above their owner.
      XSetTransientForHint(display_, native.window, owner->second.window);
      type = netTypeDialog_;
    }
  }
  // Compositors and pagers know a dropped list by its type; no window manager maps it.
  if (options.overrideRedirect) type = netTypeCombo_;
  XChangeProperty(display_, native.window, netWindowType_, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&type), 1);
  SetSizeHints(native);
  SetClientIdentity(native.window);
  NativeId id = nextId_++;
  // The image is made in the record's final place: a shared-memory image points at its
  // segment description, which must not move.
  Native& stored = windows_[id] = std::move(native);
  AllocateImage(stored);
  return id;
}

void X11Display::DestroyWindow(NativeId id) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  FreeImage(it->second);
  XDestroyWindow(display_, it->second.window);
  windows_.erase(it);
  XFlush(display_);
}

Surface X11Display::WindowSurface(NativeId id) {
  auto it = windows_.find(id);
  if (it == windows_.end() || !it->second.image) return Surface{};
  XImage* image = it->second.image;
  return Surface{reinterpret_cast<uint32_t*>(image->data), Width(it->second.rect), Height(it->second.rect),
                 image->bytes_per_line / 4};
}

void X11Display::SetGeometry(NativeId id, const RECT& screenRect) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  Native& native = it->second;
  bool resized = Width(native.rect) != Width(screenRect) || Height(native.rect) != Height(screenRect);
  native.rect = screenRect;
  if (resized) {
    FreeImage(native);
    AllocateImage(native);
    native.lastResizeRequest = NextRequest(display_);
  }
  SetSizeHints(native);
  XMoveResizeWindow(display_, native.window, screenRect.left, screenRect.top,
                    static_cast<unsigned>(std::max(1, Width(screenRect))),
                    static_cast<unsigned>(std::max(1, Height(screenRect))));
}

void X11Display::SetVisible(NativeId id, bool visible, bool activate) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  if (visible) {
    // A user time of 0 tells the window manager not to give the new window the focus.
    if (activate) {
      XDeleteProperty(display_, it->second.window, netUserTime_);
    } else {
      long zero = 0;
      XChangeProperty(display_, it->second.window, netUserTime_, XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&zero), 1);
    }
    XMapRaised(display_, it->second.window);
    it->second.mapPending = !it->second.mapped;
    it->second.mapAskedAt = std::chrono::steady_clock::now();
    it->second.mapRetries = 0;
  } else {
    XUnmapWindow(display_, it->second.window);
    it->second.mapped = false;
    it->second.mapPending = false;
  }
  XFlush(display_);
}

void X11Display::Raise(NativeId id) {
  auto it = windows_.find(id);
  if (it != windows_.end()) XRaiseWindow(display_, it->second.window);
}

void X11Display::SetTitle(NativeId id, std::string_view utf8Title) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  std::string title(utf8Title);
  XStoreName(display_, it->second.window, title.c_str());
  XChangeProperty(display_, it->second.window, netWmName_, utf8String_, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
}

void X11Display::SetClientIdentity(Window window) {
  // Format-32 properties travel as longs through Xlib, whatever a long's size.
  long pid = static_cast<long>(getpid());
  XChangeProperty(display_, window, netWmPid_, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') {
    XChangeProperty(display_, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<unsigned char*>(host), static_cast<int>(std::strlen(host)));
  }
}

void X11Display::SetIcon(NativeId id, int width, int height, const uint32_t* argb) {
  auto it = windows_.find(id);
  if (it == windows_.end() || width <= 0 || height <= 0 || !argb) return;
  // Width, height, then the pixels; the layer's icons are either opaque or clear.
  std::vector<long> data;
  data.reserve(2 + static_cast<size_t>(width) * height);
  data.push_back(width);
  data.push_back(height);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    uint32_t pixel = argb[i];
    data.push_back(static_cast<long>((pixel & 0xFF000000u) ? (pixel | 0xFF000000u) : 0));
  }
  XChangeProperty(display_, it->second.window, netWmIcon_, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(data.data()), static_cast<int>(data.size()));
}

void X11Display::SetShape(NativeId id, const std::vector<RECT>* rects) {
  auto it = windows_.find(id);
  if (it == windows_.end() || !shapeAvailable_) return;
  if (!rects) {
    XShapeCombineMask(display_, it->second.window, ShapeBounding, 0, 0, None, ShapeSet);
    return;
  }
  std::vector<XRectangle> shape;
  shape.reserve(rects->size());
  for (const RECT& r : *rects) {
    shape.push_back(XRectangle{static_cast<short>(r.left), static_cast<short>(r.top),
                               static_cast<unsigned short>(Width(r)), static_cast<unsigned short>(Height(r))});
  }
  XShapeCombineRectangles(display_, it->second.window, ShapeBounding, 0, 0, shape.data(),
                          static_cast<int>(shape.size()), ShapeSet, YXBanded);
}

void X11Display::SetKeyboardFocus(NativeId id) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  // Without a window manager X leaves the focus under the pointer; the layer sets it itself.
  // An unmapped window cannot take it yet: it does once it is mapped.
  if (!it->second.mapped) {
    it->second.focusWhenMapped = true;
    return;
  }
  FocusWindow(it->second.window);
}

void X11Display::SetPopupGrab(NativeId id, bool grab) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  if (!grab) {
    XUngrabPointer(display_, CurrentTime);
    XFlush(display_);
    return;
  }
  // With owner events, a pointer over one of our windows reports to that window as usual; the
  // grab only brings in what happens over other programs' windows and the desktop. It replaces
  // the implicit grab of the press that dropped the list.
  constexpr unsigned kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  XGrabPointer(display_, it->second.window, True, kPointerEvents, GrabModeAsync, GrabModeAsync, None, None,
               CurrentTime);
  XFlush(display_);
}

void X11Display::FocusWindow(Window window) {
  lastFocusRequest_ = NextRequest(display_);
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
}

void X11Display::Present(NativeId id, const RECT& rect) {
  auto it = windows_.find(id);
  if (it == windows_.end() || !it->second.image) return;
  Native& native = it->second;
  int x = std::max(0, static_cast<int>(rect.left)), y = std::max(0, static_cast<int>(rect.top));
  int width = std::min(static_cast<int>(rect.right), Width(native.rect)) - x;
  int height = std::min(static_cast<int>(rect.bottom), Height(native.rect)) - y;
  if (width <= 0 || height <= 0) return;
  if (native.usesShm) {
    XShmPutImage(display_, native.window, gc_, native.image, x, y, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height), False);
  } else {
    XPutImage(display_, native.window, gc_, native.image, x, y, x, y, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
  }
}

bool X11Display::WindowManagerSupports(Atom feature) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display_, root_, netSupported_, 0, 4096, False, XA_ATOM, &type, &format, &count,
                         &remaining, &data) == Success &&
      data && format == 32) {
    auto* atoms = reinterpret_cast<Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == feature;
  }
  if (data) XFree(data);
  return found;
}

bool X11Display::BeginWindowManagerMove(NativeId id, POINT screenPoint, int button) {
  auto it = windows_.find(id);
  if (it == windows_.end() || !WindowManagerSupports(netMoveResize_)) return false;
  // The window manager takes the pointer for the move: our implicit grab has to end first.
  XUngrabPointer(display_, CurrentTime);
  SendToWindowManager(it->second.window, netMoveResize_, screenPoint.x, screenPoint.y, kMoveResizeMove, button,
                      kSourceApplication);
  return true;
}

bool X11Display::BeginWindowManagerResize(NativeId id, POINT screenPoint, int button, int edge) {
  auto it = windows_.find(id);
  if (it == windows_.end() || edge < 1 || edge > 8 || !WindowManagerSupports(netMoveResize_)) return false;
  XUngrabPointer(display_, CurrentTime);
  SendToWindowManager(it->second.window, netMoveResize_, screenPoint.x, screenPoint.y, kResizeDirections[edge],
                      button, kSourceApplication);
  return true;
}

void X11Display::SendToWindowManager(Window window, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display_);
}

bool X11Display::RequestState(NativeId id, NativeState state) {
  auto it = windows_.find(id);
  if (it == windows_.end() || !WindowManagerSupports(netWmState_)) return false;
  Window window = it->second.window;
  switch (state) {
    case NativeState::Iconic:
      if (!WindowManagerSupports(netStateHidden_)) return false;
      XIconifyWindow(display_, window, screen_);
      break;
    case NativeState::Maximized:
      if (!WindowManagerSupports(netStateMaxVert_)) return false;
      XMapWindow(display_, window);  // out of the icon first, when it is one
      SendToWindowManager(window, netWmState_, kStateAdd, static_cast<long>(netStateMaxVert_),
                          static_cast<long>(netStateMaxHorz_), kSourceApplication, 0);
      break;
    case NativeState::Normal:
      XMapWindow(display_, window);
      SendToWindowManager(window, netWmState_, kStateRemove, static_cast<long>(netStateMaxVert_),
                          static_cast<long>(netStateMaxHorz_), kSourceApplication, 0);
      break;
  }
  XFlush(display_);
  return true;
}

void X11Display::TranslateConfigure(NativeId id, Native& native, const XConfigureEvent& configure,
                                    std::vector<Event>& events) {
  // Where the window really is on the screen: window managers may place it themselves.
  int x = 0, y = 0;
  Window child = 0;
  if (configure.send_event) {
    x = configure.x;
    y = configure.y;
  } else {
    XTranslateCoordinates(display_, native.window, root_, 0, 0, &x, &y, &child);
  }
  SIZE size{configure.width, configure.height};
  bool stale = static_cast<long>(configure.serial - native.lastResizeRequest) < 0;
  bool resized = !stale && (size.cx != std::max(1, Width(native.rect)) || size.cy != std::max(1, Height(native.rect)));
  if (!resized) {
    if (x == native.rect.left && y == native.rect.top) return;
    native.rect = RECT{x, y, x + Width(native.rect), y + Height(native.rect)};
    Event event;
    event.window = id;
    event.kind = EventKind::Moved;
    event.x = x;
    event.y = y;
    events.push_back(event);
    return;
  }
  native.rect = RECT{x, y, x + size.cx, y + size.cy};
  FreeImage(native);
  AllocateImage(native);
  Event event;
  event.window = id;
  event.kind = EventKind::Resized;
  event.x = x;
  event.y = y;
  event.width = size.cx;
  event.height = size.cy;
  events.push_back(event);
}

void X11Display::TranslateStateChange(NativeId id, Native& native, std::vector<Event>& events) {
  bool iconic = false, maximizedVert = false, maximizedHorz = false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, native.window, wmState_, 0, 2, False, wmState_, &type, &format, &count,
                         &remaining, &data) == Success && data && format == 32 && count >= 1) {
    iconic = reinterpret_cast<long*>(data)[0] == kIconicWmState;
  }
  if (data) XFree(data);
  data = nullptr;
  if (XGetWindowProperty(display_, native.window, netWmState_, 0, 64, False, XA_ATOM, &type, &format, &count,
                         &remaining, &data) == Success && data && format == 32) {
    auto* atoms = reinterpret_cast<Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      maximizedVert = maximizedVert || atoms[i] == netStateMaxVert_;
      maximizedHorz = maximizedHorz || atoms[i] == netStateMaxHorz_;
    }
  }
  if (data) XFree(data);
  bool maximized = maximizedVert && maximizedHorz;
  if (iconic == native.reportedIconic && maximized == native.reportedMaximized) return;
  native.reportedIconic = iconic;
  native.reportedMaximized = maximized;
  Event event;
  event.window = id;
  event.kind = EventKind::StateChanged;
  event.iconic = iconic;
  event.maximized = maximized;
  events.push_back(event);
}

POINT X11Display::PointerPosition() {
  Window rootReturn = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned mask = 0;
  XQueryPointer(display_, root_, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
  return POINT{rootX, rootY};
}

X11Display::Native* X11Display::FindByWindow(Window window, NativeId* id) {
  for (auto& [key, native] : windows_) {
    if (native.window == window) {
      if (id) *id = key;
      return &native;
    }
  }
  return nullptr;
}

void X11Display::Translate(XEvent& xevent, std::vector<Event>& events) {
  NativeId id = 0;
  Native* native = FindByWindow(xevent.xany.window, &id);
  if (!native) return;
  Event event;
  event.window = id;
  switch (xevent.type) {
    case ButtonPress:
    case ButtonRelease: {
      XButtonEvent& b = xevent.xbutton;
      event.x = b.x;
      event.y = b.y;
      event.screenX = b.x_root;
      event.screenY = b.y_root;
      event.time = static_cast<uint32_t>(b.time);
      event.modifiers = ModifiersOf(b.state);
      if (b.button == Button4 || b.button == Button5) {
        if (xevent.type == ButtonRelease) return;
        event.kind = EventKind::Wheel;
        event.wheelDelta = b.button == Button4 ? 120 : -120;
      } else if (b.button >= Button1 && b.button <= Button3) {
        event.kind = xevent.type == ButtonPress ? EventKind::ButtonDown : EventKind::ButtonUp;
        event.button = b.button == Button1 ? kLeftButton : b.button == Button2 ? kMiddleButton : kRightButton;
      } else {
        return;
      }
      events.push_back(event);
      return;
    }
    case MotionNotify: {
      // Only the latest of a run of motions matters. The run ends at the first other event: a
      // motion beyond a press or release must stay behind it, or the press would be seen at
      // the end of a move that came after it.
      while (XEventsQueued(display_, QueuedAfterReading) > 0) {
        XEvent next;
        XPeekEvent(display_, &next);
        if (next.type != MotionNotify || next.xmotion.window != xevent.xmotion.window) break;
        XNextEvent(display_, &xevent);
      }
      XMotionEvent& m = xevent.xmotion;
      event.kind = EventKind::MouseMove;
      event.x = m.x;
      event.y = m.y;
      event.screenX = m.x_root;
      event.screenY = m.y_root;
      event.time = static_cast<uint32_t>(m.time);
      event.modifiers = ModifiersOf(m.state);
      events.push_back(event);
      return;
    }
    case KeyPress:
    case KeyRelease: {
      XKeyEvent& k = xevent.xkey;
      KeySym symbol = XLookupKeysym(&k, 0);
      VirtualKey key = VirtualKeyOf(symbol);
      if (key.code == 0) return;
      event.kind = xevent.type == KeyPress ? EventKind::KeyDown : EventKind::KeyUp;
      event.virtualKey = key.code;
      event.extendedKey = key.extended;
      event.scanCode = k.keycode >= 8 ? k.keycode - 8 : 0;
      event.modifiers = ModifiersOf(k.state);
      event.time = static_cast<uint32_t>(k.time);
      events.push_back(event);
      return;
    }
    case ClientMessage:
      if (xevent.xclient.message_type == wmProtocols_ &&
          static_cast<Atom>(xevent.xclient.data.l[0]) == wmDeleteWindow_) {
        event.kind = EventKind::CloseRequest;
        events.push_back(event);
      }
      return;
    case FocusIn:
      if (xevent.xfocus.mode == NotifyGrab || xevent.xfocus.mode == NotifyUngrab) return;
      if (xevent.xfocus.detail == NotifyPointer) return;
      // Made before the server saw our latest focus request: the focus has moved on since. Taken
      // as news, it would activate a window the program has just left, whose own answer would
      // then undo that in turn, back and forth without end.
      if (static_cast<long>(xevent.xfocus.serial - lastFocusRequest_) < 0) return;
      event.kind = EventKind::Activated;
      events.push_back(event);
      return;
    case ConfigureNotify:
      TranslateConfigure(id, *native, xevent.xconfigure, events);
      return;
    case PropertyNotify:
      if (xevent.xproperty.atom == wmState_ || xevent.xproperty.atom == netWmState_) {
        TranslateStateChange(id, *native, events);
      }
      return;
    case Expose: {
      // The framebuffer holds every pixel: an exposed area is shown again from it.
      XExposeEvent& e = xevent.xexpose;
      Present(id, RECT{e.x, e.y, e.x + e.width, e.y + e.height});
      return;
    }
    case MapNotify:
      native->mapped = true;
      native->mapPending = false;
      if (native->focusWhenMapped) {
        native->focusWhenMapped = false;
        FocusWindow(native->window);
      }
      return;
    case UnmapNotify:
      native->mapped = false;
      return;
    case DestroyNotify:
      // Our own windows leave the table before they are destroyed: this one was destroyed by
      // another program (xdotool windowclose, say). Its framebuffer goes; the layer is told.
      if (xevent.xdestroywindow.window != native->window) return;
      FreeImage(*native);
      windows_.erase(id);
      event.kind = EventKind::Destroyed;
      events.push_back(event);
      return;
    default:
      return;
  }
}

void X11Display::ReadEvents(std::vector<Event>& events) {
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (clipboard_.HandleEvent(event)) continue;
    Translate(event, events);
  }
  // Reading may have queued requests (pixels shown again after an exposure): send them.
  XFlush(display_);
}

int X11Display::RetryLostMaps() {
  auto now = std::chrono::steady_clock::now();
  int nextDue = -1;
  for (auto& [id, native] : windows_) {
    if (!native.mapPending) continue;
    if (native.mapRetries >= kMaxMapRetries) {
      native.mapPending = false;
      continue;
    }
    auto waited = now - native.mapAskedAt;
    if (waited >= kMapRetryDelay) {
      XMapWindow(display_, native.window);
      native.mapAskedAt = now;
      ++native.mapRetries;
      waited = {};
    }
    auto due = std::chrono::duration_cast<std::chrono::milliseconds>(kMapRetryDelay - waited).count();
    int dueMs = static_cast<int>(std::max<long long>(1, due));
    nextDue = nextDue < 0 ? dueMs : std::min(nextDue, dueMs);
  }
  return nextDue;
}

bool X11Display::WaitEvents(std::vector<Event>& events, int timeoutMs) {
  XFlush(display_);
  size_t before = events.size();
  ReadEvents(events);
  if (events.size() > before) return true;
  // A map still awaited shortens the wait to its next check.
  int retryDue = RetryLostMaps();
  XFlush(display_);
  if (retryDue >= 0 && (timeoutMs < 0 || retryDue < timeoutMs)) timeoutMs = retryDue;
  // A flush may itself read what the server sent into the library's queue, where the socket no
  // longer shows it: waiting on the socket then would sleep on events already here (a window
  // destroyed by another program went unnoticed this way).
  if (XEventsQueued(display_, QueuedAlready) == 0) {
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    poll(&connection, 1, timeoutMs);
  }
  ReadEvents(events);
  return true;
}

}  // namespace

std::unique_ptr<Display> OpenX11Display() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return nullptr;
  ::Display* connection = XOpenDisplay(name);
  if (!connection) return nullptr;
  int depth = DefaultDepth(connection, DefaultScreen(connection));
  Visual* visual = DefaultVisual(connection, DefaultScreen(connection));
  // Framebuffers are 0x00RRGGBB words: the display has to take them as they are.
  if ((depth != 24 && depth != 32) || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
      visual->blue_mask != 0xFF) {
    std::fprintf(stderr, "sizorama: the X display %s is not a 24-bit true-colour display\n", name);
    XCloseDisplay(connection);
    return nullptr;
  }
  const int scale = ChooseX11Scale(connection);
  return ScaleDisplay(std::make_unique<X11Display>(connection), scale);
}

}  // namespace platform::display
