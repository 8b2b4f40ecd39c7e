// Turns raw display input into window messages, as Windows routes it: the mouse to the window
// under it (or the capture), keys to the focus; disabled windows and the windows inside a
// disabled one get nothing. Caption drags and the close box are followed here.
#pragma once

#include <deque>

#include "platform/display/display.h"
#include "platform/win32_user.h"

namespace platform::user {

// Appends the messages `event` makes to `out`; WM_NCHITTEST, WM_SETCURSOR and
// WM_MOUSEACTIVATE are sent on the way, and activation happens at once.
void RouteInput(const display::Event& event, std::deque<MSG>& out);

// Starts moving a top-level window with the pointer, the button being down (SC_MOVE).
void BeginCaptionDrag(HWND window, POINT screenPoint);
// Follows a press on a caption button (HTCLOSE, HTMINBUTTON or HTMAXBUTTON) until its release,
// which runs the button's command when it is still over the button.
void BeginCaptionButtonPress(HWND window, LRESULT hit);
// Resizes a top-level window by its border with the pointer, the button being down (SC_SIZE);
// `edge` is a WMSZ_* value.
void BeginSizeDrag(HWND window, int edge, POINT screenPoint);

SHORT KeyState(int virtualKey);
POINT CursorPosition();
// The character a key makes with the given shift and control state (US layout); 0 for none.
char CharacterOfKey(unsigned virtualKey, bool shift, bool control);
void ResetInputState();

}  // namespace platform::user
