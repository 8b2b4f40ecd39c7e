/*
 * Builds a main window with a button and an elliptic popup it owns, and repaints both from one
 * shared state. Input handlers change that state and invalidate their window; the next WM_PAINT
 * draws everything again from it, so nothing on the screen has to be remembered elsewhere. The
 * button runs the next dialog modally from inside the main window's procedure. CreateDemoWindows
 * must succeed before the caller starts its message loop, and destroying the main window posts the
 * quit message that ends that loop.
 */
#include "tests/drivers/demo/demo_windows.h"

#include "tests/drivers/demo/demo_dialogs.h"

#include <cstdio>
#include <string>
#include <vector>

namespace demo {

namespace {

struct DemoState {
  std::vector<POINT> clicks;
  std::string lastKey = "none";
  bool popupClicked = false;
  HWND main = nullptr;
  HWND popup = nullptr;
  HINSTANCE instance = nullptr;
};

// The state is built on first use and lives until the process ends; the window procedures have no
// other way to reach it.
DemoState& State() {
  static DemoState state;
  return state;
}

void PaintMain(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  // Lines: a black one across the top, a dotted one below it.
  MoveToEx(dc, 10, 10, nullptr);
  LineTo(dc, 380, 10);
  HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  // The original pen is kept, because it must be back in the device context before the pens made
  // here are deleted.
  HGDIOBJ oldPen = SelectObject(dc, dotted);
  MoveToEx(dc, 10, 20, nullptr);
  LineTo(dc, 380, 20);
  // A blue-rimmed yellow ellipse.
  HPEN blue = CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
  // Selecting the blue pen releases the dotted one, which may be deleted only once it is no longer
  // selected.
  SelectObject(dc, blue);
  DeleteObject(dotted);
  HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  HGDIOBJ oldBrush = SelectObject(dc, yellow);
  Ellipse(dc, 20, 40, 180, 140);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(yellow);
  DeleteObject(blue);
  // Text in the stock fonts, with the last key.
  const char* title = "Sizorama window layer demo";
  TextOutA(dc, 200, 50, title, static_cast<int>(std::string(title).size()));
  std::string status = "Clicks: " + std::to_string(State().clicks.size()) + "  Key: " + State().lastKey;
  SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
  TextOutA(dc, 200, 80, status.c_str(), static_cast<int>(status.size()));
  // A red square at every click.
  HBRUSH red = CreateSolidBrush(kClickMarkColor);
  // The marks are drawn last, so they cover lines and text. FillRect leaves out the right and
  // bottom edges: a click at (50, 60) fills columns 47 to 52 and rows 57 to 62, exactly 6 x 6.
  for (POINT click : State().clicks) {
    RECT mark{click.x - kClickMarkSize / 2, click.y - kClickMarkSize / 2, click.x + kClickMarkSize / 2,
              click.y + kClickMarkSize / 2};
    FillRect(dc, &mark, red);
  }
  DeleteObject(red);
  EndPaint(window, &paint);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintMain(window);
      return 0;
    case WM_LBUTTONDOWN:
      // The macros keep the sign of the coordinates. Clicks are only ever added, and each repaint
      // draws them all.
      State().clicks.push_back(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // TRUE erases to the white class brush first; otherwise the new status text would be drawn
      // over the old one.
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_KEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_ESCAPE)) {
        DestroyWindow(window);
        return 0;
      }
      return 0;
    case WM_COMMAND:
      // The low word of wParam is the control's id and the high word its notification code, so
      // other notifications from the button are ignored.
      if (LOWORD(wParam) == kDialogsButtonId && HIWORD(wParam) == BN_CLICKED) {
        OpenNextDialog(State().instance, window);
      }
      return 0;
    case WM_CHAR:
      // Only printable ASCII, 32 to 126, is kept; control characters such as Enter (13) leave the
      // last key unchanged.
      if (wParam >= 32 && wParam < 127) {
        State().lastKey = std::string(1, static_cast<char>(wParam));
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    case WM_DESTROY:
      // Ends the message loop with status 0, however the window was destroyed.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      HBRUSH face = CreateSolidBrush(State().popupClicked ? kPopupClickedColor : kPopupColor);
      HPEN rim = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
      HGDIOBJ oldBrush = SelectObject(dc, face);
      HGDIOBJ oldPen = SelectObject(dc, rim);
      Ellipse(dc, 1, 1, kPopupWidth - 1, kPopupHeight - 1);
      SelectObject(dc, oldBrush);
      SelectObject(dc, oldPen);
      DeleteObject(face);
      DeleteObject(rim);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      RECT text{0, 0, kPopupWidth, kPopupHeight};
      // The length -1 means a null-terminated string, and DT_VCENTER works only together with
      // DT_SINGLELINE.
      DrawTextA(dc, "Owned popup", -1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
      State().popupClicked = !State().popupClicked;
      // No erase is needed: the class has no background brush, and painting covers the old ellipse
      // with one of the same size.
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

bool CreateDemoWindows(HINSTANCE instance) {
  WNDCLASSA main{};
  main.lpfnWndProc = MainProc;
  main.hInstance = instance;
  main.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  main.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  main.lpszClassName = "SizoramaDemoMain";
  // The copy takes over the instance and cursor; only the procedure, background and name differ.
  WNDCLASSA popup = main;
  popup.lpfnWndProc = PopupProc;
  popup.hbrBackground = nullptr;
  popup.lpszClassName = "SizoramaDemoPopup";
  if (!RegisterClassA(&main) || !RegisterClassA(&popup)) return false;

  State().main = CreateWindowExA(0, "SizoramaDemoMain", "Sizorama demo", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                 kMainX, kMainY, kMainWidth, kMainHeight, nullptr, nullptr, instance, nullptr);
  if (!State().main) return false;
  // Has to be set before a button click is handled, since the dialogs are opened with it.
  State().instance = instance;
  HWND dialogsButton = CreateWindowExA(0, "BUTTON", "&Dialogs", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                       kDialogsButtonX, kDialogsButtonY, kDialogsButtonWidth,
                                       kDialogsButtonHeight, State().main,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDialogsButtonId)), instance,
                                       nullptr);
  if (!dialogsButton) return false;
  // For a WS_POPUP window the parent argument names the owner: the popup stays above the main
  // window and is destroyed with it.
  State().popup = CreateWindowExA(0, "SizoramaDemoPopup", "Sizorama demo popup", WS_POPUP, kPopupX, kPopupY,
                                  kPopupWidth, kPopupHeight, State().main, nullptr, instance, nullptr);
  if (!State().popup) return false;
  // After a successful call the system owns the region, so it is not deleted here. No redraw is
  // asked for because the popup is not shown yet.
  SetWindowRgn(State().popup, CreateEllipticRgn(0, 0, kPopupWidth, kPopupHeight), FALSE);
  ShowWindow(State().main, SW_SHOWNORMAL);
  // Showing the popup without activating it leaves the keyboard with the main window, which
  // handles the keys.
  ShowWindow(State().popup, SW_SHOWNOACTIVATE);
  // Paints at once instead of waiting for the message loop, so the line printed below comes after
  // the first painting.
  UpdateWindow(State().main);
  UpdateWindow(State().popup);
  std::printf("sizorama-demo: windows shown\n");
  // Standard output is usually buffered when it goes to a pipe; without the flush a waiting script
  // might not see the line.
  std::fflush(stdout);
  return true;
}

}  // namespace demo
