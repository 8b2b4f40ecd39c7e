// Geometry of the layer's own non-client area: frame widths by style, the caption and its
// close box, and hit testing.
#pragma once

#include "platform/win32_user.h"

namespace platform::user {

struct FrameInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Widths of the frame (borders, caption, client edge) that the style gives a window. WS_VSCROLL
// and WS_HSCROLL reserve a scroll-bar strip inside the frame, right and bottom, as on Windows:
// the control that has one draws it over WM_NCPAINT and takes HTVSCROLL/HTHSCROLL clicks.
FrameInsets FrameInsetsFor(DWORD style, DWORD exStyle);
bool HasCaption(DWORD style);
// The outer frame without the client edge: 4 for WS_THICKFRAME, 3 for dialog and modal frames
// and captions, 1 for WS_BORDER, else 0.
int OuterFrameWidth(DWORD style, DWORD exStyle);
// In window coordinates, for a window `width` wide. Empty when there is no caption.
RECT CaptionRect(DWORD style, DWORD exStyle, int width);
RECT CloseBoxRect(DWORD style, DWORD exStyle, int width);  // empty without WS_SYSMENU
// The maximise and minimise boxes left of the close box, for WS_MAXIMIZEBOX and WS_MINIMIZEBOX
// with WS_SYSMENU; when only one of the two styles is given both boxes stand, the other one
// drawn disabled, as on Windows. Empty when neither style is given.
RECT MaxBoxRect(DWORD style, DWORD exStyle, int width);
RECT MinBoxRect(DWORD style, DWORD exStyle, int width);
// The HT* code of window point (x, y) for a window of `size` with `client` (window coordinates).
LRESULT HitTestFrame(DWORD style, DWORD exStyle, SIZE size, const RECT& client, POINT point);

}  // namespace platform::user
