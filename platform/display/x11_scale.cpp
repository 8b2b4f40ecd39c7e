/*
 * Picks a whole-number scale for an X display by trying its sources in turn and returning at the
 * first that gives a value, with 1 as the last resort.
 */
#include "platform/display/x11_scale.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/display/display_scale.h"

namespace platform::display {
namespace {

constexpr double kMillimetresPerInch = 25.4;

// The screen's dots per inch across, from its size; nullopt when the server does not know it.
std::optional<double> ScreenDpi(::Display* connection) {
  const int screen = DefaultScreen(connection);
  const int millimetres = DisplayWidthMM(connection, screen);
  // Also guards the division below against zero.
  if (millimetres <= 0) return std::nullopt;
  // For example, 1920 pixels over 508 mm gives 1920 * 25.4 / 508 = 96.
  return DisplayWidth(connection, screen) * kMillimetresPerInch / millimetres;
}

}  // namespace

int ChooseX11Scale(::Display* connection) {
  // An empty variable counts as unset. A rejected one is reported, then the choice carries on with
  // the display's own sources.
  if (const char* setting = std::getenv("SIZORAMA_SCALE"); setting && *setting) {
    if (std::optional<int> scale = ParseScaleSetting(setting)) return *scale;
    std::fprintf(stderr, "sizorama: SIZORAMA_SCALE=%s is not a whole number from 1 to %d; ignored\n", setting,
                 kMaxScale);
  }
  if (const char* resources = XResourceManagerString(connection)) {
    if (std::optional<double> dpi = XftDpiOf(resources)) return ScaleForDpi(*dpi);
  }
  if (std::optional<double> dpi = ScreenDpi(connection)) return ScaleForDpi(*dpi);
  return 1;
}

}  // namespace platform::display
