#include "app/graph_work_space.h"

#include "app/globals.h"
#include "framework/center_window.h"
#include "survey/size_list.h"
#include "views/command_ids.h"
#include "views/workspace_chart.h"

namespace app {

namespace {

struct ButtonSpec {
  LPCSTR caption;
  int width;  // pixels
  int commandId;
  // A 1 here adds the button disabled; RunScanCommand enables those four at its end.
  int disabled;  // the result commands wait for the first scan
};

constexpr ButtonSpec kButtons[] = {
    {"&Start", 60, views::command_ids::kStart, 0},
    {"&Graph", 60, views::command_ids::kGraph, 0},
    {"&Data", 60, views::command_ids::kData, 1},
    {"&Misc Info", 70, views::command_ids::kMiscInfo, 1},
    {"S&lack Space", 90, views::command_ids::kSlackSpace, 1},
    {"&About", 60, views::command_ids::kAbout, 0},
    {"E&xit", 60, views::command_ids::kExit, 0},
    {"Sta&tistics", 80, views::command_ids::kStatistics, 1},
};

constexpr int kChartBinCount = 512;
constexpr int kStartupBinsShown = 256;  // a graph range of 512 KB

constexpr LRESULT kCreationFailed = -1;

}  // namespace

LRESULT GraphWorkSpace::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnWorkSpaceCreate();
    case WM_DESTROY:
      survey::FreeSizes();
      OnDestroyed();
      return 0;
    case WM_PAINT:
      PaintWorkSpace();
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

LRESULT GraphWorkSpace::OnWorkSpaceCreate() {
  int added = 0;
  for (const ButtonSpec& button : kButtons) {
    added = app::buttonBar.AddButton(button.caption, button.width, button.commandId, button.disabled);
  }
  if (added == 0) {  // only the last button's result counts
    return kCreationFailed;
  }
  app::mainFrame.FitWorkspace(kChartAreaWidth, kChartAreaHeight);

  if (!views::InitChart(app::chart, kChartBinCount, hwnd,
                        static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT)))) {
    MessageBoxA(app::mainFrame.hwnd, "Not enough memory", "Sizorama", MB_ICONWARNING);
    return kCreationFailed;
  }
  app::chart.binsShown = kStartupBinsShown;
  views::SetWorkspaceCaptions(app::chart);

  survey::SetDriveLetter(driveSurvey, 'C');
  framework::CenterWindow(GetParent(hwnd));
  return 0;
}

void GraphWorkSpace::PaintWorkSpace() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  views::PaintChart(app::chart, dc);
  EndPaint(hwnd, &paint);
}

}  // namespace app
