// The one dialog procedure body of the two survey pages, Misc info and Slack Space: they keep the
// DriveSurvey they were opened with, centre themselves, end with 0 on OK or Cancel, and paint the
// page that `buildPage` makes from the survey at every paint, and copy it as `page` on Ctrl+C.
#pragma once

#include <vector>

#include "platform/win32.h"
#include "survey/drive_survey.h"
#include "survey/page_line.h"
#include "views/page_copy.h"

namespace views {

using SurveyPageBuilder = std::vector<survey::PageLine> (*)(const survey::DriveSurvey& survey);

// `shownSurvey` is the dialog's own slot for the survey while it is open.
INT_PTR SurveyPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                       const survey::DriveSurvey*& shownSurvey, SurveyPageBuilder buildPage,
                       ResultPage page);

}  // namespace views
