#include "views/save_dialog.h"

#include "framework/app_instance.h"
#include "views/dialog_face.h"
#include "views/dialog_ids.h"
#include "views/dialog_item_text.h"
#include "views/edit_dialog.h"

namespace views {

namespace {

DialogFace face;
SaveChoice* editedChoice = nullptr;  // while the dialog is open

INT_PTR FillFields(HWND dialog, const SaveChoice& choice) {
  SetDlgItemTextA(dialog, dialog_ids::kSaveFolder, choice.folder.c_str());
  SetDlgItemTextA(dialog, dialog_ids::kSaveName, choice.name.c_str());
  SetFocus(GetDlgItem(dialog, dialog_ids::kSaveName));
  return FALSE;  // the focus is set: on the name
}

void TakeFields(HWND dialog, SaveChoice& choice) {
  choice.folder = DialogItemText(dialog, dialog_ids::kSaveFolder);
  choice.name = DialogItemText(dialog, dialog_ids::kSaveName);
  EndDialog(dialog, IDOK);
}

constexpr EditDialogParts<SaveChoice> kSaveDialog{FillFields, TakeFields};

}  // namespace

bool RunSaveDialog(HWND owner, SaveChoice& choice) {
  return DialogBoxParamA(framework::AppInstance, MAKEINTRESOURCEA(dialog_ids::kSaveSurvey), owner,
                         SaveDialogProc, reinterpret_cast<LPARAM>(&choice)) == IDOK;
}

INT_PTR CALLBACK SaveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return EditDialogProc(dialog, message, wParam, lParam, editedChoice, face, kSaveDialog);
}

}  // namespace views
