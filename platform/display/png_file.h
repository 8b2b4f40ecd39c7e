// Writes 32-bit pixels to a PNG file: framebuffer pixels (0x00RRGGBB) as RGB, or pixels with
// their alpha (0xAARRGGBB) as RGBA.
#pragma once

#include <cstdint>
#include <string>

namespace platform::display {

bool WritePngFile(const std::string& path, const uint32_t* pixels, int width, int height, int stride);
bool WriteRgbaPngFile(const std::string& path, const uint32_t* pixels, int width, int height, int stride);

}  // namespace platform::display
