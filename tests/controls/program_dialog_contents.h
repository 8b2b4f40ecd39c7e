// What the program's dialogs show when a person or a script looks at them: a drive list, the
// 512 rows of the data list with their tab stops, and a chosen graph range.
#pragma once

#include "platform/win32.h"

namespace controls_test {

// The templates of the program's dialogs, in the order they are shown.
inline constexpr int kProgramDialogs[] = {103, 104, 105, 107, 108};

// Fills whichever of the drive combo box (1005), data list (1006) and range radio buttons
// (1001 to 1003) `dialog` has.
void FillProgramDialog(HWND dialog);

}  // namespace controls_test
