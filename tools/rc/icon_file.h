// Reads the 32 x 32 image of an icon file (.ico with BMP images: 1, 4, 8, 24 or 32 bits per
// pixel, with the AND mask) into 0xAARRGGBB pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rc {

// The side of the one image size the program's icons come in.
constexpr int kIconSide = 32;

// Decodes the best 32 x 32 image of the icon file bytes `data` into `argb` (top row first).
// On failure answers what was expected ("expected a 32 x 32 image in the icon file").
std::optional<std::string> DecodeIconFile(const std::vector<uint8_t>& data, std::vector<uint32_t>& argb);

}  // namespace rc
