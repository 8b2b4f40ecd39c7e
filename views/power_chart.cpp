#include "views/power_chart.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/owned_handle.h"

namespace views {

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr int kLegendBox = 8;
// Labels under the classes of 1 byte, 1 KiB, 1 MiB, 1 GiB and 1 TiB.
struct AxisLabel {
  int sizeClass;
  const char* text;
};
// Class k starts at 2^(k-1) bytes, so 1K, which is 2^10, stands at class 11.
constexpr AxisLabel kLabels[] = {{0, "0"}, {1, "1"}, {11, "1K"}, {21, "1M"}, {31, "1G"}, {41, "1T"}};

void Text(HDC dc, int x, int y, const char* text) {
  TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  if (right <= left || bottom <= top) return;
  const RECT box{left, top, right, bottom};
  FillRect(dc, &box, framework::OwnedBrush(CreateSolidBrush(colour)).Get());
}

}  // namespace

PowerChartGeometry MeasurePowerChart(const RECT& area, int lineStep) {
  PowerChartGeometry geometry;
  // Rounding down to an even width gives both bars equal halves: an area 476 wide leaves 472, 472
  // / 42 is 11, and the class gets 10. The minimum of 2 keeps each bar a pixel wide, even if the
  // area is then too narrow for all classes.
  geometry.classWidth = std::max(2, (area.right - area.left - 4) / kPowerChartShownClasses / 2 * 2);
  geometry.plotLeft = area.left + 2;
  geometry.baseline = area.bottom - lineStep - 2;
  // One line step plus margins is kept above the plot for the legend, as one is kept below the
  // baseline for the labels.
  geometry.plotHeight = std::max(0, geometry.baseline - (area.top + lineStep + 4));
  return geometry;
}

void PaintPowerChart(HDC dc, const RECT& area, const PowerChartData& data) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  const int lineStep = metrics.tmHeight + metrics.tmExternalLeading;
  const PowerChartGeometry g = MeasurePowerChart(area, lineStep);
  const int plotRight = g.plotLeft + kPowerChartShownClasses * g.classWidth;

  // Each series to its own largest share: the two shapes are compared, not their heights.
  double largestFiles = 0, largestBytes = 0;
  for (int k = 0; k < kPowerChartShownClasses; ++k) {
    largestFiles = std::max(largestFiles, data.fileShares[k]);
    largestBytes = std::max(largestBytes, data.byteShares[k]);
  }
  const int half = g.classWidth / 2;
  for (int k = 0; k < kPowerChartShownClasses; ++k) {
    const int left = g.plotLeft + k * g.classWidth;
    if (largestFiles > 0) {
      const int height = static_cast<int>(std::lround(data.fileShares[k] / largestFiles * g.plotHeight));
      Fill(dc, left, g.baseline - height, left + half, g.baseline, kPowerChartFiles);
    }
    if (largestBytes > 0) {
      const int height = static_cast<int>(std::lround(data.byteShares[k] / largestBytes * g.plotHeight));
      Fill(dc, left + half, g.baseline - height, left + g.classWidth, g.baseline, kPowerChartBytes);
    }
  }

  // The baseline, its ticks and labels.
  HGDIOBJ previousPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, g.plotLeft, g.baseline, nullptr);
  LineTo(dc, plotRight, g.baseline);
  SetTextColor(dc, kBlack);
  SetBkMode(dc, TRANSPARENT);
  for (const AxisLabel& label : kLabels) {
    const int x = g.plotLeft + label.sizeClass * g.classWidth;
    MoveToEx(dc, x, g.baseline, nullptr);
    LineTo(dc, x, g.baseline + 3);
    Text(dc, x, g.baseline + 2, label.text);
  }
  SelectObject(dc, previousPen);

  // The legend along the top: a box of each colour and its series.
  struct Entry {
    COLORREF colour;
    const char* text;
  };
  const Entry entries[] = {{kPowerChartFiles, "files"}, {kPowerChartBytes, "bytes"}};
  int x = g.plotLeft;
  const int y = area.top + 2;
  for (const Entry& entry : entries) {
    Fill(dc, x, y + (lineStep - kLegendBox) / 2, x + kLegendBox, y + (lineStep + kLegendBox) / 2, entry.colour);
    x += kLegendBox + 4;
    Text(dc, x, y, entry.text);
    SIZE extent{};
    GetTextExtentPoint32A(dc, entry.text, static_cast<int>(std::strlen(entry.text)), &extent);
    x += extent.cx + 16;
  }
  Text(dc, x, y, "per size class, each to its largest");
  SetBkMode(dc, OPAQUE);
}

}  // namespace views
