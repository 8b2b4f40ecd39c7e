// How many device pixels one of the layer's pixels takes on a screen: 2 on a display of about
// 192 dots per inch, so windows keep their size to the eye while every layout stays exact.
#pragma once

#include <optional>
#include <string_view>

namespace platform::display {

// The largest scale the display takes: beyond it no screen has enough pixels for a window.
constexpr int kMaxScale = 4;

// The scale that SIZORAMA_SCALE asks for: a whole number from 1 (no scaling) to kMaxScale.
// Nullopt when the text is anything else.
std::optional<int> ParseScaleSetting(std::string_view text);

// The Xft.dpi value of an X resource database string ("Xft.dpi:\t192\n..."), if it holds one
// above zero.
std::optional<double> XftDpiOf(std::string_view resources);

// The scale for a screen of `dotsPerInch`: 96 is scale 1, and each further 96 adds one from a
// quarter below it on (168 and up is 2, 264 and up is 3), at most kMaxScale.
int ScaleForDpi(double dotsPerInch);

}  // namespace platform::display
