// "Data": the 512 counts of the size bins as a list, one line per 2 KB range.
#pragma once

#include "framework/button_bar.h"
#include "platform/win32.h"
#include "views/histogram_chart.h"

namespace views {

// The Data command: runs the dialog over `workspace` when the bar's Data button is enabled (so
// never before a scan), otherwise does nothing.
void ShowData(const framework::ButtonBar& bar, HWND workspace, const HistogramChart& chart);

// The creation parameter is the chart whose bins are listed.
INT_PTR CALLBACK DataProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace views
