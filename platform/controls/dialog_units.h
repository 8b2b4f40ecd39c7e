// Dialog template units: x units are a quarter of the dialog font's average character width,
// y units an eighth of its height.
#pragma once

#include <string_view>

#include "platform/win32_base.h"

namespace platform::controls {

struct BaseUnits {
  int x = 0;  // average character width in pixels
  int y = 0;  // character height in pixels
};

// The letters whose measured width gives a font's average character width, by the documented
// rule: the width of "A..Za..z" over 26, halved with rounding.
inline constexpr std::string_view kAverageWidthSample =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int AverageWidthFromSample(int sampleWidth) { return (sampleWidth / 26 + 1) / 2; }

// Pixels for dialog units, rounded to the nearest pixel as MulDiv rounds.
int HorizontalPixels(int units, BaseUnits base);
int VerticalPixels(int units, BaseUnits base);
RECT PixelRect(const RECT& unitsRect, BaseUnits base);

}  // namespace platform::controls
