/*
 * Resizes a square icon by copying whole pixels, and writes it as SVG text. ScaleIcon enlarges
 * directly when the icon fits the requested side; otherwise it takes the half-size image from
 * HalveIcon and centres that. Both routes place their pixels with Blit on a transparent square.
 * IconSvg works from the unscaled icon and shares only the opacity test.
 */
#include "tools/icons/icon_scaling.h"

#include <cassert>
#include <cstdio>

namespace icons {
namespace {

constexpr uint32_t kOpaqueFrom = 0x80000000u;  // alpha of at least half counts as opaque

// Alpha is the top byte, so comparing the whole pixel tests alpha alone, whatever the colour.
bool Opaque(uint32_t pixel) { return pixel >= kOpaqueFrom; }

// Perceived brightness, enough to order colours from dark to light.
int Luma(uint32_t pixel) {
  return 299 * ((pixel >> 16) & 0xFF) + 587 * ((pixel >> 8) & 0xFF) + 114 * (pixel & 0xFF);
}

// Copies `source` enlarged `factor` times into `target` with its top left corner at (at, at).
void Blit(const IconImage& source, int factor, int at, IconImage& target) {
  // Integer division repeats each source pixel: at factor 3, target rows 0 to 2 past the margin
  // all read source row 0. Nothing is clipped, so the caller must make sure the enlarged image
  // fits.
  for (int y = 0; y < source.side * factor; ++y) {
    for (int x = 0; x < source.side * factor; ++x) {
      target.argb[static_cast<size_t>(y + at) * target.side + (x + at)] =
          source.argb[static_cast<size_t>(y / factor) * source.side + x / factor];
    }
  }
}

}  // namespace

IconImage HalveIcon(const IconImage& icon) {
  assert(icon.side % 2 == 0 && icon.argb.size() == static_cast<size_t>(icon.side) * icon.side);
  IconImage half{icon.side / 2, std::vector<uint32_t>(static_cast<size_t>(icon.side / 2) * (icon.side / 2))};
  for (int y = 0; y < half.side; ++y) {
    for (int x = 0; x < half.side; ++x) {
      int opaque = 0;
      uint32_t darkest = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const uint32_t pixel = icon.argb[static_cast<size_t>(2 * y + dy) * icon.side + 2 * x + dx];
          if (!Opaque(pixel)) continue;
          // The first opaque pixel is taken unconditionally, since the initial 0 has the lowest
          // brightness and no pixel could replace it. On a tie the earlier pixel stays.
          if (opaque++ == 0 || Luma(pixel) < Luma(darkest)) darkest = pixel;
        }
      }
      half.argb[static_cast<size_t>(y) * half.side + x] = opaque >= 2 ? darkest : 0;
    }
  }
  return half;
}

IconImage ScaleIcon(const IconImage& icon, int side) {
  assert(side > 0);
  IconImage scaled{side, std::vector<uint32_t>(static_cast<size_t>(side) * side, 0)};
  if (side >= icon.side) {
    // For a 32-pixel icon, side 80 gives factor 2 and a margin of (80 - 64) / 2 = 8.
    const int factor = side / icon.side;
    Blit(icon, factor, (side - factor * icon.side) / 2, scaled);
  } else {
    const IconImage half = HalveIcon(icon);
    // Side 24 centres the 16-pixel half with a margin of 4; side 15 leaves the square transparent.
    if (side >= half.side) Blit(half, 1, (side - half.side) / 2, scaled);
  }
  return scaled;
}

std::string IconSvg(const IconImage& icon) {
  std::string svg;
  char buffer[160];
  std::snprintf(buffer, sizeof buffer,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                "shape-rendering=\"crispEdges\">\n",
                icon.side, icon.side, icon.side, icon.side);
  svg += buffer;
  for (int y = 0; y < icon.side; ++y) {
    for (int x = 0; x < icon.side;) {
      const uint32_t pixel = icon.argb[static_cast<size_t>(y) * icon.side + x];
      int run = 1;
      while (x + run < icon.side && icon.argb[static_cast<size_t>(y) * icon.side + x + run] == pixel) ++run;
      if (Opaque(pixel)) {
        std::snprintf(buffer, sizeof buffer, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06x\"/>\n",
                      x, y, run, pixel & 0xFFFFFFu);
        svg += buffer;
      }
      // Transparent runs are skipped too, leaving gaps in the SVG.
      x += run;
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace icons
