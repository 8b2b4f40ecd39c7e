// DefWindowProcA: the default handling of every message, the non-client area included.
#include <algorithm>
#include <cstring>

#include "platform/user/focus.h"
#include "platform/user/frame_geometry.h"
#include "platform/user/frame_painter.h"
#include "platform/user/input_router.h"
#include "platform/user/window_operations.h"
#include "platform/user/window_state.h"

using namespace platform::user;

namespace {

// Turns a window rectangle into its client rectangle in place; AdjustWindowRectEx applies the same
// insets outwards.
void ShrinkToClient(const WindowRecord& window, RECT& rect) {
  FrameInsets insets = FrameInsetsFor(window.style, window.exStyle);
  rect.left += insets.left;
  rect.top += insets.top;
  rect.right -= insets.right;
  rect.bottom -= insets.bottom;
  // A window smaller than its frame gets an empty client area, not an inverted one: width 6 with
  // insets of 4 gives left 4 and right 2, so right becomes 4.
  if (rect.right < rect.left) rect.right = rect.left;
  if (rect.bottom < rect.top) rect.bottom = rect.top;
}

void SetText(HWND handle, LPCSTR text) {
  WindowRecord* window = Windows().Find(handle);
  if (!window) return;
  // Null or a resource ordinal counts as no text; an ordinal is a small number in a pointer's
  // place and must not be read as a string.
  window->text = (text && !IS_INTRESOURCE(text)) ? text : "";
  if (!window->parent) SyncNativeTitle(*window);
  if (HasCaption(window->style)) PaintFrame(handle);
}

// Sets the text colours of the DC and answers the matching brush: window colours for edit and list
// boxes, button-face colours for the other WM_CTLCOLOR messages.
LRESULT ControlColor(UINT message, HDC dc) {
  bool windowColors = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(windowColors ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(windowColors ? COLOR_WINDOW : COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(windowColors ? COLOR_WINDOW : COLOR_BTNFACE));
}

}  // namespace

// Several cases work by sending a further message, so a window procedure can step in at each
// stage: a caption press becomes WM_SYSCOMMAND, SC_CLOSE becomes WM_CLOSE, and WM_CLOSE destroys
// the window. Such a Send can run code that destroys `window`, so look the record up again before
// using it afterwards.
LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* window = Windows().Find(handle);
  if (!window) return 0;
  switch (message) {
    case WM_NCCREATE: {
      auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (create) SetText(handle, create->lpszName);
      return TRUE;
    }
    case WM_NCCALCSIZE:
      // With wParam set, rgrc[0] brings the proposed window rectangle and takes back the client
      // rectangle; otherwise lParam points to that one rectangle.
      if (wParam) {
        ShrinkToClient(*window, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]);
      } else if (lParam) {
        ShrinkToClient(*window, *reinterpret_cast<RECT*>(lParam));
      }
      return 0;
    case WM_NCHITTEST: {
      POINT origin = WindowScreenOrigin(*window);
      // From screen to window coordinates. The macros keep the sign, which a point left of or
      // above the primary monitor needs.
      POINT local{GET_X_LPARAM(lParam) - origin.x, GET_Y_LPARAM(lParam) - origin.y};
      if (window->shape && !window->shape->Contains(local.x, local.y)) return HTNOWHERE;
      return HitTestFrame(window->style, window->exStyle, SIZE{Width(window->rect), Height(window->rect)},
                          window->client, local);
    }
    case WM_NCPAINT:
      PaintFrame(handle);
      return 0;
    case WM_NCACTIVATE:
      window->active = wParam != 0;
      if (HasCaption(window->style)) PaintFrame(handle);
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        // Focus that is already inside the window stays there. ActivateWindow records the active
        // window before it sends this message, so SetFocus does not activate it a second time.
        WindowRecord* focused = Focus().focus ? Windows().Find(Focus().focus) : nullptr;
        if (!focused || !IsDescendant(*window, *focused)) SetFocus(handle);
      }
      return 0;
    case WM_MOUSEACTIVATE:
      if (window->parent) {
        if (LRESULT answer = Send(window->parent, message, wParam, lParam)) return answer;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR:
      if (window->parent && Send(window->parent, message, wParam, lParam)) return TRUE;
      return FALSE;
    case WM_NCLBUTTONDOWN:
      if (wParam == static_cast<WPARAM>(HTCAPTION)) {
        Send(handle, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      } else if (wParam == static_cast<WPARAM>(HTCLOSE) || wParam == static_cast<WPARAM>(HTMINBUTTON) ||
                 wParam == static_cast<WPARAM>(HTMAXBUTTON)) {
        BeginCaptionButtonPress(handle, static_cast<LRESULT>(wParam));
      } else if (wParam >= static_cast<WPARAM>(HTLEFT) && wParam <= static_cast<WPARAM>(HTBOTTOMRIGHT)) {
        // HTLEFT to HTBOTTOMRIGHT are the WMSZ_* edges 1 to 8 in the same order.
        Send(handle, WM_SYSCOMMAND, SC_SIZE + (wParam - HTLEFT + WMSZ_LEFT), lParam);
      }
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits carry details, not the command: SC_SIZE with edge 4 arrives as 0xF004,
      // is matched as 0xF000 and passes 4 to BeginSizeDrag.
      switch (wParam & 0xFFF0) {
        case SC_MOVE:
          // The drag follows the pointer from where it is now; lParam need not be a real point.
          BeginCaptionDrag(handle, CursorPosition());
          return 0;
        case SC_SIZE:
          BeginSizeDrag(handle, static_cast<int>(wParam & 0x000F), CursorPosition());
          return 0;
        case SC_CLOSE:
          if (window->windowClass->style & CS_NOCLOSE) return 0;
          Send(handle, WM_CLOSE, 0, 0);
          return 0;
        default:
          RunStateCommand(handle, wParam);
          return 0;
      }
    case WM_CLOSE:
      DestroyWindow(handle);
      return 0;
    case WM_SETTEXT:
      SetText(handle, reinterpret_cast<LPCSTR>(lParam));
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0) return 0;
      // One byte is kept for the terminator: with wParam 5, "Window" is cut to "Wind" and 4 is
      // returned. A wParam of 0 has left already, as wParam - 1 would wrap.
      size_t count = std::min(window->text.size(), static_cast<size_t>(wParam - 1));
      std::memcpy(buffer, window->text.data(), count);
      buffer[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(window->text.size());
    case WM_ERASEBKGND: {
      HBRUSH brush = window->windowClass->background;
      if (!brush || !wParam) return 0;
      RECT client{0, 0, Width(window->client), Height(window->client)};
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint validates the update region; without this pair WM_PAINT would keep coming.
      BeginPaint(handle, &paint);
      EndPaint(handle, &paint);
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      constexpr UINT kNoClientSize = 0x0800, kNoClientMove = 0x1000;
      if (!pos) return 0;
      if (!(pos->flags & kNoClientSize)) {
        Send(handle, WM_SIZE, SIZE_RESTORED,
             MAKELPARAM(static_cast<WORD>(Width(window->client)), static_cast<WORD>(Height(window->client))));
        // The handler of WM_SIZE may have destroyed the window, and WM_MOVE below reads the
        // record.
        window = Windows().Find(handle);
        if (!window) return 0;
      }
      if (!(pos->flags & kNoClientMove)) {
        // The client rectangle is relative to the window: rect.left 100 and client.left 4 give x
        // 104. The WORD casts keep the low 16 bits, so -10 travels as 65526 and GET_X_LPARAM reads
        // it back as -10.
        Send(handle, WM_MOVE, 0,
             MAKELPARAM(static_cast<WORD>(window->rect.left + window->client.left),
                        static_cast<WORD>(window->rect.top + window->client.top)));
      }
      return 0;
    }
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the top-level window.
      if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & KF_ALTDOWN_BIT)) {
        // The key may reach a child that has the focus, so the command goes to its top-level
        // window. Sending SC_CLOSE and not WM_CLOSE keeps the CS_NOCLOSE check in force.
        Send(TopLevelOf(*window).handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_MOUSEWHEEL:
      if (window->parent) return Send(window->parent, message, wParam, lParam);
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return ControlColor(message, reinterpret_cast<HDC>(wParam));
    case WM_QUERYENDSESSION:
      return TRUE;
    // -1 tells the list box to carry out its own action for the key.
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      return -1;
    default:
      return 0;
  }
}
