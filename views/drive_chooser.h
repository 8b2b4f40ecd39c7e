// "Choose drive": lists the local fixed and removable drives and writes the chosen letter into
// the survey's root path. A drive letter or a folder typed into the list's edit field is taken
// too (a folder is mapped as a drive). Run by the scan command with the workspace's DriveSurvey
// as the creation parameter.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32.h"

namespace views {

// The list item preselected when the chooser opens; the selection of the last "Scan drive".
// kNoDriveChoice until a list item is first chosen: the chooser then preselects C: when it is
// listed, else the first item.
extern int32_t DriveChoice;
constexpr int32_t kNoDriveChoice = -1;

// The text the chooser shows in its edit field when it opens, in place of the preselected item:
// the drive letter or folder typed for the last scan, or named on the command line. Empty for
// none; choosing a list item empties it.
extern std::string DriveTyped;

// Result of the chooser when "Scan drive" was chosen; IDCANCEL (2) when it was cancelled.
constexpr INT_PTR kDriveChosen = 0;

INT_PTR CALLBACK ChooseDriveProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace views
