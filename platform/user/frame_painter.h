// Draws the layer's own non-client area in the classic look: raised frames, the caption with
// its title and close box, the sunken client edge.
#pragma once

#include "platform/win32_user.h"

namespace platform::user {

void PaintFrame(HWND window);

}  // namespace platform::user
