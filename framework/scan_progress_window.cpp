#include "framework/scan_progress_window.h"

#include <algorithm>

#include "framework/app_instance.h"

namespace framework {

namespace {

constexpr DWORD kDetailStyle = WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX;
// Margin between the window's sides and the detail line, in average characters (as the frame's).
constexpr int kSideChars = 3;

}  // namespace

LRESULT ScanProgressWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnProgressCreate(wParam, lParam);
    case WM_SIZE: {
      const LRESULT result = WorkWindow::WndProc(message, wParam, lParam);
      // The frame and its line keep the work window's place: one line under the top, three lines
      // high; the detail line sits under the frame.
      textRect.bottom = (kPlainLines - 1) * lineHeight;
      if (detailLine_ != nullptr) {
        const int width = LOWORD(static_cast<uintptr_t>(lParam));
        MoveWindow(detailLine_, kSideChars * charWidth, textRect.bottom + lineHeight / 4,
                   width - 2 * kSideChars * charWidth, lineHeight, FALSE);
      }
      return result;
    }
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) == detailLine_ && detailBrush_) {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, textColor);
        SetBkColor(dc, backColor);
        return reinterpret_cast<LRESULT>(detailBrush_.Get());
      }
      return WorkWindow::WndProc(message, wParam, lParam);
    case WM_DESTROY: {
      const LRESULT result = WorkWindow::WndProc(message, wParam, lParam);
      detailLine_ = nullptr;
      detailBrush_.Reset();
      return result;
    }
    default:
      return WorkWindow::WndProc(message, wParam, lParam);
  }
}

LRESULT ScanProgressWindow::OnProgressCreate(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = WorkWindow::WndProc(WM_CREATE, wParam, lParam);
  // One line more than the work window, and room for the detail, still centred over the owner.
  RECT window{};
  GetWindowRect(hwnd, &window);
  RECT ownerRect{};
  GetWindowRect(owner, &ownerRect);
  const int width = std::max<int>(window.right - window.left, (kDetailChars + kExtraChars) * charWidth);
  const int height = (window.bottom - window.top) + lineHeight;
  const int x = ownerRect.left + (ownerRect.right - ownerRect.left) / 2 - width / 2;
  const int y = ownerRect.top + (ownerRect.bottom - ownerRect.top) / 2 - height / 2;
  SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);

  detailBrush_.Reset(CreateSolidBrush(backColor));
  detailLine_ = CreateWindowExA(0, "STATIC", detail_.c_str(), kDetailStyle, 0, 0, 0, 0, hwnd,
                                nullptr, AppInstance, nullptr);
  return result;
}

void ScanProgressWindow::SetDetail(std::string_view detail) {
  if (detail == detail_) return;
  detail_.assign(detail);
  if (detailLine_ != nullptr) SetWindowTextA(detailLine_, detail_.c_str());
}

}  // namespace framework
