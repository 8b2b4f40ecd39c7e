// The system's icons, the layer's own 32 x 32 pictures: application, hand (error),
// question, exclamation (warning) and asterisk (information).
#pragma once

#include "platform/resources/icon_image.h"
#include "platform/win32_base.h"

namespace platform {

// The picture of system icon `name` (IDI_APPLICATION ... IDI_ASTERISK), or null.
const IconImage* FindSystemIcon(LPCSTR name);

}  // namespace platform
