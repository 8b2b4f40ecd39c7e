#include "framework/center_window.h"

#include <algorithm>

namespace framework {

namespace {

// The start of a span of `size` pixels centred in [low, high], kept below `high` - size and at
// least 0.
int CenteredStart(int low, int high, int size) {
  int start = low + (high - low + 1) / 2 - size / 2;
  start = std::min(start, high - size);
  return start <= 0 ? 0 : start;
}

}  // namespace

void CenterWindow(HWND hwnd) {
  RECT reference{};
  HWND owner = GetWindow(hwnd, GW_OWNER);
  if (owner != nullptr) {
    GetWindowRect(owner, &reference);
  } else {
    reference.right = GetSystemMetrics(SM_CXFULLSCREEN);
    reference.bottom = GetSystemMetrics(SM_CYFULLSCREEN);
  }

  RECT own{};
  GetWindowRect(hwnd, &own);
  const int width = own.right - own.left + 1;
  const int height = own.bottom - own.top + 1;

  const int y = CenteredStart(reference.top, reference.bottom, height);
  const int x = CenteredStart(reference.left, reference.right, width);
  MoveWindow(hwnd, x, y, width, height, FALSE);
}

}  // namespace framework
