/*
 * Gives the main frame its icon and title, and turns a command id into the matching scan, dialog
 * or exit. The dialogs are handed the shared app::workSpace, app::buttonBar and app::chart, so
 * SurveyFrame adds no data of its own.
 */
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

void SurveyFrame::AdjustClass(WNDCLASSA& windowClass) {
  // WinMain sets AppInstance before it creates the frame; with a null instance LoadIconA would
  // look among the system's icons instead.
  windowClass.hIcon = LoadIconA(AppInstance, MAKEINTRESOURCEA(program_resources::Icon));
}

void SurveyFrame::AdjustCreate(CREATESTRUCTA& createParams) { createParams.lpszName = Title; }

void SurveyFrame::OnCommand(WPARAM wParam, LPARAM) {
  GraphWorkSpace& graph = app::workSpace;
  switch (LOWORD(wParam)) {
    case command_ids::Start:
      RunScanCommand();
      break;
    case command_ids::Graph:
      ShowGraphRange(app::chart, graph.hwnd);
      break;
    case command_ids::Data:
      ShowData(app::buttonBar, graph.hwnd, app::chart);
      break;
    case command_ids::MiscInfo:
      ShowMiscInfo(app::buttonBar, graph.hwnd, graph.driveSurvey);
      break;
    case command_ids::SlackSpace:
      ShowSlackSpace(app::buttonBar, graph.hwnd, graph.driveSurvey);
      break;
    case command_ids::Statistics: {
      // Static, so the source outlives this call. It names the function that builds the page, so
      // nothing is computed here.
      static const StatisticsSource source{app::DesktopStatisticsPage, app::RunSaveCommand};
      ShowStatistics(app::buttonBar, graph.hwnd, source);
      break;
    }
    case command_ids::About:
      RunAboutCommand();
      break;
    case command_ids::Exit:
      Destroy();
      break;
    default:
      break;
  }
}
