#include "views/data_dialog.h"

#include <span>
#include <string>

#include "framework/center_window.h"
#include "survey/result_pages.h"
#include "survey/survey_statistics.h"
#include "views/command_ids.h"
#include "views/dialog_face.h"
#include "views/dialog_ids.h"
#include "views/page_copy.h"
#include "views/result_page_dialog.h"

namespace views {

namespace {

// The list's two tab stops, in dialog template units.
constexpr int kTabStopCount = 2;
constexpr INT kTabStops[kTabStopCount] = {64, 120};

DialogFace face;

void FillList(HWND dialog, const HistogramChart& chart) {
  if (chart.bins == nullptr || chart.binCount < survey::kBinCount) {
    return;
  }
  const std::span<const int32_t, survey::kBinCount> bins(chart.bins, survey::kBinCount);
  for (const std::string& line : survey::DataListLines(bins)) {
    SendDlgItemMessageA(dialog, dialog_ids::kDataList, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(line.c_str()));
  }
}

}  // namespace

void ShowData(const framework::ButtonBar& bar, HWND workspace, const HistogramChart& chart) {
  ShowResultPage(bar, command_ids::kData, workspace, dialog_ids::kData, DataProc, &chart);
}

INT_PTR CALLBACK DataProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      face.Create();
      SendDlgItemMessageA(dialog, dialog_ids::kDataList, LB_SETTABSTOPS, kTabStopCount,
                          reinterpret_cast<LPARAM>(kTabStops));
      FillList(dialog, *reinterpret_cast<const HistogramChart*>(lParam));
      framework::CenterWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      return EndOnOkOrCancel(dialog, wParam) ? TRUE : FALSE;  // else the list's notifications
    case WM_COPY:
      CopyPageText(dialog, ResultPage::Data);
      return TRUE;
    default:
      return face.Answer(dialog, message, wParam);
  }
}

}  // namespace views
