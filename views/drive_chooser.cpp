#include "views/drive_chooser.h"

#include <cstring>

#include "framework/app_instance.h"
#include "framework/center_window.h"
#include "survey/drive_survey.h"
#include "views/dialog_face.h"
#include "views/dialog_ids.h"

int32_t DriveChoice = 2;

namespace {

constexpr int DriveLetters = 26;  // bits 0 (A) to 25 (Z) of the logical drive mask
// Room for an item's text: a letter, a colon and the terminator, with margin.
constexpr int ItemTextSize = 8;

// Kept while the dialog is open.
survey::DriveSurvey* chosenSurvey = nullptr;
DialogFace face;
// The root asked about for each drive; only its first character changes.
char rootPathBuffer[] = "x:\\";

bool IsOffered(UINT driveType) { return driveType == DRIVE_FIXED || driveType == DRIVE_REMOVABLE; }

void ListDrives(HWND dialog) {
  const DWORD drives = GetLogicalDrives();
  for (int i = 0; i < DriveLetters; ++i) {
    if ((drives & (DWORD{1} << i)) == 0) {
      continue;
    }
    rootPathBuffer[0] = static_cast<char>('A' + i);
    if (IsOffered(GetDriveTypeA(rootPathBuffer))) {
      const char item[] = {rootPathBuffer[0], ':', '\0'};
      SendDlgItemMessageA(dialog, dialog_ids::DriveList, CB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(item));
    }
  }
}

// "Scan drive": takes the letter of the list's selection. With nothing selected the click is
// refused and the dialog stays open, so that no unlisted root is ever scanned.
void ChooseSelectedDrive(HWND dialog) {
  const LRESULT selection = SendDlgItemMessageA(dialog, dialog_ids::DriveList, CB_GETCURSEL, 0, 0);
  if (selection == CB_ERR) {
    return;
  }
  const LRESULT length =
      SendDlgItemMessageA(dialog, dialog_ids::DriveList, CB_GETLBTEXTLEN, selection, 0);
  if (length < 1 || length >= ItemTextSize) {
    return;
  }
  char item[ItemTextSize] = {};
  SendDlgItemMessageA(dialog, dialog_ids::DriveList, CB_GETLBTEXT, selection,
                      reinterpret_cast<LPARAM>(item));
  DriveChoice = static_cast<int32_t>(selection);
  chosenSurvey->rootPath[0] = item[0];
  EndDialog(dialog, DriveChosen);
}

}  // namespace

INT_PTR CALLBACK ChooseDriveProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      chosenSurvey = reinterpret_cast<survey::DriveSurvey*>(lParam);
      ListDrives(dialog);
      SendDlgItemMessageA(dialog, dialog_ids::DriveList, CB_SETCURSEL,
                          static_cast<WPARAM>(static_cast<intptr_t>(DriveChoice)), 0);
      face.Create();
      CenterWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case dialog_ids::Ok:
          ChooseSelectedDrive(dialog);
          return TRUE;
        case dialog_ids::Cancel:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_PAINT:
      face.Paint(dialog);
      return FALSE;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      return face.ControlColor(reinterpret_cast<HDC>(wParam));
    case WM_DESTROY:
      face.Destroy();
      chosenSurvey = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
