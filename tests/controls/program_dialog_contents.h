// What the program's dialogs show when a person or a script looks at them: a drive list, the
// 512 rows of the data list with their tab stops, and a chosen graph range.
#pragma once

#include "platform/win32.h"
#include "views/dialog_ids.h"

namespace controls_test {

// The templates of the program's dialogs, in the order they are shown.
inline constexpr int kProgramDialogs[] = {
    views::dialog_ids::ChooseDrive, views::dialog_ids::Data, views::dialog_ids::MiscInfo,
    views::dialog_ids::SlackSpace, views::dialog_ids::GraphRange};

// Fills whichever of the drive combo box, data list and range radio buttons `dialog` has.
void FillProgramDialog(HWND dialog);

}  // namespace controls_test
