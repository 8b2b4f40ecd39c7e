// A stand-in window manager that lets the first map request of every window go unanswered and
// maps the window at its second, as real ones now and then do. It says it is ready by a root
// window property once it redirects the root's children.
#include <X11/Xlib.h>

#include <cstdio>
#include <set>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "forgetful-window-manager: no X display\n");
    return 1;
  }
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(display, False);
  Atom ready = XInternAtom(display, "_SIZORAMA_TEST_WM_READY", False);
  unsigned char one = 1;
  XChangeProperty(display, root, ready, ready, 8, PropModeReplace, &one, 1);
  XFlush(display);
  std::set<Window> asked;
  while (true) {
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case MapRequest:
        // The first request of each window is forgotten.
        if (!asked.insert(event.xmaprequest.window).second) XMapWindow(display, event.xmaprequest.window);
        break;
      case ConfigureRequest: {
        const XConfigureRequestEvent& request = event.xconfigurerequest;
        XWindowChanges changes{request.x, request.y, request.width, request.height, request.border_width,
                               request.above, request.detail};
        XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
        break;
      }
      default:
        break;
    }
    XFlush(display);
  }
}
