#include "framework/msg_window.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/app_instance.h"
#include "framework/center_window.h"
#include "framework/owned_handle.h"
#include "framework/pump_pending.h"
#include "framework/text_lines.h"

namespace framework {

PushButton BoxButtons[kMaxBoxButtons];
int BoxButtonCount = 0;
int FocusedButton = 0;
WNDPROC ButtonClassProc = nullptr;

namespace {

bool classRegistered = false;

// Bits of the style word.
constexpr UINT kButtonSetBits = 0x00F;
constexpr UINT kIconBits = 0x0F0;
constexpr UINT kDefaultButtonBits = 0xF00;

// Minimum text widths of the two- and three-button sets, in line heights.
constexpr int kTwoButtonMinLines = 10;
constexpr int kThreeButtonMinLines = 13;

// The point a press in the client area hands to the caption drag.
constexpr LPARAM kDragStartPoint = 0x00050005;

// The system icon that the icon bits of `style` name, or null.
LPCSTR SystemIconOf(UINT style) {
  switch (style & kIconBits) {
    case MB_ICONHAND:
      return IDI_HAND;
    case MB_ICONQUESTION:
      return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
      return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
      return IDI_ASTERISK;
    default:
      return nullptr;
  }
}

// Imitates a click: the high word of wParam is 0, as for BN_CLICKED, so OnCommand accepts it and
// finds the button by its id.
void SendChoice(HWND button, int index) {
  SendMessageA(GetParent(button), WM_COMMAND, static_cast<WPARAM>(LOWORD(BoxButtons[index].id)), 0);
}

void FocusEntry(int index) {
  FocusedButton = index;
  SetFocus(BoxButtons[index].hwnd);
}

}  // namespace

// During construction the virtual call resolves to this class's own RegisterWindowClass, even when
// a derived box is being built.
MsgWindow::MsgWindow() { RegisterWindowClass(); }

int MsgWindow::RegisterWindowClass() {
  if (classRegistered) return 0;
  WNDCLASSA windowClass = ClassOf(kClassName, CS_VREDRAW | CS_HREDRAW, nullptr);
  AdjustClass(windowClass);
  return RegisterClassOnce(classRegistered, windowClass);
}

UINT MsgWindow::ButtonSetOf(UINT style) {
  const UINT set = style & kButtonSetBits;
  switch (set) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_YESNO:
      return set;
    default:
      return MB_OK;
  }
}

void MsgWindow::ReleaseText() {
  if (text != nullptr && text != kOutOfMemoryText) delete[] text;
  text = nullptr;
}

void MsgWindow::CopyText(LPCSTR source) {
  ReleaseText();
  const size_t length = std::strlen(source);
  text = new (std::nothrow) char[length + 2];
  if (text != nullptr) {
    std::memcpy(text, source, length + 1);
  } else {
    text = const_cast<char*>(kOutOfMemoryText);
  }
}

int MsgWindow::MinimumTextWidth() const {
  switch (ButtonSetOf(style)) {
    case MB_OKCANCEL:
    case MB_YESNO:
      return kTwoButtonMinLines * lineHeight;
    case MB_YESNOCANCEL:
      return kThreeButtonMinLines * lineHeight;
    default:
      return 0;
  }
}

void MsgWindow::MeasureText(HDC display, LPCSTR source, bool withIcon) {
  lineCount = 0;
  widest = 0;
  ForEachLine(source, [&](const char* line, int length) {
    SIZE extent{};
    GetTextExtentPoint32A(display, line, length, &extent);
    widest = std::max(widest, static_cast<int>(extent.cx));
    ++lineCount;
  });

  int width = 0;
  if (withIcon) {
    textRect.left = kIconMargin;
    width = widest + 4 * charWidth + kIconMargin;
  } else {
    // Without an icon the caption may widen the box too.
    SIZE extent{};
    GetTextExtentPoint32A(display, caption, static_cast<int>(std::strlen(caption)), &extent);
    widest = std::max(widest, static_cast<int>(extent.cx));
    textRect.left = kPlainMargin;
    width = widest + 4 * charWidth + kPlainMargin;
  }
  textRect.right = std::max(width, MinimumTextWidth());
}

