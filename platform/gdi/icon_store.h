// Icons as pixel pictures: how the resources layer turns its pictures into HICONs.
#pragma once

#include <cstdint>

#include "platform/win32_base.h"

namespace platform {

// An icon (or cursor) of `width` x `height` pixels from 0xAARRGGBB values, row by row: alpha 0
// is transparent, any other alpha opaque. Null for an empty size or no pixels.
HICON CreateIconFromPixels(int width, int height, const uint32_t* argb);

// The picture behind a live icon, for those that show it elsewhere (the window layer's X icon).
// False for a stale handle; the pixels stay valid until the icon is destroyed.
bool GetIconPixels(HICON icon, int* width, int* height, const uint32_t** argb);

}  // namespace platform
