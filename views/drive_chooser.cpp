#include "views/drive_chooser.h"

#include <cctype>
#include <cstring>

#include "framework/app_instance.h"
#include "survey/drive_survey.h"
#include "survey/survey_target.h"
#include "views/dialog_face.h"
#include "views/dialog_ids.h"
#include "views/dialog_item_text.h"
#include "views/edit_dialog.h"
#include "views/typed_target.h"

namespace views {

int32_t DriveChoice = kNoDriveChoice;
std::string DriveTyped;

namespace {

constexpr int kDriveLetters = 26;  // bits 0 (A) to 25 (Z) of the logical drive mask
// Room for an item's text: a letter, a colon and the terminator, with margin.
constexpr int kItemTextSize = 8;
// The drive preselected at the first opening when it is listed.
constexpr char kFirstChoiceLetter = 'C';

// Kept while the dialog is open.
survey::DriveSurvey* chosenSurvey = nullptr;
DialogFace face;
// The root asked about for each drive; only its first character changes.
char rootPathBuffer[] = "x:\\";

bool IsOffered(UINT driveType) { return driveType == DRIVE_FIXED || driveType == DRIVE_REMOVABLE; }

void ListDrives(HWND dialog) {
  const DWORD drives = GetLogicalDrives();
  for (int i = 0; i < kDriveLetters; ++i) {
    if ((drives & (DWORD{1} << i)) == 0) {
      continue;
    }
    rootPathBuffer[0] = static_cast<char>('A' + i);
    if (IsOffered(GetDriveTypeA(rootPathBuffer))) {
      const char item[] = {rootPathBuffer[0], ':', '\0'};
      SendDlgItemMessageA(dialog, dialog_ids::kDriveList, CB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(item));
    }
  }
}

LRESULT ToList(HWND dialog, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendDlgItemMessageA(dialog, dialog_ids::kDriveList, message, wParam, lParam);
}

// The text of list item `index`; empty for an index the list does not have.
std::string ItemText(HWND dialog, LRESULT index) {
  const LRESULT length = ToList(dialog, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
  if (length < 1 || length >= kItemTextSize) {
    return {};
  }
  char item[kItemTextSize] = {};
  ToList(dialog, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
  return item;
}

// The index of the item of drive `letter` (upper case); CB_ERR when it is not listed.
LRESULT ItemOfLetter(HWND dialog, char letter) {
  const char item[] = {letter, ':', '\0'};
  return ToList(dialog, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item));
}

// What the chooser shows when it opens: the text typed for the last scan; else the last chosen
// item; at the first opening C:, else the first item.
void PresetChoice(HWND dialog) {
  if (!DriveTyped.empty()) {
    const LRESULT item = survey::IsDriveForm(DriveTyped)
                             ? ItemOfLetter(dialog, static_cast<char>(std::toupper(
                                                        static_cast<unsigned char>(DriveTyped[0]))))
                             : CB_ERR;
    if (item != CB_ERR) {
      ToList(dialog, CB_SETCURSEL, static_cast<WPARAM>(item));
    } else {
      SetDlgItemTextA(dialog, dialog_ids::kDriveList, DriveTyped.c_str());
    }
    return;
  }
  LRESULT item = DriveChoice;
  if (DriveChoice == kNoDriveChoice) {
    item = ItemOfLetter(dialog, kFirstChoiceLetter);
    if (item == CB_ERR) item = 0;
  }
  // An index the list does not have leaves nothing selected.
  ToList(dialog, CB_SETCURSEL, static_cast<WPARAM>(static_cast<intptr_t>(item)));
}

void Choose(HWND dialog, survey::DriveSurvey& chosen, char letter) {
  chosen.rootPath[0] = letter;
  EndDialog(dialog, kDriveChosen);
}

// "Scan drive": the selected list item while the edit field shows it; else what the edit field
// holds, a drive letter or a folder. What names no drive (nothing at all included) is refused
// with a message box owned by the dialog, which stays open.
void ChooseTypedOrSelectedDrive(HWND dialog, survey::DriveSurvey& chosen) {
  const std::string text = DialogItemText(dialog, dialog_ids::kDriveList);
  const LRESULT selection = ToList(dialog, CB_GETCURSEL);
  if (selection != CB_ERR && !text.empty() && text == ItemText(dialog, selection)) {
    DriveChoice = static_cast<int32_t>(selection);
    DriveTyped.clear();
    Choose(dialog, chosen, text[0]);
    return;
  }
  const TypedTarget target = ResolveTypedTarget(text);
  if (target.letter == 0) {
    MessageBoxA(dialog, target.message.c_str(), "Sizorama", MB_OK | MB_ICONWARNING);
    return;
  }
  // A typed letter of a listed drive is the choice of that item; other typed text is kept
  // for the next opening, a letter in its plain form.
  const bool typedLetter = survey::IsDriveForm(text);
  const LRESULT item = typedLetter ? ItemOfLetter(dialog, target.letter) : CB_ERR;
  if (item != CB_ERR) {
    DriveChoice = static_cast<int32_t>(item);
    DriveTyped.clear();
  } else {
    DriveTyped = typedLetter ? std::string{target.letter, ':'} : text;
  }
  Choose(dialog, chosen, target.letter);
}

INT_PTR FillChooser(HWND dialog, const survey::DriveSurvey&) {
  ListDrives(dialog);
  PresetChoice(dialog);
  return TRUE;
}

constexpr EditDialogParts<survey::DriveSurvey> kChooser{FillChooser, ChooseTypedOrSelectedDrive};

}  // namespace

INT_PTR CALLBACK ChooseDriveProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return EditDialogProc(dialog, message, wParam, lParam, chosenSurvey, face, kChooser);
}

}  // namespace views
