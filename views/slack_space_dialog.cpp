#include "views/slack_space_dialog.h"

#include "framework/app_instance.h"
#include "survey/result_pages.h"
#include "survey/size_list.h"
#include "views/command_ids.h"
#include "views/dialog_ids.h"
#include "views/survey_page_dialog.h"

namespace views {

namespace {

const survey::DriveSurvey* shownSurvey = nullptr;  // while the dialog is open

// The estimate runs over the size list as it stands at each paint.
std::vector<survey::PageLine> SlackPageOf(const survey::DriveSurvey& survey) {
  return survey::SlackSpacePage(survey, survey::sizeList);
}

}  // namespace

void ShowSlackSpace(const framework::ButtonBar& bar, HWND workspace, survey::DriveSurvey& survey) {
  if (bar.IsCommandEnabled(command_ids::SlackSpace) == 0) {
    return;
  }
  DialogBoxParamA(framework::AppInstance, MAKEINTRESOURCEA(dialog_ids::SlackSpace), workspace,
                  SlackSpaceProc, reinterpret_cast<LPARAM>(&survey));
}

INT_PTR CALLBACK SlackSpaceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return SurveyPageProc(dialog, message, wParam, lParam, shownSurvey, SlackPageOf,
                        ResultPage::SlackSpace);
}

}  // namespace views
