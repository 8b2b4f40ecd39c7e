// The program's instance handle, shared by every class registration and window creation.
#pragma once

#include "platform/win32.h"

namespace framework {

// Stored by the entry point before any window is created. Window classes registered by the
// constructors of global objects run before that and so register with a null instance.
extern HINSTANCE AppInstance;

}  // namespace framework
