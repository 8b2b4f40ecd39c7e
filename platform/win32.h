// The one public header of the platform layer: the subset of the Windows interface that
// Sizorama calls, under the documented names and values, implemented by platform/.
#pragma once

#include "platform/win32_base.h"
#include "platform/win32_kernel.h"
#include "platform/win32_gdi.h"
#include "platform/win32_user.h"
#include "platform/win32_controls.h"
#include "platform/win32_resources.h"
