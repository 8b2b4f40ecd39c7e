#include "framework/status_bar.h"

#include <new>

namespace framework {

namespace {

// The part edge that tells the status window to run a part to its right edge; every part has it
// until the parent's first WM_SIZE computes the real edges.
constexpr int kEdgeToRight = -1;

}  // namespace

int StatusBar::ReserveParts(int count) {
  partCount = 0;
  partCapacity = 0;
  if (count <= 0) return 0;
  partStyles.reset(new (std::nothrow) DWORD[count]());
  partWidths.reset(new (std::nothrow) int[count]());
  partEdges.reset(new (std::nothrow) int[count]());
  if (!partStyles || !partWidths || !partEdges) {
    partStyles.reset();
    partWidths.reset();
    partEdges.reset();
    return 0;
  }
  for (int i = 0; i < count; ++i) partEdges[i] = kEdgeToRight;
  partCapacity = count;
  return 1;
}

void StatusBar::AddPart(int width, int style) {
  if (partCount >= partCapacity) return;
  partWidths[partCount] = width;
  partStyles[partCount] = static_cast<DWORD>(style);
  ++partCount;
}

int StatusBar::CreateStatus(HWND parentWindow) {
  parent = parentWindow;
  AllocateId();
  hwnd =
      CreateStatusWindowA(static_cast<LONG>(kStatusStyle), nullptr, parentWindow, static_cast<UINT>(id));
  if (hwnd == nullptr) return 0;
  if (partCapacity > 0) {
    SendMessageA(hwnd, SB_SETPARTS, static_cast<WPARAM>(partCapacity),
                 reinterpret_cast<LPARAM>(partEdges.get()));
  }
  for (int i = 0; i < partCapacity; ++i) {
    SendMessageA(hwnd, SB_SETTEXT, static_cast<WPARAM>(i) | partStyles[i], 0);
  }
  return 1;
}

void StatusBar::OnParentSize(WPARAM wParam, LPARAM lParam) {
  // Comes first so that the bar has its new width when it is measured below.
  SendMessageA(hwnd, WM_SIZE, wParam, lParam);
  if (partCapacity == 0) return;

  RECT bounds{};
  GetWindowRect(hwnd, &bounds);

  auto font = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
  if (font == nullptr) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  HDC dc = GetDC(parent);
  // The metrics are those of the font selected into the context, so the bar's own font goes in
  // while they are read.
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(parent, dc);
  const int averageWidth = metrics.tmAveCharWidth;

  const int last = partCapacity - 1;
  // With a width of 600, an average of 6 and three parts, the last edge is 600 - 18 = 582. A last
  // part 15 wide puts the edge before it at 582 - 90 = 492. partWidths[0] is not used: the first
  // part takes what remains.
  partEdges[last] = (bounds.right - bounds.left) - partCapacity * averageWidth;
  for (int i = last; i >= 1; --i) partEdges[i - 1] = partEdges[i] - partWidths[i] * averageWidth;
  SendMessageA(hwnd, SB_SETPARTS, static_cast<WPARAM>(partCapacity),
               reinterpret_cast<LPARAM>(partEdges.get()));
}

int StatusBar::VisibleHeight() const {
  if (!IsWindowVisible(hwnd)) return 0;
  RECT bounds{};
  GetWindowRect(hwnd, &bounds);
  return bounds.bottom - bounds.top;
}

void StatusBar::SetPartText(int index, LPCSTR text) {
  if (index < 0 || index >= partCapacity) return;
  SendMessageA(hwnd, SB_SETTEXT, static_cast<WPARAM>(index) | partStyles[index],
               reinterpret_cast<LPARAM>(text));
}

}  // namespace framework
