// The whole text of a dialog's control: an edit field, or a combo box's edit field.
#pragma once

#include <string>

#include "platform/win32.h"

namespace views {

// Empty when the dialog has no control `id`.
std::string DialogItemText(HWND dialog, int id);

}  // namespace views
