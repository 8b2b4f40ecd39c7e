#include "views/graph_range_dialog.h"

#include "framework/app_instance.h"
#include "framework/center_window.h"
#include "views/dialog_face.h"
#include "views/dialog_ids.h"

namespace views {

int32_t RangeChoice = 1;

namespace {

constexpr INT_PTR kCancelled = 0;

// Bins shown for the results 1, 2 and 3; any other answer (-1 when the dialog could not be
// made) shows all 512.
constexpr int32_t kBinsFor1024k = 512;
constexpr int32_t kBinsFor512k = 256;
constexpr int32_t kBinsFor256k = 128;

DialogFace face;

void TakeCheckedRange(HWND dialog) {
  if (IsDlgButtonChecked(dialog, dialog_ids::kRange1024k) == BST_CHECKED) {
    RangeChoice = 0;
  }
  if (IsDlgButtonChecked(dialog, dialog_ids::kRange512k) == BST_CHECKED) {
    RangeChoice = 1;
  }
  if (IsDlgButtonChecked(dialog, dialog_ids::kRange256k) == BST_CHECKED) {
    RangeChoice = 2;
  }
}

int32_t BinsForResult(INT_PTR result) {
  switch (result) {
    case 2:
      return kBinsFor512k;
    case 3:
      return kBinsFor256k;
    default:
      return kBinsFor1024k;
  }
}

}  // namespace

// Choice 1 becomes result 2 and gives 256 bins.
int32_t BinsForRangeChoice(int32_t choice) { return BinsForResult(choice + 1); }

INT_PTR CALLBACK GraphRangeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      face.Create();
      CheckRadioButton(dialog, dialog_ids::kRange1024k, dialog_ids::kRange256k,
                       dialog_ids::kRange1024k + RangeChoice);
      framework::CenterWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case dialog_ids::kOk:
          TakeCheckedRange(dialog);
          EndDialog(dialog, RangeChoice + 1);
          return TRUE;
        case dialog_ids::kCancel:
          EndDialog(dialog, kCancelled);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return face.Answer(dialog, message, wParam);
  }
}

void ShowGraphRange(HistogramChart& chart, HWND workspace) {
  const INT_PTR result =
      DialogBoxParamA(framework::AppInstance, MAKEINTRESOURCEA(dialog_ids::kGraphRange), workspace,
                      GraphRangeProc, 0);
  if (result == kCancelled) {
    return;
  }
  chart.binsShown = BinsForResult(result);
  InvalidateRect(workspace, nullptr, TRUE);
}

}  // namespace views
