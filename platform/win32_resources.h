// Resources compiled from the program's resource script: icons, accelerators, dialog
// templates and the version block (platform/resources/).
#pragma once

#include "platform/win32_user.h"
