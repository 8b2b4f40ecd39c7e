// How the main window's workspace lays out its chart and shows a survey on it. The report tool's
// chart picture uses the same steps, so both draw the same chart.
#pragma once

#include <cstdint>

#include "views/histogram_chart.h"

namespace views {

// The workspace's client area, which holds the whole chart.
constexpr int kWorkspaceChartWidth = 598;
constexpr int kWorkspaceChartHeight = 382;

// The axis captions and their places.
void SetWorkspaceCaptions(HistogramChart& chart);
// After a survey whose bins the chart holds: bars from 0 to `axisTop`, and `title` (not owned).
void ShowSurveyOnChart(HistogramChart& chart, int32_t axisTop, const char* title);

}  // namespace views
