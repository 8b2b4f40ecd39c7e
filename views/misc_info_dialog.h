// "Misc. info": the drive's type and geometry and the counts of empty files and of files of
// 1 MB and more, painted as two columns.
#pragma once

#include "framework/button_bar.h"
#include "platform/win32.h"
#include "survey/drive_survey.h"

namespace views {

// The Misc Info command: runs the dialog over `workspace` for `survey` when the bar's Misc
// Info button is enabled, otherwise does nothing.
void ShowMiscInfo(const framework::ButtonBar& bar, HWND workspace, survey::DriveSurvey& survey);

// The creation parameter is the DriveSurvey shown.
INT_PTR CALLBACK MiscInfoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace views
