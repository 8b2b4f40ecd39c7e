#include "views/data_dialog.h"

#include <span>
#include <string>

#include "framework/app_instance.h"
#include "framework/center_window.h"
#include "survey/result_pages.h"
#include "survey/survey_statistics.h"
#include "views/command_ids.h"
#include "views/dialog_face.h"
#include "views/dialog_ids.h"
#include "views/page_copy.h"

namespace views {

namespace {

// The list's two tab stops, in dialog template units.
constexpr int TabStopCount = 2;
constexpr INT TabStops[TabStopCount] = {64, 120};

DialogFace face;

void FillList(HWND dialog, const HistogramChart& chart) {
  if (chart.bins == nullptr || chart.binCount < survey::kBinCount) {
    return;
  }
  const std::span<const int32_t, survey::kBinCount> bins(chart.bins, survey::kBinCount);
  for (const std::string& line : survey::DataListLines(bins)) {
    SendDlgItemMessageA(dialog, dialog_ids::DataList, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(line.c_str()));
  }
}

}  // namespace

void ShowData(const framework::ButtonBar& bar, HWND workspace, const HistogramChart& chart) {
  if (bar.IsCommandEnabled(command_ids::Data) == 0) {
    return;
  }
  DialogBoxParamA(framework::AppInstance, MAKEINTRESOURCEA(dialog_ids::Data), workspace, DataProc,
                  reinterpret_cast<LPARAM>(&chart));
}

INT_PTR CALLBACK DataProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      face.Create();
      SendDlgItemMessageA(dialog, dialog_ids::DataList, LB_SETTABSTOPS, TabStopCount,
                          reinterpret_cast<LPARAM>(TabStops));
      FillList(dialog, *reinterpret_cast<const HistogramChart*>(lParam));
      framework::CenterWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case dialog_ids::Ok:
        case dialog_ids::Cancel:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;  // the list's notifications
      }
    case WM_COPY:
      CopyPageText(dialog, ResultPage::Data);
      return TRUE;
    default:
      return face.Answer(dialog, message, wParam);
  }
}

}  // namespace views
