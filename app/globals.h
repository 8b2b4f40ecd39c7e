// The program's global objects. They are constructed in this order before the entry point runs
// and live for the whole run; their clean-up runs in the reverse order at exit.
#pragma once

#include "app/graph_work_space.h"
#include "app/survey_frame.h"
#include "framework/about_window.h"
#include "framework/button_bar.h"
#include "framework/status_bar.h"
#include "framework/scan_progress_window.h"
#include "views/histogram_chart.h"

namespace app {

extern framework::ButtonBar buttonBar;                // 1: clean-up releases its button array
extern framework::AboutWindow aboutBox;               // 2: clean-up releases the link font
extern views::HistogramChart chart;                   // 3: clean-up releases the bins
extern SurveyFrame mainFrame;                         // 4
extern framework::StatusBar statusBar;                // 5
extern framework::ScanProgressWindow progressWindow;  // 6
extern GraphWorkSpace workSpace;                      // 7
// 8, the message box's three buttons, are the framework's own BoxButtons.

}  // namespace app
