// Dialogs, controls, common controls and the message box (platform/user/).
#pragma once

#include "platform/win32_user.h"
