// The Statistics page's small chart: files and bytes per power-of-two size class, as two bars
// per class, each scaled to its own total, with a legend and labels at 1, 1K, 1M, 1G, 1T.
#pragma once

#include <array>
#include <cstdint>

#include "platform/win32.h"

namespace views {

// Class 0 holds empty files, class k the sizes of 2^(k-1) to 2^k - 1 bytes.
constexpr int kPowerChartClasses = 65;

struct PowerChartData {
  std::array<double, kPowerChartClasses> fileShares{};  // of all files, 0 to 1
  std::array<double, kPowerChartClasses> byteShares{};  // of all bytes, 0 to 1
};

constexpr COLORREF kPowerChartFiles = 0x800000;  // dark blue bars
constexpr COLORREF kPowerChartBytes = 0x0000FF;  // red bars
constexpr int kPowerChartShownClasses = 42;      // empty files up to under 2 TB; more is clipped

// Where the bars stand inside `area`: the plot's left edge, baseline, and each class's width.
struct PowerChartGeometry {
  int plotLeft = 0;
  int baseline = 0;
  int plotHeight = 0;
  int classWidth = 0;  // two bars of classWidth / 2 each
};
PowerChartGeometry MeasurePowerChart(const RECT& area, int lineStep);

// Draws into `dc` (text in its font) inside `area`.
void PaintPowerChart(HDC dc, const RECT& area, const PowerChartData& data);

}  // namespace views
