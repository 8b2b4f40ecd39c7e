#include "framework/button_bar.h"

#include <new>

#include "framework/app_instance.h"
#include "framework/owned_handle.h"

namespace framework {

namespace {

// Shared by all bars, as the window class is registered per process and not per object.
bool classRegistered = false;

}  // namespace

ButtonBar::ButtonBar() {
  windowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  RegisterWindowClass();
}

int ButtonBar::RegisterWindowClass() {
  const WNDCLASSA windowClass =
      ClassOf(kClassName, CS_BYTEALIGNWINDOW, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  return RegisterClassOnce(classRegistered, windowClass);
}

void ButtonBar::ReserveButtons(int buttonCount) {
  capacity = 0;
  count = 0;
  buttons.reset();
  commandIds.reset();
  if (buttonCount > 0) {
    buttons.reset(new (std::nothrow) PushButton[buttonCount]);
    commandIds.reset(new (std::nothrow) int[buttonCount]());
    if (buttons && commandIds) {
      capacity = buttonCount;
    } else {
      buttons.reset();
      commandIds.reset();
    }
  }
  nextX = kFirstButtonX;
}

int ButtonBar::CreateBar(HWND parent, int x, int y, int width, int height) {
  CreateWindowHandle(kClassName, parent, nullptr, "", x, y, width, height);
  if (hwnd == nullptr) return 0;
  barHeight = height;
  ShowWindow(hwnd, visible != 0 ? SW_SHOW : SW_HIDE);
  return 1;
}

int ButtonBar::AddButton(LPCSTR text, int width, int commandId, int disabled) {
  if (count >= capacity) return 0;
  PushButton& button = buttons[count];
  if (button.Create(hwnd, commandId, text, nextX, kButtonMargin, width,
                    barHeight - 2 * kButtonMargin) == 0) {
    return 0;
  }
  if (disabled != 0) EnableWindow(button.hwnd, FALSE);
  commandIds[count] = commandId;
  ++count;
  nextX += width + kButtonGap;
  return 1;
}

int ButtonBar::IndexOf(int commandId) const {
  for (int i = 0; i < count; ++i) {
    if (commandIds[i] == commandId) return i;
  }
  return -1;
}

void ButtonBar::EnableCommand(int commandId, int enable) {
  const int index = IndexOf(commandId);
  if (index >= 0) EnableWindow(buttons[index].hwnd, enable != 0 ? TRUE : FALSE);
}

int ButtonBar::IsCommandEnabled(int commandId) const {
  const int index = IndexOf(commandId);
  return index >= 0 ? IsWindowEnabled(buttons[index].hwnd) : 0;
}

LRESULT ButtonBar::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      if (visible != 0) {
        PaintBorder();
      } else {
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
      }
      return 0;
    case WM_COMMAND:
      OnBarCommand(wParam, lParam);
      return 0;
    case kRelayedMessage:
      SendMessageA(GetParent(hwnd), kRelayedMessage, wParam, lParam);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

void ButtonBar::OnBarCommand(WPARAM wParam, LPARAM lParam) {
  const auto sender = reinterpret_cast<HWND>(lParam);
  const int notifyCode = HIWORD(wParam);
  const int commandId = LOWORD(wParam);
  if (sender != nullptr) {
    // The user data is cast unchecked, so a child of the bar must keep either zero or its
    // Control's address there.
    auto* control = reinterpret_cast<Control*>(GetWindowLongA(sender, GWL_USERDATA));
    if (control != nullptr && control->OnReflectedCommand(notifyCode, commandId) != 0) return;
  }
  // A button click has notification code 0; other codes that the control leaves unhandled stop
  // here.
  if (notifyCode == 0) {
    SendMessageA(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(commandId),
                 reinterpret_cast<LPARAM>(hwnd));
  }
}

void ButtonBar::PaintBorder() {
  RECT client{};
  GetClientRect(hwnd, &client);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);

  {
    // Both pens are deleted here, once the previous pen is back and before the paint ends.
    const OwnedPen frame(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME)));
    HGDIOBJ previous = SelectObject(dc, frame.Get());
    MoveToEx(dc, client.left, client.bottom - 1, nullptr);
    LineTo(dc, client.right, client.bottom - 1);

    const OwnedPen highlight(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
    SelectObject(dc, highlight.Get());
    MoveToEx(dc, client.left, client.top, nullptr);
    LineTo(dc, client.right, client.top);

    SelectObject(dc, previous);
  }
  EndPaint(hwnd, &paint);
}

}  // namespace framework
