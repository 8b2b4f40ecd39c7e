// X key symbols to virtual-key codes.
#pragma once

#include <X11/X.h>

namespace platform::display {

struct VirtualKey {
  unsigned code = 0;  // 0: a key the layer does not report
  bool extended = false;
};

// The virtual key of an unshifted key symbol: letters as their upper-case letter, digits as
// themselves, punctuation as the US keyboard's VK_OEM codes.
VirtualKey VirtualKeyOf(KeySym symbol);

}  // namespace platform::display
