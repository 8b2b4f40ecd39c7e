#include "views/statistics_dialog.h"

#include "framework/app_instance.h"
#include "framework/center_window.h"
#include "views/command_ids.h"
#include "views/dialog_ids.h"
#include "views/page_copy.h"
#include "views/page_painter.h"

namespace views {

namespace {

const StatisticsSource* shownSource = nullptr;  // while the dialog is open

// The chart takes the client width less the page margins, and the rows from this far down to
// a little above the buttons.
constexpr int kChartTop = 268;
constexpr int kChartMargin = 12;
constexpr int kAboveButtons = 8;

void PaintStatistics(HWND dialog) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  const StatisticsView view = shownSource->build();
  PaintPageLines(dc, view.lines);
  PaintPowerChart(dc, StatisticsChartArea(dialog), view.chart);
  EndPaint(dialog, &paint);
}

}  // namespace

RECT StatisticsChartArea(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  RECT okButton{};
  GetWindowRect(GetDlgItem(dialog, dialog_ids::Ok), &okButton);
  POINT buttonTop{okButton.left, okButton.top};
  ScreenToClient(dialog, &buttonTop);
  return RECT{kChartMargin, kChartTop, client.right - kChartMargin, buttonTop.y - kAboveButtons};
}

void ShowStatistics(const framework::ButtonBar& bar, HWND workspace,
                    const StatisticsSource& source) {
  if (bar.IsCommandEnabled(command_ids::Statistics) == 0 || source.build == nullptr) {
    return;
  }
  DialogBoxParamA(framework::AppInstance, MAKEINTRESOURCEA(dialog_ids::Statistics), workspace,
                  StatisticsProc, reinterpret_cast<LPARAM>(&source));
}

INT_PTR CALLBACK StatisticsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      shownSource = reinterpret_cast<const StatisticsSource*>(lParam);
      framework::CenterWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case dialog_ids::Ok:
        case dialog_ids::Cancel:
          EndDialog(dialog, 0);
          return TRUE;
        case dialog_ids::Save:
          if (shownSource->save != nullptr) shownSource->save(dialog);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_PAINT:
      PaintStatistics(dialog);
      return FALSE;
    case WM_COPY:
      CopyPageText(dialog, ResultPage::Statistics);
      return TRUE;
    case WM_DESTROY:
      shownSource = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace views
