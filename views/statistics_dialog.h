// "Statistics": the survey's figures beyond the seed's pages (percentiles, shares, the byte
// median, measured allocation, sparse files and extra links) as page lines, and the chart of
// the power-of-two size classes under them; OK closes it, Save... hands the survey to the
// program's saver, Ctrl+C copies the page's text.
#pragma once

#include <vector>

#include "framework/button_bar.h"
#include "platform/win32.h"
#include "survey/page_line.h"
#include "views/power_chart.h"

namespace views {

struct StatisticsView {
  std::vector<survey::PageLine> lines;  // painted as the other pages are
  PowerChartData chart;
};

// What the dialog shows and does, given by the program (which knows the report's writers).
struct StatisticsSource {
  StatisticsView (*build)() = nullptr;  // called at every paint: nothing is kept between paints
  void (*save)(HWND dialog) = nullptr;  // Save...: runs the save dialog owned by `dialog`
};

// The chart's place in the dialog's client area, below the page's lines, above the buttons.
RECT StatisticsChartArea(HWND dialog);

// The Statistics command: runs the dialog over `workspace` when the bar's Statistics button is
// enabled, otherwise does nothing.
void ShowStatistics(const framework::ButtonBar& bar, HWND workspace,
                    const StatisticsSource& source);

// The creation parameter is the StatisticsSource.
INT_PTR CALLBACK StatisticsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace views
