// Save... of the Statistics dialog: asks for a folder and a file name, confirms before
// replacing a file, writes the survey in the form the name's extension gives and says why when
// it could not.
#pragma once

#include "platform/win32.h"

namespace app {

void RunSaveCommand(HWND owner);

}  // namespace app
