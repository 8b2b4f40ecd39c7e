#include "views/save_dialog.h"

#include "framework/app_instance.h"
#include "framework/center_window.h"
#include "views/dialog_face.h"
#include "views/dialog_ids.h"

namespace views {

namespace {

DialogFace face;
SaveChoice* editedChoice = nullptr;  // while the dialog is open

std::string FieldText(HWND dialog, int id) {
  HWND field = GetDlgItem(dialog, id);
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(field)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(field, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

bool RunSaveDialog(HWND owner, SaveChoice& choice) {
  return DialogBoxParamA(framework::AppInstance, MAKEINTRESOURCEA(dialog_ids::SaveSurvey), owner,
                         SaveDialogProc, reinterpret_cast<LPARAM>(&choice)) == IDOK;
}

INT_PTR CALLBACK SaveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      editedChoice = reinterpret_cast<SaveChoice*>(lParam);
      face.Create();
      SetDlgItemTextA(dialog, dialog_ids::SaveFolder, editedChoice->folder.c_str());
      SetDlgItemTextA(dialog, dialog_ids::SaveName, editedChoice->name.c_str());
      framework::CenterWindow(dialog);
      SetFocus(GetDlgItem(dialog, dialog_ids::SaveName));
      return FALSE;  // the focus is set: on the name
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case dialog_ids::Ok:
          editedChoice->folder = FieldText(dialog, dialog_ids::SaveFolder);
          editedChoice->name = FieldText(dialog, dialog_ids::SaveName);
          EndDialog(dialog, IDOK);
          return TRUE;
        case dialog_ids::Cancel:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      editedChoice = nullptr;
      return face.Answer(dialog, message, wParam);
    default:
      return face.Answer(dialog, message, wParam);
  }
}

}  // namespace views
