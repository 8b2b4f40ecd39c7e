// A display shown at a whole-number scale: the layer draws each window at its normal size into
// a framebuffer of its own, and every framebuffer is enlarged pixel by pixel onto the display
// below; coordinates go down multiplied and input comes back divided, so every layout stays
// exact and nothing is blurred.
#pragma once

#include <memory>

#include "platform/display/display.h"

namespace platform::display {

// `inner` shown at `scale` (1 gives `inner` itself).
std::unique_ptr<Display> ScaleDisplay(std::unique_ptr<Display> inner, int scale);

}  // namespace platform::display
