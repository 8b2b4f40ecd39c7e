// Windows, messages, input, focus, painting and the non-client area (platform/user/).
#pragma once

#include "platform/win32_base.h"
#include "platform/win32_gdi.h"
