// An icon image decoded by the resource compiler: straight (not premultiplied) 0xAARRGGBB
// pixels, row by row from the top; alpha 0 where the icon's mask leaves the background.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

struct IconImage {
  int width = 0;
  int height = 0;
  std::span<const uint32_t> argb;  // width * height pixels
};

}  // namespace platform