int MsgWindow::Run(HWND ownerWindow, LPCSTR message, LPCSTR title, UINT boxStyle, LPCSTR iconResource,
                   COLORREF foreground, COLORREF background, COLORREF shadowColor) {
  if (message == nullptr) message = "";
  owner = ownerWindow;
  style = boxStyle;
  textColor = foreground;
  backColor = background;
  running = 1;
  result = 0;
  bevel.highlight = RGB(255, 255, 255);
  bevel.shadow = shadowColor;
  CopyText(message);
  caption = title != nullptr ? title : "";

  OwnedInfoContext display(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
  TEXTMETRICA metrics{};
  if (!display || !GetTextMetricsA(display.Get(), &metrics)) {
    ReleaseText();
    running = 0;
    return 0;
  }
  charWidth = metrics.tmMaxCharWidth;
  lineHeight = metrics.tmHeight + metrics.tmExternalLeading;

  HINSTANCE iconInstance = nullptr;
  LPCSTR iconName = SystemIconOf(boxStyle);
  if (iconName == nullptr) {
    iconName = iconResource;
    iconInstance = AppInstance;
  }
  // The caller's message is measured, even when the fallback message is shown instead.
  MeasureText(display.Get(), message, iconName != nullptr);
  display.Reset();  // before the box is made

  CreateBox();
  AfterCreate();
  this->icon = iconName != nullptr ? LoadIconA(iconInstance, iconName) : nullptr;

  if (hwnd == nullptr) {
    // Nothing to wait for: no button can end a box that does not exist.
    ReleaseText();
    running = 0;
    return 0;
  }
  EnableWindow(ownerWindow, FALSE);
  WaitForEnd();
  return result;
}

void MsgWindow::WaitForEnd() {
  while (running != 0) {
    if (PumpPending() != 0) return;  // the quit message stays queued for the main loop
    // The messages just served may have ended the box. Waiting once more could then block with no
    // message left to wake the thread.
    if (running == 0) return;
    WaitMessage();
  }
}

void MsgWindow::CreateBox() {
  textRect.top = lineHeight;
  textRect.bottom = (lineCount + 1) * lineHeight + 8;
  const int width = textRect.right + 16;
  const int height = (lineCount + 6) * lineHeight;
  windowStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION;

  RECT ownerClient{};
  GetClientRect(owner, &ownerClient);
  const int x = ownerClient.right / 2 - width / 2;
  const int y = ownerClient.bottom / 2 - height / 2;
  CreateWindowHandle(kClassName, owner, nullptr, caption, x, y, width, height);
}

void MsgWindow::AfterCreate() {}

int MsgWindow::OnCreate() {
  CreateButtons();
  switch (style & kDefaultButtonBits) {
    case MB_DEFBUTTON2:
      FocusedButton = 1;
      break;
    case MB_DEFBUTTON3:
      FocusedButton = 2;
      break;
    default:
      FocusedButton = 0;
      break;
  }
  // A default button that the set lacks falls back to the first one.
  if (FocusedButton >= BoxButtonCount) FocusedButton = 0;
  SetFocus(BoxButtons[FocusedButton].hwnd);

  ButtonClassProc = reinterpret_cast<WNDPROC>(GetWindowLongA(BoxButtons[0].hwnd, GWL_WNDPROC));
  for (int i = 0; i < BoxButtonCount; ++i) {
    SetWindowLongA(BoxButtons[i].hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonKeyProc));
  }
  CenterWindow(hwnd);
  return 1;
}

