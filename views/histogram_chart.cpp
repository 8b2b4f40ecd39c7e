#include "views/histogram_chart.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdio>
#include <cstring>

#include "framework/owned_handle.h"

namespace views {

char ChartTitle[] = "AMOUNT OF FILES BY SIZE - Drive x:";
static_assert(sizeof(ChartTitle) == 35 && kChartTitleLetter < sizeof(ChartTitle) - 1);

namespace {

constexpr int kGridLines = 10;    // grid lines above the baseline; the tenth is the plot's top row
constexpr int kTickCount = 8;     // tick intervals along the x axis
constexpr int kTickReach = 4;     // a tick runs this many rows below and above the baseline
constexpr int kKilobytesPerTickAtOneColumnPerBin = 128;  // 64 columns of 2 KB bins
constexpr int kLabelGap = 3;      // pixels between a count label and the y axis

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;

// Room for a signed 32-bit number in decimal, a "k" and the terminator.
constexpr int kNumberTextSize = 16;

int ColumnsPerBin(const HistogramChart& chart) {
  assert(chart.binsShown > 0 && chart.binsShown <= chart.plotWidth &&
         chart.plotWidth % chart.binsShown == 0);
  return chart.plotWidth / chart.binsShown;
}

void DrawLine(HDC dc, int fromX, int fromY, int toX, int toY) {
  MoveToEx(dc, fromX, fromY, nullptr);
  LineTo(dc, toX, toY);
}

void DrawCaptions(const HistogramChart& chart, HDC dc) {
  if (chart.title != nullptr) {
    TextOutA(dc, chart.titleX, chart.titleY, chart.title, static_cast<int>(std::strlen(chart.title)));
  }
  if (chart.xCaption != nullptr) {
    TextOutA(dc, chart.xCaptionX, chart.xCaptionY, chart.xCaption,
             static_cast<int>(std::strlen(chart.xCaption)));
  }
  if (chart.yCaption != nullptr) {
    // One character per line; a space takes its line like a letter.
    for (int k = 0; chart.yCaption[k] != '\0'; ++k) {
      TextOutA(dc, chart.yCaptionX, chart.yCaptionY + k * chart.lineHeight, chart.yCaption + k, 1);
    }
  }
}

void DrawAxes(const HistogramChart& chart, HDC dc) {
  // The y axis is the column left of the plot; the x axis the row below the baseline, one
  // pixel past the last column, where the last tick stands.
  MoveToEx(dc, chart.plotLeft - 1, chart.baseline - chart.plotHeight, nullptr);
  LineTo(dc, chart.plotLeft - 1, chart.baseline + 1);
  LineTo(dc, chart.plotLeft + chart.plotWidth + 1, chart.baseline + 1);
}

// The ten dotted grid lines above the baseline; the tenth lies on the plot's top row.
void DrawGrid(const HistogramChart& chart, HDC dc) {
  for (int i = 1; i <= kGridLines; ++i) {
    const int y = chart.baseline - (i * chart.plotHeight) / kGridLines;
    DrawLine(dc, chart.plotLeft, y, chart.plotLeft + chart.plotWidth, y);
  }
}

void DrawBars(const HistogramChart& chart, HDC dc) {
  const double countsPerRow = static_cast<double>(chart.axisTop) / chart.plotHeight;
  const int columnsPerBin = ColumnsPerBin(chart);
  for (int i = 0; i < chart.plotWidth; ++i) {
    const int bin = i / columnsPerBin;
    assert(bin < chart.binCount);
    const double height = static_cast<double>(chart.bins[bin]) / countsPerRow;
    // The height counts in whole rows: one of 344.5 rows starts at row 0. A bar whose whole rows
    // reach above the window starts at row 1. The comparison stays in floating point so that a
    // count far above the axis never overflows the conversion to int.
    int top = 1;
    if (height < chart.baseline + 1.0) {
      top = chart.baseline - static_cast<int>(height);
    }
    DrawLine(dc, chart.plotLeft + i, top, chart.plotLeft + i, chart.baseline + 1);
  }
}

// The first column right of the y caption: the widest of its letters as drawn; no caption
// keeps nothing clear.
int CaptionRight(const HistogramChart& chart, HDC dc) {
  if (chart.yCaption == nullptr) {
    return INT_MIN;
  }
  int widest = 0;
  for (int k = 0; chart.yCaption[k] != '\0'; ++k) {
    SIZE extent{};
    GetTextExtentPoint32A(dc, chart.yCaption + k, 1, &extent);
    widest = std::max(widest, static_cast<int>(extent.cx));
  }
  return chart.yCaptionX + widest;
}

// A count of at least 1,000 in the fewest characters: "7.3k", "130k", "1.0M", "2.1G", rounded
// to the nearest; a value that would round to 1000 of one unit takes the next ("1.0M").
int ShortCount(int32_t value, char* text, size_t size) {
  if (value < 1000) {
    return std::snprintf(text, size, "%d", value);
  }
  constexpr char kUnits[] = {'k', 'M', 'G'};
  int64_t unit = 1000;
  for (size_t i = 0;; ++i, unit *= 1000) {
    const bool last = i + 1 == sizeof kUnits;
    const int64_t tenths = (int64_t{value} * 10 + unit / 2) / unit;
    if (tenths < 100) {
      return std::snprintf(text, size, "%d.%d%c", static_cast<int>(tenths / 10),
                           static_cast<int>(tenths % 10), kUnits[i]);
    }
    const int64_t whole = (int64_t{value} + unit / 2) / unit;
    if (whole < 1000 || last) {
      return std::snprintf(text, size, "%d%c", static_cast<int>(whole), kUnits[i]);
    }
  }
}

// Labels are drawn transparently, so no label's background can cover the caption; a label whose
// decimal text would reach into the caption's column is written in the short form instead.
void DrawCountLabels(const HistogramChart& chart, HDC dc) {
  const int countStep = (chart.axisTop - chart.axisBottom) / kGridLines;
  const int rowStep = chart.plotHeight / kGridLines;
  const int captionRight = CaptionRight(chart, dc);
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  char text[kNumberTextSize];
  for (int k = 0; k <= kGridLines; ++k) {
    const int32_t value = chart.axisBottom + k * countStep;
    int length = std::snprintf(text, sizeof text, "%d", value);
    RECT box;
    box.left = 0;
    box.right = chart.plotLeft - kLabelGap;
    box.top = chart.baseline - chart.lineHeight / 2 - k * rowStep + 1;
    box.bottom = box.top + chart.lineHeight;
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, length, &extent);
    if (box.right - extent.cx < captionRight) {
      length = ShortCount(value, text, sizeof text);
    }
    DrawTextA(dc, text, length, &box, DT_SINGLELINE | DT_RIGHT);
  }
  SetBkMode(dc, previousMode);
}

}  // namespace

