#include "framework/about_window.h"

#include <cstring>

#include "framework/owned_handle.h"
#include "framework/text_lines.h"

namespace framework {

namespace {

// The link button: owner-drawn, so that it shows the link text in the link font.
constexpr DWORD kLinkButtonStyle = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;

bool HasLink(LPCSTR caption) { return caption != nullptr && caption[0] != '\0'; }

}  // namespace

void AboutWindow::CreateBox() {
  RECT ownerClient{};
  GetClientRect(owner, &ownerClient);
  windowStyle = WS_POPUP | WS_VISIBLE;
  const int width = widest + 4 * charWidth;
  const int height = (lineCount + (HasLink(caption) ? 10 : 8)) * lineHeight;
  CreateWindowHandle(kClassName, owner, nullptr, "", ownerClient.right / 2, ownerClient.bottom / 2,
                     width, height);
  linkPlaced = 0;
}

void AboutWindow::CreateButtons() {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int width = client.right;
  const int height = client.bottom;
  ovalWidth = width + 1;
  ovalHeight = height + 1;
  HRGN oval = CreateEllipticRgn(0, 0, ovalWidth, ovalHeight);
  SetWindowRgn(hwnd, oval, TRUE);
  SetWindowPos(hwnd, nullptr, 0, 0, ovalWidth, ovalHeight, SWP_NOMOVE);

  BoxButtons[0].Create(hwnd, 0, "&Ok", width / 2 - kButtonWidth / 2, height - 3 * lineHeight,
                       kButtonWidth, kButtonHeight);
  buttonResults[0] = IDOK;
  BoxButtonCount = 1;
}

void AboutWindow::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);

  {
    // The face and its rim, deleted once deselected.
    const OwnedBrush face(CreateSolidBrush(backColor));
    const OwnedPen rim(CreatePen(PS_SOLID, kRimWidth, kRimColor));
    HGDIOBJ previousBrush = SelectObject(dc, face.Get());
    HGDIOBJ previousPen = SelectObject(dc, rim.Get());
    Ellipse(dc, 1, 1, ovalWidth - 2, ovalHeight - 2);
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
  }

  if (icon != nullptr) DrawIcon(dc, ovalWidth / 2 - 16, kIconTop, icon);

  SetTextColor(dc, textColor);
  SetBkColor(dc, backColor);
  int y = 2 * lineHeight + 32;
  ForEachLine(text, [&](const char* line, int length) {
    SIZE extent{};
    GetTextExtentPoint32A(dc, line, length, &extent);
    TextOutA(dc, (ovalWidth - extent.cx) / 2, y, line, length);
    y += lineHeight;
  });

  if (HasLink(caption) && linkPlaced == 0) PlaceLink(dc, y);
  EndPaint(hwnd, &paint);
}

void AboutWindow::PlaceLink(HDC dc, int textBottom) {
  linkFont.logFont.lfUnderline = 1;
  linkFont.color = kLinkColor;
  linkFont.SetFace(dc, kLinkFace, kLinkPoints);
  HGDIOBJ previousFont = linkFont.Select(dc);

  SIZE extent{};
  GetTextExtentPoint32A(dc, caption, static_cast<int>(std::strlen(caption)), &extent);
  SelectObject(dc, previousFont);

  linkRect.left = (ovalWidth - extent.cx) / 2;
  linkRect.right = linkRect.left + extent.cx;
  linkRect.top = textBottom + lineHeight;
  linkRect.bottom = linkRect.top + extent.cy;

  linkButton.windowStyle = kLinkButtonStyle;
  if (linkButton.Create(hwnd, 0, "", linkRect.left, linkRect.top, extent.cx, extent.cy) != 0) {
    // The button covers this part of the face: the face has nothing left to paint under it.
    ValidateRect(hwnd, &linkRect);
  }
  linkPlaced = 1;
}

void AboutWindow::OnDrawItem(WPARAM, LPARAM drawItem) {
  if (linkButton.id == 0) return;
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(drawItem);
  HGDIOBJ previousFont = linkFont.Select(item->hDC);
  SetBkColor(item->hDC, backColor);
  TextOutA(item->hDC, 0, 0, caption, static_cast<int>(std::strlen(caption)));
  SelectObject(item->hDC, previousFont);
}

void AboutWindow::OnOtherCommand(int, HWND control) {
  // Null is refused first because it would otherwise match a link button that has no window.
  if (control == nullptr || control != linkButton.hwnd) return;
  ShellExecuteA(GetParent(hwnd), "open", caption, "", "", SW_SHOWNORMAL);
  SendMessageA(hwnd, WM_COMMAND, static_cast<WPARAM>(LOWORD(BoxButtons[0].id)), 0);
}

}  // namespace framework