void MsgWindow::CreateButtons() {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int c = client.right / 2;
  const int y = client.bottom - 2 * lineHeight;
  auto make = [&](int index, LPCSTR label, int x, int resultId) {
    BoxButtons[index].Create(hwnd, 0, label, x, y, kButtonWidth, kButtonHeight);
    buttonResults[index] = resultId;
  };
  switch (ButtonSetOf(style)) {
    case MB_OKCANCEL:
      make(0, "&Ok", c - 70, IDOK);
      make(1, "&Cancel", c + 10, IDCANCEL);
      BoxButtonCount = 2;
      break;
    case MB_YESNO:
      make(0, "&Yes", c - 70, IDYES);
      make(1, "&No", c + 10, IDNO);
      BoxButtonCount = 2;
      break;
    case MB_YESNOCANCEL:
      make(0, "&Yes", c - 100, IDYES);
      make(1, "&No", c - 30, IDNO);
      make(2, "&Cancel", c + 40, IDCANCEL);
      BoxButtonCount = 3;
      break;
    default:
      make(0, "&Ok", c - 30, IDOK);
      BoxButtonCount = 1;
      break;
  }
}

void MsgWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != 0) return;
  const int controlId = LOWORD(wParam);
  bool matched = false;
  for (int i = 0; i < kMaxBoxButtons && !matched; ++i) {
    if (controlId == BoxButtons[i].id) {
      result = buttonResults[i];
      matched = true;
    }
  }
  if (!matched) OnOtherCommand(controlId, reinterpret_cast<HWND>(lParam));
  if (result != 0) {
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    running = 0;
  }
}

void MsgWindow::OnOtherCommand(int, HWND) {}

void MsgWindow::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);

  // The brush lives for this one fill.
  FillRect(dc, &paint.rcPaint, OwnedBrush(CreateSolidBrush(backColor)).Get());

  if (icon != nullptr) {
    DrawIcon(dc, 16, textRect.top + (textRect.bottom - textRect.top) / 2 - 16, icon);
    bevel.FitToRect(textRect);
    bevel.Draw(dc);
  }

  SetTextColor(dc, textColor);
  SetBkColor(dc, backColor);
  int y = textRect.top + 3;
  ForEachLine(text, [&](const char* line, int length) {
    SIZE extent{};
    GetTextExtentPoint32A(dc, line, length, &extent);
    TextOutA(dc, textRect.left + (textRect.right - textRect.left - extent.cx) / 2, y, line, length);
    y += lineHeight;
  });
  EndPaint(hwnd, &paint);
}

// Keys are handled in the buttons' procedure, so focus given to the box itself is handed to the
// last focused button.
void MsgWindow::OnSetFocus() { SetFocus(BoxButtons[FocusedButton].hwnd); }

void MsgWindow::OnLButtonDown(WPARAM, LPARAM) {
  SendMessageA(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, kDragStartPoint);
}

void MsgWindow::OnClose() {
  // Enabled before the box goes, because Windows does not activate a disabled window and would
  // pick some other one.
  EnableWindow(owner, TRUE);
  Destroy();
  ReleaseText();
  // A close that no button caused ends the wait too, with result 0.
  running = 0;
}

LRESULT CALLBACK ButtonKeyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Brings FocusedButton up to date on each message, since the focus can also move by a mouse
  // click, without FocusEntry.
  const HWND focus = GetFocus();
  for (int i = 0; i < BoxButtonCount; ++i) {
    if (BoxButtons[i].hwnd == focus) {
      FocusedButton = i;
      break;
    }
  }
  const int current = FocusedButton;

  if (message == WM_KEYDOWN && BoxButtonCount > 0) {
    switch (wParam) {
      case VK_TAB:
      case VK_RIGHT:
        // With three buttons, index 2 moves to 3 % 3 = 0.
        FocusEntry((current + 1) % BoxButtonCount);
        break;
      case VK_LEFT:
        FocusEntry(current == 0 ? BoxButtonCount - 1 : current - 1);
        break;
      case VK_RETURN:
        SendChoice(window, current);
        break;
      default:
        for (int i = 0; i < BoxButtonCount; ++i) {
          // The virtual-key code of a letter equals its uppercase ASCII code, so "&Yes" matches
          // the Y key with or without Shift, while a lowercase mnemonic would not match its
          // letter.
          if (BoxButtons[i].mnemonic != 0 &&
              static_cast<BYTE>(BoxButtons[i].mnemonic) == LOBYTE(wParam)) {
            SendChoice(window, i);
            break;
          }
        }
        break;
    }
  }
  return CallWindowProcA(ButtonClassProc, window, message, wParam, lParam);
}

}  // namespace framework
