#include "framework/bevel_frame.h"

#include "framework/owned_handle.h"

namespace framework {

BevelFrame::BevelFrame()
    : highlight(GetSysColor(COLOR_BTNHIGHLIGHT)), shadow(GetSysColor(COLOR_BTNSHADOW)) {}

void BevelFrame::FitToRect(const RECT& rect) {
  x = rect.left;
  y = rect.top;
  // Both edges count: left 10 and right 19 give width 10, from which Draw gets 19 back.
  width = rect.right - rect.left + 1;
  height = rect.bottom - rect.top + 1;
}

int BevelFrame::Draw(HDC dc) const {
  if (width == kNoFrame) return -1;
  const int right = x + width - 1;
  const int bottom = y + height - 1;

  const OwnedPen shadowPen(CreatePen(PS_SOLID, 1, shadow));
  HGDIOBJ previous = SelectObject(dc, shadowPen.Get());
  MoveToEx(dc, x, bottom, nullptr);
  LineTo(dc, x, y);
  LineTo(dc, right, y);

  const OwnedPen highlightPen(CreatePen(PS_SOLID, 1, highlight));
  SelectObject(dc, highlightPen.Get());
  LineTo(dc, right, bottom);
  LineTo(dc, x, bottom);

  SelectObject(dc, previous);
  return 0;
}

}  // namespace framework
