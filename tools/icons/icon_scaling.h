// The program's 32 x 32 icon at the sizes a desktop's icon theme asks for, kept crisp: every
// pixel of the result is a whole pixel of the icon (or of its 16 x 16 reduction), scaled by a
// whole factor and centred, never blended with its neighbours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace icons {

// A square image of 0xAARRGGBB pixels, top row first.
struct IconImage {
  int side = 0;
  std::vector<uint32_t> argb;
};

// The 16 x 16 reduction of a 32 x 32 image: each 2 x 2 block becomes its darkest opaque pixel,
// so one-pixel outlines survive; a block less than half opaque becomes transparent.
IconImage HalveIcon(const IconImage& icon);

// `icon` (32 x 32) at `side` pixels, centred on a transparent square: enlarged by the largest
// whole factor that fits, or, for a side below 32, its 16 x 16 reduction (nothing below 16).
IconImage ScaleIcon(const IconImage& icon, int side);

// A scalable picture of `icon`: one square per pixel, run-length joined along rows.
std::string IconSvg(const IconImage& icon);

}  // namespace icons
