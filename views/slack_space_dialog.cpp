#include "views/slack_space_dialog.h"

#include "survey/result_pages.h"
#include "survey/size_list.h"
#include "views/command_ids.h"
#include "views/dialog_ids.h"
#include "views/page_painter.h"
#include "views/result_page_dialog.h"

namespace views {

namespace {

const survey::DriveSurvey* shownSurvey = nullptr;  // while the dialog is open

// The estimate runs over the size list as it stands at each paint.
void PaintSlackSpace(HWND dialog, const survey::DriveSurvey& survey) {
  PaintPage(dialog, survey::SlackSpacePage(survey, survey::sizeList));
}

constexpr ResultPageParts<survey::DriveSurvey> kSlackSpacePage{ResultPage::SlackSpace,
                                                               PaintSlackSpace};

}  // namespace

void ShowSlackSpace(const framework::ButtonBar& bar, HWND workspace, survey::DriveSurvey& survey) {
  ShowResultPage(bar, command_ids::kSlackSpace, workspace, dialog_ids::kSlackSpace, SlackSpaceProc,
                 &survey);
}

INT_PTR CALLBACK SlackSpaceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ResultPageProc(dialog, message, wParam, lParam, shownSurvey, kSlackSpacePage);
}

}  // namespace views
