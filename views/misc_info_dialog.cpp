#include "views/misc_info_dialog.h"

#include "framework/app_instance.h"
#include "framework/center_window.h"
#include "survey/result_pages.h"
#include "views/command_ids.h"
#include "views/dialog_ids.h"
#include "views/page_painter.h"

namespace {

const survey::DriveSurvey* shownSurvey = nullptr;  // while the dialog is open

}  // namespace

void ShowMiscInfo(const ButtonBar& bar, HWND workspace, survey::DriveSurvey& survey) {
  if (bar.IsCommandEnabled(command_ids::MiscInfo) == 0) {
    return;
  }
  DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(dialog_ids::MiscInfo), workspace, MiscInfoProc,
                  reinterpret_cast<LPARAM>(&survey));
}

INT_PTR CALLBACK MiscInfoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      shownSurvey = reinterpret_cast<const survey::DriveSurvey*>(lParam);
      CenterWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case dialog_ids::Ok:
        case dialog_ids::Cancel:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_PAINT:
      PaintPage(dialog, survey::MiscInfoPage(*shownSurvey));
      return FALSE;
    case WM_DESTROY:
      shownSurvey = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
