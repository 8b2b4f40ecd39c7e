#include "views/misc_info_dialog.h"

#include "survey/result_pages.h"
#include "views/command_ids.h"
#include "views/dialog_ids.h"
#include "views/page_painter.h"
#include "views/result_page_dialog.h"

namespace views {

namespace {

const survey::DriveSurvey* shownSurvey = nullptr;  // while the dialog is open

void PaintMiscInfo(HWND dialog, const survey::DriveSurvey& survey) {
  PaintPage(dialog, survey::MiscInfoPage(survey));
}

constexpr ResultPageParts<survey::DriveSurvey> kMiscInfoPage{ResultPage::MiscInfo, PaintMiscInfo};

}  // namespace

void ShowMiscInfo(const framework::ButtonBar& bar, HWND workspace, survey::DriveSurvey& survey) {
  ShowResultPage(bar, command_ids::kMiscInfo, workspace, dialog_ids::kMiscInfo, MiscInfoProc,
                 &survey);
}

INT_PTR CALLBACK MiscInfoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ResultPageProc(dialog, message, wParam, lParam, shownSurvey, kMiscInfoPage);
}

}  // namespace views
