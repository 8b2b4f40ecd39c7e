// Activation, keyboard focus and mouse capture, with the messages Windows sends for them.
#pragma once

#include "platform/user/window_tree.h"

namespace platform::user {

struct FocusState {
  HWND active = nullptr;   // the active top-level window
  HWND focus = nullptr;    // the window that receives keys
  HWND capture = nullptr;  // the window that receives the mouse
};

FocusState& Focus();

// Makes the top-level window `window` active: WM_NCACTIVATE and WM_ACTIVATE (WA_INACTIVE) to the
// old one, then WM_NCACTIVATE and WM_ACTIVATE (`how`) to the new one, whose default sets the
// focus. Null deactivates. Answers the previously active window.
HWND ActivateWindow(HWND window, WORD how);
// Moves the focus with WM_KILLFOCUS and WM_SETFOCUS; answers the previous focus.
HWND MoveFocus(HWND window);
// A window and its descendants are going away or being hidden or disabled: focus, capture and
// activation leave them. Activation passes to the owner, else to the next visible top-level.
void LeaveWindow(WindowRecord& window, bool destroying);

}  // namespace platform::user
