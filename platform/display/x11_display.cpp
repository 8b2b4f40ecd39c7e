// The X11 display backend.
#include "platform/display/display.h"

namespace platform::display {

std::unique_ptr<Display> OpenX11Display() { return nullptr; }

}  // namespace platform::display
