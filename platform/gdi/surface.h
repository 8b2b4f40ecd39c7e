// A framebuffer that device contexts draw into: 32-bit pixels, 0x00RRGGBB in memory.
#pragma once

#include <cstdint>

namespace platform {

struct Surface {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels from one row to the next

  uint32_t* Row(int y) const { return pixels + static_cast<intptr_t>(y) * stride; }
};

// COLORREF (0x00BBGGRR) to and from the framebuffer's 0x00RRGGBB.
constexpr uint32_t PixelFromColor(uint32_t colorref) {
  return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}
constexpr uint32_t ColorFromPixel(uint32_t pixel) { return PixelFromColor(pixel); }

}  // namespace platform
