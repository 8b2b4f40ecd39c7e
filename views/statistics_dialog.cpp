#include "views/statistics_dialog.h"

#include "views/command_ids.h"
#include "views/dialog_ids.h"
#include "views/page_copy.h"
#include "views/page_painter.h"
#include "views/result_page_dialog.h"

namespace views {

namespace {

const StatisticsSource* shownSource = nullptr;  // while the dialog is open

// The chart takes the client width less the page margins, and the rows from this far down to
// a little above the buttons.
constexpr int kChartTop = 268;
constexpr int kChartMargin = 12;
constexpr int kAboveButtons = 8;

void PaintStatistics(HWND dialog, const StatisticsSource& source) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  const StatisticsView view = source.build();
  PaintPageLines(dc, view.lines);
  PaintPowerChart(dc, StatisticsChartArea(dialog), view.chart);
  EndPaint(dialog, &paint);
}

// Save... hands the survey to the program's saver, when it has one.
bool TakeSave(HWND dialog, int id, const StatisticsSource& source) {
  if (id != dialog_ids::kSave) return false;
  if (source.save != nullptr) source.save(dialog);
  return true;
}

constexpr ResultPageParts<StatisticsSource> kStatisticsPage{ResultPage::Statistics,
                                                            PaintStatistics, TakeSave};

}  // namespace

RECT StatisticsChartArea(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  RECT okButton{};
  GetWindowRect(GetDlgItem(dialog, dialog_ids::kOk), &okButton);
  POINT buttonTop{okButton.left, okButton.top};
  ScreenToClient(dialog, &buttonTop);
  return RECT{kChartMargin, kChartTop, client.right - kChartMargin, buttonTop.y - kAboveButtons};
}

void ShowStatistics(const framework::ButtonBar& bar, HWND workspace,
                    const StatisticsSource& source) {
  if (source.build == nullptr) {
    return;
  }
  ShowResultPage(bar, command_ids::kStatistics, workspace, dialog_ids::kStatistics, StatisticsProc,
                 &source);
}

INT_PTR CALLBACK StatisticsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ResultPageProc(dialog, message, wParam, lParam, shownSource, kStatisticsPage);
}

}  // namespace views
