#include "views/page_painter.h"

namespace views {

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kBlue = 0xFF0000;

}  // namespace

void PaintPage(HWND dialog, const std::vector<survey::PageLine>& lines) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  PaintPageLines(dc, lines);
  EndPaint(dialog, &paint);
}

int PaintPageLines(HDC dc, const std::vector<survey::PageLine>& lines) {
  // The paint context holds the system's default font, not the dialog's, and the page is
  // drawn in it: its line step spaces the rows.
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  const int lineStep = metrics.tmHeight + metrics.tmExternalLeading;
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  for (const survey::PageLine& line : lines) {
    SetTextColor(dc, line.colour == survey::LineColour::Blue ? kBlue : kBlack);
    TextOutA(dc, line.x, survey::LineTop(line, lineStep), line.text.data(),
             static_cast<int>(line.text.size()));
  }
  return lineStep;
}

}  // namespace views
