#include "views/misc_info_dialog.h"

#include "framework/app_instance.h"
#include "survey/result_pages.h"
#include "views/command_ids.h"
#include "views/dialog_ids.h"
#include "views/survey_page_dialog.h"

namespace views {

namespace {

const survey::DriveSurvey* shownSurvey = nullptr;  // while the dialog is open

}  // namespace

void ShowMiscInfo(const framework::ButtonBar& bar, HWND workspace, survey::DriveSurvey& survey) {
  if (bar.IsCommandEnabled(command_ids::MiscInfo) == 0) {
    return;
  }
  DialogBoxParamA(framework::AppInstance, MAKEINTRESOURCEA(dialog_ids::MiscInfo), workspace,
                  MiscInfoProc, reinterpret_cast<LPARAM>(&survey));
}

INT_PTR CALLBACK MiscInfoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SurveyPageProc(dialog, message, wParam, lParam, shownSurvey, survey::MiscInfoPage,
                        ResultPage::MiscInfo);
}

}  // namespace views
