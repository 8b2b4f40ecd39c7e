#include "framework/app_instance.h"

namespace framework {

HINSTANCE AppInstance = nullptr;

}  // namespace framework
