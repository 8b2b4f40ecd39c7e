// Writes 32-bit framebuffer pixels (0x00RRGGBB) to a PNG file.
#pragma once

#include <cstdint>
#include <string>

namespace platform::display {

bool WritePngFile(const std::string& path, const uint32_t* pixels, int width, int height, int stride);

}  // namespace platform::display
