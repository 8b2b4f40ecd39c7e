// Program start: opens the display and runs the program's WinMain.
#pragma once

#include "platform/win32_user.h"

namespace platform {

using WinMainFunction = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine,
                                int showCommand);

// The program's instance handle: a fixed, non-null value, the same in every run.
HINSTANCE ProgramInstance();

// Opens the display (SIZORAMA_DISPLAY=headless chooses the headless one, otherwise the X display
// of DISPLAY) and answers winMain's result. Without a display it prints one line that says so
// and names sizorama-report as the way to survey without a window, and answers 1; likewise
// when the fonts the layer draws with cannot be loaded.
int RunProgram(WinMainFunction winMain);

}  // namespace platform
