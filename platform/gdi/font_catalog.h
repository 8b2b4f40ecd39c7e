// Which face and size a font description maps to, and the faces loaded so far.
#pragma once

#include <memory>
#include <string>

#include "platform/win32_gdi.h"

namespace platform {

class FontFace;

enum class FontFamily { Sans, SansBold, Mono };

// A face at one size: what a font object needs to draw and measure.
struct FontRequest {
  FontFamily family = FontFamily::Sans;
  int pixelSize = 11;   // the em height in pixels
  int cellHeight = 0;   // a cell padded to this height with internal leading; 0 for the face's own
  bool sizeIsCell = false;  // pixelSize is the wanted cell height (ascent plus descent), not the em
  bool operator==(const FontRequest&) const = default;
};

// The layer's mapping of a LOGFONTA: "System" is the system font; fixed-pitch faces and
// requests become DejaVu Sans Mono; everything else DejaVu Sans, bold from weight 700.
// A negative height is the character (em) height, a positive one the cell height.
FontRequest MapLogFont(const LOGFONTA& logFont);

// The request and description behind a stock font index (SYSTEM_FONT and the others).
FontRequest StockFontRequest(int index);
LOGFONTA StockLogFont(int index);

// The face for `request`, loaded once and shared; null when fontconfig finds no face of the
// exact family (the cause is reported once on standard error).
std::shared_ptr<const FontFace> LoadFontFace(const FontRequest& request);

// The families, by name and comma separated, of which no face can be loaded; empty when every
// family the layer draws with is there. Reports nothing itself.
std::string MissingFontFamilies();

}  // namespace platform
