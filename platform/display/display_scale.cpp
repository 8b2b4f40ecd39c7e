/*
 * Turns a setting's text or a screen's dots per inch into a whole scale from 1 to kMaxScale. One
 * parser reads the scale directly; another extracts a dpi figure from resource text, in the unit
 * that the dpi conversion takes. The functions share no state, and both parsers answer nullopt for
 * unusable text.
 */
#include "platform/display/display_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform::display {
namespace {

constexpr double kBaseDpi = 96;
// A screen counts as the next scale from this far below it: 1.75 x 96 = 168 dpi is scale 2.
constexpr double kRoundUpFrom = 0.25;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<int> ParseScaleSetting(std::string_view text) {
  text = Trim(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so "2x" and "1.5" are refused, as is an empty text.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxScale) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> XftDpiOf(std::string_view resources) {
  constexpr std::string_view kName = "Xft.dpi";
  std::optional<double> found;
  while (!resources.empty()) {
    const size_t lineEnd = std::min(resources.find('\n'), resources.size());
    std::string_view line = Trim(resources.substr(0, lineEnd));
    resources.remove_prefix(std::min(lineEnd + 1, resources.size()));
    if (line.substr(0, kName.size()) != kName) continue;
    line = Trim(line.substr(kName.size()));
    // The colon must follow the name, which rules out longer names that merely begin with Xft.dpi.
    if (line.empty() || line.front() != ':') continue;
    line = Trim(line.substr(1));
    double value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // The last entry wins, as it does for the X resource manager.
    if (error == std::errc() && end == line.data() + line.size() && value > 0 && std::isfinite(value)) found = value;
  }
  return found;
}

int ScaleForDpi(double dotsPerInch) {
  // The negated comparison also catches NaN, which would pass a plain `<= 0` test.
  if (!(dotsPerInch > 0) || !std::isfinite(dotsPerInch)) return 1;
  // 144 dpi gives 1.5 + 0.25 = 1.75, so scale 1; 288 gives 3.25, so scale 3.
  const int scale = static_cast<int>(std::floor(dotsPerInch / kBaseDpi + kRoundUpFrom));
  return std::clamp(scale, 1, kMaxScale);
}

}  // namespace platform::display
