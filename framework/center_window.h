// Places a window centred over its owner, or over the full-screen area when it has none.
#pragma once

#include "platform/win32.h"

namespace framework {

// The window is moved, not repainted, and comes out one pixel wider and taller than it was: its
// size is taken with the right and bottom edges counted in. It never goes past the reference
// rectangle's right or bottom edge, nor above or left of the screen origin.
void CenterWindow(HWND hwnd);

}  // namespace framework