bool InitChart(HistogramChart& chart, int binCount, HWND window, HFONT font) {
  assert(binCount > 0);
  auto* counts = static_cast<int32_t*>(
      GlobalAlloc(GMEM_ZEROINIT, static_cast<SIZE_T>(binCount) * sizeof(int32_t)));
  if (counts == nullptr) {
    return false;
  }
  chart.bins = counts;
  chart.binCount = binCount;
  HDC dc = GetDC(window);
  chart.font = font;
  SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  ReleaseDC(window, dc);
  chart.charWidth = metrics.tmAveCharWidth;
  chart.lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  return true;
}

void PaintChart(const HistogramChart& chart, HDC dc) {
  HGDIOBJ previousFont = SelectObject(dc, chart.font);
  DrawCaptions(chart, dc);

  DrawAxes(chart, dc);  // with the context's own pen
  framework::OwnedPen dottedPen(CreatePen(PS_DOT, 1, kBlack));
  HGDIOBJ previousPen = SelectObject(dc, dottedPen.Get());
  DrawGrid(chart, dc);
  DrawXAxis(chart, dc);  // dotted ticks, like the grid

  framework::OwnedPen redPen;
  if (chart.hasData != 0 && chart.axisTop != chart.axisBottom && chart.bins != nullptr) {
    redPen.Reset(CreatePen(PS_SOLID, 1, kRed));
    SelectObject(dc, redPen.Get());
    dottedPen.Reset();  // replaced by the red pen
    DrawBars(chart, dc);
  }
  if (chart.hasData != 0 && chart.axisTop > chart.axisBottom) {
    DrawCountLabels(chart, dc);
  }

  SelectObject(dc, previousPen);
  dottedPen.Reset();
  redPen.Reset();
  SelectObject(dc, previousFont);
}

void DrawXAxis(const HistogramChart& chart, HDC dc) {
  const int step = kKilobytesPerTickAtOneColumnPerBin / ColumnsPerBin(chart);
  const int spacing = chart.plotWidth / kTickCount;
  const int labelTop = chart.baseline + chart.lineHeight / 2 + 1;
  char text[kNumberTextSize];
  for (int k = 0; chart.plotLeft + k * spacing <= chart.plotLeft + chart.plotWidth; ++k) {
    const int x = chart.plotLeft + k * spacing;
    DrawLine(dc, x, chart.baseline + kTickReach, x, chart.baseline - kTickReach);
    const int length = std::snprintf(text, sizeof text, "%dk", k * step);
    RECT box;
    box.left = x - (length * chart.charWidth) / 2;
    box.right = box.left + length * chart.charWidth;
    box.top = labelTop;
    box.bottom = labelTop + chart.lineHeight;
    DrawTextA(dc, text, length, &box, DT_SINGLELINE | DT_CENTER);
  }
}

void FreeChart(HistogramChart& chart) {
  if (chart.bins != nullptr) {
    GlobalFree(chart.bins);
    chart.bins = nullptr;
  }
}

}  // namespace views
