#include "framework/font_spec.h"

#include <algorithm>
#include <cstring>

namespace framework {

namespace {

// Points per inch, for turning a point size into device pixels.
constexpr int kPointsPerInch = 72;

}  // namespace

void FontSpec::MakeFont(HDC dc) {
  ReleaseFont();
  font.Reset(CreateFontIndirectA(&logFont));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  charWidth = metrics.tmAveCharWidth;
  lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
}

void FontSpec::SetFace(HDC dc, LPCSTR faceName, int points) {
  if (faceName != nullptr && faceName[0] != '\0') {
    const size_t room = sizeof(logFont.lfFaceName) - 1;
    const size_t length = std::min(std::strlen(faceName), room);
    std::memcpy(logFont.lfFaceName, faceName, length);
    logFont.lfFaceName[length] = '\0';
  }
  logFont.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), kPointsPerInch);
  MakeFont(dc);
}

HGDIOBJ FontSpec::Select(HDC dc) const {
  SetTextColor(dc, color);
  return SelectObject(dc, font.Get());
}

BOOL FontSpec::ReleaseFont() { return font.Reset(); }

}  // namespace framework
