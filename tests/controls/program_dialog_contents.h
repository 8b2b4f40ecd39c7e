// What the program's dialogs show when a person or a script looks at them: a drive list, the
// 512 rows of the data list with their tab stops, and a chosen graph range.
#pragma once

#include "platform/win32.h"
#include "views/dialog_ids.h"

namespace controls_test {

// The templates of the program's dialogs, in the order they are shown.
inline constexpr int kProgramDialogs[] = {
    views::dialog_ids::kChooseDrive, views::dialog_ids::kData, views::dialog_ids::kMiscInfo,
    views::dialog_ids::kSlackSpace, views::dialog_ids::kGraphRange};

// Fills whichever of the drive combo box, data list and range radio buttons `dialog` has.
void FillProgramDialog(HWND dialog);

}  // namespace controls_test
