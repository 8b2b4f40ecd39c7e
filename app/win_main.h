// The program's entry point.
#pragma once

#include "platform/win32.h"

// Creates the windows, shows the frame with `showCommand`, loads the accelerators and runs the
// message loop; answers the exit code (0 also when start-up fails).
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
