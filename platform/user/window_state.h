// Minimised, maximised and normal top-level windows. The window manager shows the states when
// there is one; without one the layer does: a minimised window shrinks to its caption at the
// lower left of the screen (as Windows shows it without a task bar), a maximised one fills the
// screen. WS_MINIMIZE and WS_MAXIMIZE in the style tell the state either way.
#pragma once

#include "platform/user/window_tree.h"

namespace platform::user {

void MinimizeTopLevel(HWND window);
void MaximizeTopLevel(HWND window);
// Back to the normal place from either state; nothing for a window in neither.
void RestoreTopLevel(HWND window);
// The window manager showed the window in this state (the user asked it, not the program).
void AdoptNativeState(HWND window, bool iconic, bool maximized);
// The caption buttons' commands: SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE; false for any other.
bool RunStateCommand(HWND window, WPARAM command);

}  // namespace platform::user
