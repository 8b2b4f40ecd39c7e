#include "framework/work_window.h"

#include <cstring>

#include "framework/app_instance.h"
#include "framework/owned_handle.h"

namespace framework {

namespace {

bool classRegistered = false;

// A popup without caption, with a dialog frame, visible as soon as it exists.
constexpr DWORD kWorkStyle = WS_POPUP | WS_VISIBLE | WS_DLGFRAME;
constexpr DWORD kCancelStyle = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON;
// Width of the Cancel button in average characters.
constexpr int kCancelChars = 10;
// Margin between the window's sides and the frame, in average characters.
constexpr int kSideChars = 3;

}  // namespace

// In a constructor the virtual call resolves to this class's own version, so the window class is
// registered before Show can need it.
WorkWindow::WorkWindow() { RegisterWindowClass(); }

int WorkWindow::RegisterWindowClass() {
  WNDCLASSA windowClass = ClassOf(kClassName, CS_BYTEALIGNWINDOW | CS_GLOBALCLASS, nullptr);
  // A class for every instance, and no cursor of its own: the pointer keeps the one it has.
  windowClass.hInstance = nullptr;
  windowClass.hCursor = nullptr;
  return RegisterClassOnce(classRegistered, windowClass);
}

void WorkWindow::SetColors(COLORREF foreground, COLORREF background) {
  textColor = foreground;
  backColor = background;
}

void WorkWindow::SetCancelHandler(void* target, CancelAction action) {
  cancelTarget = target;
  cancelAction = action;
}

int WorkWindow::Show(HWND ownerWindow, LPCSTR message, int isModal) {
  modal = isModal;
  owner = ownerWindow;
  text = message != nullptr ? message : "";

  RECT ownerRect{};
  GetWindowRect(ownerWindow, &ownerRect);

  TEXTMETRICA metrics{};
  {
    const OwnedInfoContext display(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
    if (!display || !GetTextMetricsA(display.Get(), &metrics)) return 0;
  }
  charWidth = metrics.tmAveCharWidth;
  lineHeight = metrics.tmHeight + metrics.tmExternalLeading;

  const int width = (static_cast<int>(std::strlen(text)) + kExtraChars) * charWidth;
  const int height = (cancelTarget != nullptr ? kCancelLines : kPlainLines) * lineHeight;
  windowStyle = kWorkStyle;
  extendedStyle = WS_EX_DLGMODALFRAME;
  const int x = ownerRect.left + (ownerRect.right - ownerRect.left) / 2 - width / 2;
  const int y = ownerRect.top + (ownerRect.bottom - ownerRect.top) / 2 - height / 2;

  CreateWindowHandle(kClassName, ownerWindow, nullptr, nullptr, x, y, width, height);
  if (hwnd != nullptr) {
    if (isModal != 0) EnableWindow(ownerWindow, FALSE);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
  }
  return 1;
}

LRESULT WorkWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnWorkCreate();
      return 0;
    case WM_SIZE:
      OnWorkSize(lParam);
      return 0;
    case WM_PAINT:
      OnWorkPaint();
      return 0;
    case WM_COMMAND:
      // The notification code is not examined: the button is created without BS_NOTIFY, so it
      // reports clicks but no focus changes.
      if (cancelButton != nullptr && reinterpret_cast<HWND>(lParam) == cancelButton &&
          cancelAction != nullptr) {
        cancelAction(cancelTarget);
      }
      return 0;
    case WM_CLOSE:
      // Alt+F4 or a window manager's close must not end the progress window in the middle of
      // the work it announces: the work ends it.
      return 0;
    case WM_DESTROY:
      // The owner must be enabled while the popup still exists; otherwise Windows would pass
      // activation to some other window.
      if (modal != 0) EnableWindow(owner, TRUE);
      BringWindowToTop(owner);
      cancelButton = nullptr;
      return 0;
    case WM_NCDESTROY:
      // Destroyed some other way than by Destroy: the next Show makes a new window.
      hwnd = nullptr;
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

void WorkWindow::OnWorkCreate() {
  cancelButton = nullptr;
  if (cancelTarget == nullptr) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  const int width = kCancelChars * charWidth;
  const int height = lineHeight + lineHeight / 2;
  cancelButton = CreateWindowExA(0, "BUTTON", "&Cancel", kCancelStyle, client.right / 2 - width / 2,
                                 kPlainLines * lineHeight, width, height, hwnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDCANCEL)),
                                 AppInstance, nullptr);
  if (cancelButton != nullptr) {
    SendMessageA(cancelButton, WM_SETFONT,
                 reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  }
}

void WorkWindow::OnWorkSize(LPARAM lParam) {
  const int width = LOWORD(static_cast<uintptr_t>(lParam));
  const int height = HIWORD(static_cast<uintptr_t>(lParam));
  textRect.left = kSideChars * charWidth;
  textRect.right = width - kSideChars * charWidth;
  textRect.top = lineHeight;
  textRect.bottom = cancelTarget != nullptr ? 4 * lineHeight : height - lineHeight;
}

void WorkWindow::OnWorkPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);

  // The brush lives for this one fill.
  FillRect(dc, &paint.rcPaint, OwnedBrush(CreateSolidBrush(backColor)).Get());
  SetBkColor(dc, backColor);

  HGDIOBJ previousPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, textRect.left, textRect.bottom, nullptr);
  LineTo(dc, textRect.left, textRect.top);
  LineTo(dc, textRect.right, textRect.top);
  SelectObject(dc, GetStockObject(WHITE_PEN));
  LineTo(dc, textRect.right, textRect.bottom);
  LineTo(dc, textRect.left, textRect.bottom);
  SelectObject(dc, previousPen);

  SetTextColor(dc, textColor);
  DrawTextA(dc, text, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  EndPaint(hwnd, &paint);
}

}  // namespace framework
