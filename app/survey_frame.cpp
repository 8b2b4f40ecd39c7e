#include "app/survey_frame.h"

#include "app/about_command.h"
#include "app/desktop_report.h"
#include "app/globals.h"
#include "app/save_command.h"
#include "app/statistics_page.h"
#include "app/program_resources.h"
#include "app/scan_command.h"
#include "framework/app_instance.h"
#include "views/command_ids.h"
#include "views/data_dialog.h"
#include "views/graph_range_dialog.h"
#include "views/misc_info_dialog.h"
#include "views/slack_space_dialog.h"
#include "views/statistics_dialog.h"

namespace app {

// The global objects are named app::, since FrameWindow has members of the same names.

void SurveyFrame::AdjustClass(WNDCLASSA& windowClass) {
  windowClass.hIcon = LoadIconA(framework::AppInstance, MAKEINTRESOURCEA(program_resources::kIcon));
}

void SurveyFrame::AdjustCreate(CREATESTRUCTA& createParams) { createParams.lpszName = kTitle; }

void SurveyFrame::OnCommand(WPARAM wParam, LPARAM) {
  GraphWorkSpace& graph = app::workSpace;
  switch (LOWORD(wParam)) {
    case views::command_ids::kStart:
      RunScanCommand();
      break;
    case views::command_ids::kGraph:
      views::ShowGraphRange(app::chart, graph.hwnd);
      break;
    case views::command_ids::kData:
      views::ShowData(app::buttonBar, graph.hwnd, app::chart);
      break;
    case views::command_ids::kMiscInfo:
      views::ShowMiscInfo(app::buttonBar, graph.hwnd, graph.driveSurvey);
      break;
    case views::command_ids::kSlackSpace:
      views::ShowSlackSpace(app::buttonBar, graph.hwnd, graph.driveSurvey);
      break;
    case views::command_ids::kStatistics: {
      static const views::StatisticsSource source{app::DesktopStatisticsPage, app::RunSaveCommand};
      views::ShowStatistics(app::buttonBar, graph.hwnd, source);
      break;
    }
    case views::command_ids::kAbout:
      RunAboutCommand();
      break;
    case views::command_ids::kExit:
      Destroy();
      break;
    default:
      break;
  }
}

}  // namespace app
