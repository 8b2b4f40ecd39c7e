// "Graph range": picks how much of the size axis the histogram spans (1024, 512 or 256 KB).
#pragma once

#include <cstdint>

#include "platform/win32.h"
#include "views/histogram_chart.h"

namespace views {

// The radio button checked when the dialog opens: 0 "1024k", 1 "512K", 2 "256k". Changed by OK.
extern int32_t RangeChoice;

// The bins the chart shows for a RangeChoice (all 512 for one out of range).
int32_t BinsForRangeChoice(int32_t choice);

// Results: RangeChoice + 1 after OK, 0 after cancel.
INT_PTR CALLBACK GraphRangeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The Graph command: runs the dialog over `workspace` and, unless it was cancelled, sets the
// chart's range and repaints the workspace (also when the range stays the same).
void ShowGraphRange(HistogramChart& chart, HWND workspace);

}  // namespace views
