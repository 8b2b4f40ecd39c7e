/*
 * Scales dialog units to pixels through one rounding helper, so x and y differ only in the base
 * measure and the divisor, 4 or 8.
 */
#include "platform/controls/dialog_units.h"

namespace platform::controls {

namespace {
// value * numerator / denominator rounded half away from zero, as MulDiv does.
int ScaleRounded(int value, int numerator, int denominator) {
  // Widened first, so the product cannot overflow int. Units 5 with base 6 over 4: (30 + 2) / 4 =
  // 8, and -5 gives -8.
  long long product = static_cast<long long>(value) * numerator;
  long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : -((-product + half) / denominator));
}
}  // namespace

int HorizontalPixels(int units, BaseUnits base) { return ScaleRounded(units, base.x, 4); }
int VerticalPixels(int units, BaseUnits base) { return ScaleRounded(units, base.y, 8); }

// Edges are scaled as coordinates, so rectangles that share an edge in units share it in pixels.
RECT PixelRect(const RECT& r, BaseUnits base) {
  return RECT{HorizontalPixels(r.left, base), VerticalPixels(r.top, base),
              HorizontalPixels(r.right, base), VerticalPixels(r.bottom, base)};
}

}  // namespace platform::controls
