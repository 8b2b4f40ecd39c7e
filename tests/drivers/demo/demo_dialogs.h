// The program's own dialogs, opened one after the other from the demo's "Dialogs" button so that
// a person (or a script) can look at each as the program's templates build it.
#pragma once

#include "platform/win32.h"

namespace demo {

// Runs the next dialog of the tour modally over `owner` and returns its result; after the last
// one the tour starts again. Prints "dialog ID open ..." when it is up and "dialog ID result N"
// when it has ended, for a driving script.
INT_PTR OpenNextDialog(HINSTANCE instance, HWND owner);

}  // namespace demo
