// "Save survey": a folder and a file name, filled with the last folder and a suggested name;
// the caller checks and writes, and asks again while the dialog's answer cannot be used.
#pragma once

#include <string>

#include "platform/win32.h"

namespace views {

struct SaveChoice {
  std::string folder;
  std::string name;
};

// Runs the dialog owned by `owner` with `choice` as the fields' first contents; true with the
// fields' contents in `choice` after Save, false after Cancel.
bool RunSaveDialog(HWND owner, SaveChoice& choice);

INT_PTR CALLBACK SaveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace views
