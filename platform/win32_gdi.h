// Drawing: device contexts, pens, brushes, fonts, text, regions, icons (platform/gdi/).
#pragma once

#include "platform/win32_base.h"
