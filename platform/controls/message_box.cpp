// MessageBoxA: the layer's own small modal box, built as a dialog: an icon, the text in lines,
// and a row of buttons.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/control_window.h"
#include "platform/controls/dialog_box.h"
#include "platform/controls/dc_scopes.h"

namespace platform::controls {

namespace {

// Layout of the box, in pixels.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
// The box's text font: the message font of the classic look.
constexpr WORD kFontPoints = 8;

struct BoxButton {
  int id;
  const char* text;
};

std::vector<BoxButton> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

LPCSTR IconNameOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

struct Box {
  std::vector<std::string> lines;
  std::vector<BoxButton> buttons;
  UINT type = 0;
  HICON icon = nullptr;
  POINT textOrigin{0, 0};
  POINT iconOrigin{0, 0};
  int lineHeight = 0;
};

void Layout(HWND dialog, Box& box) {
  const WindowDcScope measuring(dialog, FontOrSystem(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0))));
  HDC dc = measuring.dc();
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  box.lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  int widest = 0;
  for (const std::string& line : box.lines) {
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }

  int textLeft = kMargin + (box.icon ? kIconSize + kIconGap : 0);
  int textHeight = static_cast<int>(box.lines.size()) * box.lineHeight;
  int contentHeight = std::max(textHeight, box.icon ? kIconSize : 0);
  int count = static_cast<int>(box.buttons.size());
  int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  int clientWidth = std::max(textLeft + widest + kMargin, buttonsWidth + 2 * kMargin);
  int clientHeight = kMargin + contentHeight + kMargin + kButtonHeight + kMargin;
  box.textOrigin = POINT{textLeft, kMargin + (contentHeight - textHeight) / 2};
  box.iconOrigin = POINT{kMargin, kMargin + (contentHeight - kIconSize) / 2};

  int x = (clientWidth - buttonsWidth) / 2;
  int y = clientHeight - kMargin - kButtonHeight;
  for (const BoxButton& button : box.buttons) {
    MoveWindow(GetDlgItem(dialog, button.id), x, y, kButtonWidth, kButtonHeight, FALSE);
    x += kButtonWidth + kButtonGap;
  }

  RECT window, client;
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  int width = (window.right - window.left - client.right) + clientWidth;
  int height = (window.bottom - window.top - client.bottom) + clientHeight;
  // Centred over the owner, or over the screen without one.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  HWND owner = GetWindow(dialog, GW_OWNER);
  if (owner) GetWindowRect(owner, &area);
  int left = std::max(0, static_cast<int>(area.left + area.right - width) / 2);
  int top = std::max(0, static_cast<int>(area.top + area.bottom - height) / 2);
  SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Paint(HWND dialog, const Box& box) {
  PaintScope scope(dialog, FontOrSystem(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0))));
  HDC dc = scope.dc();
  if (!dc) return;
  if (box.icon) DrawIcon(dc, box.iconOrigin.x, box.iconOrigin.y, box.icon);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  int y = box.textOrigin.y;
  for (const std::string& line : box.lines) {
    TextOutA(dc, box.textOrigin.x, y, line.c_str(), static_cast<int>(line.size()));
    y += box.lineHeight;
  }
}

bool HasButton(const Box& box, int id) {
  return std::any_of(box.buttons.begin(), box.buttons.end(), [id](const BoxButton& b) { return b.id == id; });
}

INT_PTR CALLBACK MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Box* box = reinterpret_cast<Box*>(GetWindowLongA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      box = reinterpret_cast<Box*>(lParam);
      SetWindowLongA(dialog, DWLP_USER, lParam);
      Layout(dialog, *box);
      size_t first = 0;
      if ((box->type & MB_DEFMASK) == MB_DEFBUTTON2) first = 1;
      if ((box->type & MB_DEFMASK) == MB_DEFBUTTON3) first = 2;
      first = std::min(first, box->buttons.size() - 1);
      int defaultId = box->buttons[first].id;
      SendMessageA(dialog, DM_SETDEFID, static_cast<WPARAM>(defaultId), 0);
      SetFocus(GetDlgItem(dialog, defaultId));
      return FALSE;  // the focus is set
    }
    case WM_PAINT:
      if (!box) return FALSE;
      Paint(dialog, *box);
      return TRUE;
    case WM_COMMAND: {
      if (!box || HIWORD(wParam) != BN_CLICKED) return FALSE;
      int id = LOWORD(wParam);
      if (id == IDCANCEL && !HasButton(*box, IDCANCEL)) {
        // Esc and the close box answer the only button of a one-button box; a box of
        // several buttons without Cancel must be answered by one of them.
        if (box->buttons.size() == 1) EndDialog(dialog, box->buttons[0].id);
        return TRUE;
      }
      if (HasButton(*box, id)) EndDialog(dialog, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

}  // namespace platform::controls

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  using namespace platform::controls;
  Box box;
  box.type = type;
  box.lines = LinesOf(text ? text : "");
  box.buttons = ButtonsOf(type);
  if (LPCSTR icon = IconNameOf(type)) box.icon = LoadIconA(nullptr, icon);

  std::vector<platform::DialogItem> items;
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    platform::DialogItem item;
    item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                 (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    item.cx = 50;
    item.cy = 14;
    item.id = box.buttons[i].id;
    item.className = "BUTTON";
    item.text.text = box.buttons[i].text;
    items.push_back(item);
  }
  platform::DialogTemplate dialog;
  dialog.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK;
  dialog.cx = 100;
  dialog.cy = 50;
  dialog.caption = caption ? caption : "Error";
  dialog.hasFont = true;
  dialog.font.pointSize = kFontPoints;
  dialog.font.weight = FW_NORMAL;
  dialog.font.face = "MS Sans Serif";
  dialog.items = items;
  // A box whose owner is gone is still shown, without an owner.
  HWND usableOwner = owner && IsWindow(owner) ? owner : nullptr;
  INT_PTR result = RunModalDialog(nullptr, dialog, usableOwner, MessageBoxProc, reinterpret_cast<LPARAM>(&box));
  return result < 0 ? 0 : static_cast<int>(result);
}
