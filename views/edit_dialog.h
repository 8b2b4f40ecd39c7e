// The one dialog procedure body of the dialogs that edit a record their caller gives: the drive
// chooser (the survey's root) and Save survey (the folder and name). Each keeps the record (the
// creation parameter) in a slot of its own while it is open, paints itself on the button face,
// centres itself, and ends with IDCANCEL on Cancel (Esc, the close box).
#pragma once

#include "framework/center_window.h"
#include "platform/win32.h"
#include "views/dialog_face.h"
#include "views/dialog_ids.h"

namespace views {

// What one editing dialog adds to the shared body.
template <typename Edited>
struct EditDialogParts {
  // Fills the controls from the record at WM_INITDIALOG, before the dialog is centred; answers
  // WM_INITDIALOG's result (FALSE when it set the focus itself).
  INT_PTR (*fill)(HWND dialog, const Edited& edited);
  // OK: takes the controls into the record and ends the dialog, or leaves it open.
  void (*ok)(HWND dialog, Edited& edited);
};

// `edited` is the dialog's own slot for the record and `face` its own background.
template <typename Edited>
INT_PTR EditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, Edited*& edited,
                       DialogFace& face, const EditDialogParts<Edited>& parts) {
  switch (message) {
    case WM_INITDIALOG: {
      edited = reinterpret_cast<Edited*>(lParam);
      face.Create();
      const INT_PTR focusAnswer = parts.fill(dialog, *edited);
      framework::CenterWindow(dialog);
      return focusAnswer;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case dialog_ids::kOk:
          parts.ok(dialog, *edited);
          return TRUE;
        case dialog_ids::kCancel:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      edited = nullptr;
      return face.Answer(dialog, message, wParam);
    default:
      return face.Answer(dialog, message, wParam);
  }
}

}  // namespace views
