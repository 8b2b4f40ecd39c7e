#include "views/slack_space_dialog.h"

#include "framework/app_instance.h"
#include "framework/center_window.h"
#include "survey/result_pages.h"
#include "survey/size_list.h"
#include "views/command_ids.h"
#include "views/dialog_ids.h"
#include "views/page_painter.h"

namespace {

const survey::DriveSurvey* shownSurvey = nullptr;  // while the dialog is open

}  // namespace

void ShowSlackSpace(const ButtonBar& bar, HWND workspace, survey::DriveSurvey& survey) {
  if (bar.IsCommandEnabled(command_ids::SlackSpace) == 0) {
    return;
  }
  DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(dialog_ids::SlackSpace), workspace,
                  SlackSpaceProc, reinterpret_cast<LPARAM>(&survey));
}

INT_PTR CALLBACK SlackSpaceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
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
      // Every paint estimates anew: nothing is kept between paints.
      PaintPage(dialog, survey::SlackSpacePage(*shownSurvey, survey::sizeList));
      return FALSE;
    case WM_DESTROY:
      shownSurvey = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
