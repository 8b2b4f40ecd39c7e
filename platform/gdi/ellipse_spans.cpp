#include "platform/gdi/ellipse_spans.h"

#include <cmath>

namespace platform {

namespace {

// Largest k >= 0 with `offset` + k within `reach` of the centre, or -1.
int Extent(double offset, double reach, bool inclusive) {
  if (reach < offset || (!inclusive && reach == offset)) return -1;
  double k = std::floor(reach - offset);
  if (!inclusive && offset + k == reach) k -= 1;
  return static_cast<int>(k);
}

}  // namespace

bool EllipseRowSpan(double semiX, double semiY, int width, int height, int row, bool inclusive,
                    int* first, int* last) {
  if (semiX <= 0 || semiY <= 0) return false;
  // Distance of the row's centre from the ellipse's centre; exact in binary floating point,
  // so that rows `row` and `height - 1 - row` see the same value.
  double dy = std::fabs(row + 0.5 - height / 2.0);
  double ratio = dy / semiY;
  if (ratio > 1 || (!inclusive && ratio == 1)) return false;
  double halfWidth = semiX * std::sqrt(1 - ratio * ratio);
  if (width % 2 != 0) {
    // One centre column; its neighbours at whole distances.
    int k = Extent(0, halfWidth, inclusive);
    if (k < 0) return false;
    int centre = (width - 1) / 2;
    *first = centre - k;
    *last = centre + k;
  } else {
    // Two centre columns at half a pixel from the centre line.
    int k = Extent(0.5, halfWidth, inclusive);
    if (k < 0) return false;
    *first = width / 2 - 1 - k;
    *last = width / 2 + k;
  }
  return true;
}

}  // namespace platform
