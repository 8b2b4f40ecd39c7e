// "Choose drive": lists the local fixed and removable drives and writes the chosen letter into
// the survey's root path. Run by the scan command with the workspace's DriveSurvey as the
// creation parameter.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// The list item preselected when the chooser opens; the selection of the last "Scan drive".
extern int32_t DriveChoice;

// Result of the chooser when "Scan drive" was chosen; IDCANCEL (2) when it was cancelled.
constexpr INT_PTR DriveChosen = 0;

INT_PTR CALLBACK ChooseDriveProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
