// "Slack Space": the space the surveyed files would lose to partly filled clusters for each
// cluster size from 2048 to 32768 bytes, the drive's own size in blue. Recomputed at every paint.
#pragma once

#include "framework/button_bar.h"
#include "platform/win32.h"
#include "survey/drive_survey.h"

namespace views {

// The Slack Space command: runs the dialog over `workspace` for `survey` when the bar's Slack
// Space button is enabled, otherwise does nothing.
void ShowSlackSpace(const framework::ButtonBar& bar, HWND workspace, survey::DriveSurvey& survey);

// The creation parameter is the DriveSurvey shown; the sizes come from the size list.
INT_PTR CALLBACK SlackSpaceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace views
