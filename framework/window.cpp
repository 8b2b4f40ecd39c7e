#include "framework/window.h"

#include "framework/app_instance.h"
#include "framework/control.h"

namespace framework {

namespace {

// The object attached to a window, or null for a window that has none.
Window* AttachedWindow(HWND hwnd) {
  return reinterpret_cast<Window*>(GetWindowLongA(hwnd, GWL_USERDATA));
}

// The Control object that a notifying child carries in its user-data slot, or null.
Control* NotifyingControl(LPARAM header) {
  // The user data is taken as a Control without a check, so a child that sends WM_NOTIFY here must
  // hold one there or leave the slot zero.
  const auto* notify = reinterpret_cast<const NMHDR*>(header);
  if (notify == nullptr) return nullptr;
  return reinterpret_cast<Control*>(GetWindowLongA(notify->hwndFrom, GWL_USERDATA));
}

}  // namespace

void ShowMissingCreate() { MessageBoxA(nullptr, "Missing Create", "App Error", MB_ICONWARNING); }

// Reached only when a derived class has not overridden Create; it tells the user and reports
// failure.
int Window::Create(HWND, HMENU, LPCSTR, int, int, int, int) {
  ShowMissingCreate();
  return 0;
}

void Window::AdjustClass(WNDCLASSA&) {}
void Window::AdjustCreate(CREATESTRUCTA&) {}
void Window::OnDestroyed() {}
int Window::OnOtherMessage(UINT, WPARAM, LPARAM) { return 0; }
int Window::OnTerminate() { return 0; }
void Window::OnChar(WPARAM, LPARAM) {}
void Window::OnClose() { Destroy(); }
void Window::OnCommand(WPARAM, LPARAM) {}
void Window::OnContextMenu(WPARAM, LPARAM) {}
// WndProc turns this 0 into -1, which cancels the creation, so a window that uses this WndProc has
// to override OnCreate and answer nonzero.
int Window::OnCreate() { return 0; }
LRESULT Window::OnCtlColorListBox(WPARAM, LPARAM) { return 0; }
void Window::OnDestroy() {}
void Window::OnDrawItem(WPARAM, LPARAM) {}
void Window::OnDropFiles(WPARAM) {}
void Window::OnEndSession(WPARAM, LPARAM) {}
void Window::OnInitMenu() {}
void Window::OnKeyDown(WPARAM, LPARAM) {}
void Window::OnKeyUp(WPARAM, LPARAM) {}
void Window::OnKillFocus() {}
void Window::OnLButtonDblClk(WPARAM, LPARAM) {}
void Window::OnLButtonDown(WPARAM, LPARAM) {}
void Window::OnLButtonUp(WPARAM, LPARAM) {}
int Window::OnMenuSelect(WPARAM, LPARAM) { return 0; }
void Window::OnMouseMove(WPARAM, LPARAM) {}
void Window::OnMouseWheel(WPARAM, LPARAM) {}
void Window::OnNotify(WPARAM, LPARAM) {}

// The BeginPaint and EndPaint pair marks the area as painted; without it Windows would keep
// sending WM_PAINT.
void Window::OnPaint() {
  PAINTSTRUCT paint;
  BeginPaint(hwnd, &paint);
  EndPaint(hwnd, &paint);
}

int Window::OnQueryEndSession() { return 1; }
void Window::OnRButtonDown(WPARAM, LPARAM) {}
void Window::OnRButtonUp(WPARAM, LPARAM) {}
void Window::OnSetFocus() {}
void Window::OnSize(WPARAM, LPARAM) {}
void Window::OnSysColorChange() {}
void Window::OnSysKeyDown(WPARAM, LPARAM) {}
void Window::OnSysKeyUp(WPARAM, LPARAM) {}
void Window::OnTimer(WPARAM) {}
// -1 lets the list box carry out its own default action for the key.
int Window::OnVKeyToItem(WPARAM) { return -1; }
void Window::OnVScroll(WPARAM, LPARAM) {}

// A message with its own case does not reach DefWindowProcA, even if its handler is empty. To keep
// the system's behaviour for one of them, a derived class has to override this method or call
// DefWindowProcA in its handler.
LRESULT Window::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate() != 0 ? 0 : -1;
    case WM_DESTROY:
      // The three hooks run in this order while `hwnd` is still set, since Destroy clears it only
      // after DestroyWindow returns.
      OnDestroy();
      OnTerminate();
      OnDestroyed();
      return 0;
    case WM_SIZE:
      OnSize(wParam, lParam);
      return 0;
    case WM_SETFOCUS:
      OnSetFocus();
      return 0;
    case WM_KILLFOCUS:
      OnKillFocus();
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_QUERYENDSESSION:
      return OnQueryEndSession();
    case WM_SYSCOLORCHANGE:
      OnSysColorChange();
      return 0;
    case WM_ENDSESSION:
      OnEndSession(wParam, lParam);
      // A nonzero wParam means the session really is ending. The process may then stop without a
      // WM_DESTROY, so the termination hook runs here as well.
      if (wParam != 0) OnTerminate();
      return 0;
    case WM_DRAWITEM:
      OnDrawItem(wParam, lParam);
      return 1;
    case WM_VKEYTOITEM:
      return OnVKeyToItem(wParam);
    case WM_NOTIFY:
      // A notification goes back to the control that sent it, whose answer is returned; OnNotify
      // sees only those from children without an attached object.
      if (Control* control = NotifyingControl(lParam)) {
        return control->OnReflectedNotify(reinterpret_cast<NMHDR*>(lParam));
      }
      OnNotify(wParam, lParam);
      return 0;
    case WM_CONTEXTMENU:
      OnContextMenu(wParam, lParam);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(wParam, lParam);
      return 0;
    case WM_KEYUP:
      OnKeyUp(wParam, lParam);
      return 0;
    case WM_CHAR:
      OnChar(wParam, lParam);
      return 0;
    case WM_SYSKEYDOWN:
      OnSysKeyDown(wParam, lParam);
      return 0;
    case WM_SYSKEYUP:
      OnSysKeyUp(wParam, lParam);
      return 0;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      return 0;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_VSCROLL:
      OnVScroll(wParam, lParam);
      return 0;
    case WM_INITMENU:
      OnInitMenu();
      return 0;
    case WM_MENUSELECT:
      OnMenuSelect(wParam, lParam);
      return 0;
    case WM_CTLCOLORLISTBOX:
      return OnCtlColorListBox(wParam, lParam);
    case WM_MOUSEMOVE:
      OnMouseMove(wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(wParam, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(wParam, lParam);
      return 0;
    case WM_RBUTTONDOWN:
      OnRButtonDown(wParam, lParam);
      return 0;
    case WM_RBUTTONUP:
      OnRButtonUp(wParam, lParam);
      return 0;
    case WM_MOUSEWHEEL:
      OnMouseWheel(wParam, lParam);
      return 0;
    case WM_DROPFILES:
      OnDropFiles(wParam);
      return 0;
    default:
      // Nonzero from the hook means handled, and the answer is then 0; a message that needs
      // another result calls for an override of WndProc.
      if (OnOtherMessage(message, wParam, lParam) != 0) return 0;
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

LRESULT CALLBACK Window::StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Storing `hwnd` here lets handlers such as OnCreate use it before CreateWindowExA has returned.
  // Messages that arrive earlier, such as WM_GETMINMAXINFO, find no object and get the default
  // handling.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    if (create != nullptr && create->lpCreateParams != nullptr) {
      auto* object = static_cast<Window*>(create->lpCreateParams);
      SetWindowLongA(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(object));
      object->hwnd = hwnd;
    }
  }
  if (Window* object = AttachedWindow(hwnd)) return object->WndProc(message, wParam, lParam);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// An object that already has a window keeps it, and the call answers 1 without creating another.
// If creation fails, the assignment also clears the handle that StaticWndProc had stored.
int Window::CreateWindowHandle(LPCSTR className, HWND parent, HMENU menuOrId, LPCSTR title, int x,
                               int y, int width, int height) {
  if (hwnd == nullptr) {
    hwnd = CreateWindowExA(extendedStyle, className, title, windowStyle, x, y, width, height,
                           parent, menuOrId, AppInstance, this);
  }
  return hwnd != nullptr ? 1 : 0;
}

// A failed DestroyWindow leaves the handle in place; after success the cleared handle lets
// CreateWindowHandle make a new window for the same object.
int Window::Destroy() {
  if (!DestroyWindow(hwnd)) return 0;
  hwnd = nullptr;
  return 1;
}

WNDCLASSA Window::ClassOf(LPCSTR name, UINT style, HBRUSH background) {
  WNDCLASSA windowClass{};
  windowClass.style = style;
  windowClass.lpfnWndProc = StaticWndProc;
  windowClass.cbWndExtra = kClassExtraBytes;
  windowClass.hInstance = AppInstance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  return windowClass;
}

// Answers 1 only for the call that registers the class. The caller owns the flag, which stays
// false after a failure so that a later call tries again.
int Window::RegisterClassOnce(bool& registered, const WNDCLASSA& windowClass) {
  if (registered) return 0;
  if (RegisterClassA(&windowClass) == 0) return 0;
  registered = true;
  return 1;
}

}  // namespace framework
