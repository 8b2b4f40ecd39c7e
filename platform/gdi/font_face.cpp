/*
 * Opens a font file through FreeType at one pixel size, derives Windows-style text metrics from it
 * and renders glyphs to one byte per pixel on demand. Open sets the size first and then measures
 * characters through GlyphOf, so much of the glyph cache is already filled when it returns.
 * GlyphOf is const but changes the caches and FreeType's glyph slot, with no lock around either.
 */
#include "platform/gdi/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Monochrome rendering with the hinting meant for it: every pixel is ink or background.
constexpr FT_Int32 kLoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;

// The character range that the metrics describe (the 8-bit range of the interface).
constexpr uint32_t kFirstChar = 0x20;
constexpr uint32_t kLastChar = 0xFF;
constexpr int kLetterCount = 52;

// Created on first use and never released, so faces that are destroyed during program exit still
// have a valid library behind them. A failed start is remembered as null.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library created = nullptr;
    if (FT_Init_FreeType(&created) != 0) created = nullptr;
    return created;
  }();
  return library;
}

// Converts font units to whole pixels, rounding to nearest: 1901 units at 11 pixels and 2048 units
// per em is 10.21, so 10.
LONG Scaled(long fontUnits, int pixelSize, int unitsPerEm) {
  return static_cast<LONG>(std::lround(static_cast<double>(fontUnits) * pixelSize / unitsPerEm));
}

}  // namespace

// The face is stored in the object as soon as it is open, so a later failure return frees it
// through the destructor.
std::shared_ptr<FontFace> FontFace::Open(const std::string& file, int index, const std::string& family,
                                         const FontRequest& request) {
  FT_Library library = Library();
  if (!library) return nullptr;
  std::shared_ptr<FontFace> font(new FontFace());
  if (FT_New_Face(library, file.c_str(), index, &font->face_) != 0) {
    font->face_ = nullptr;
    return nullptr;
  }
  FT_Face face = font->face_;
  int units = face->units_per_EM;
  int pixelSize = request.pixelSize;
  // The descender is negative, so the subtraction adds the two parts. With 2048 units, ascender
  // 1901 and descender -483, a cell of 16 gives 16 * 2048 / 2384 = 13.7, an em of 14.
  if (request.sizeIsCell) {
    // A cell height asked for: the em that gives that ascent plus descent.
    pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<double>(request.pixelSize) * units /
                                                          (face->ascender - face->descender))));
  }
  // Must precede every Advance call below, since glyphs are cached at the size in force when they
  // load. Width 0 means the same as the height.
  if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) return nullptr;
  font->family_ = family;

  TEXTMETRICA& tm = font->metrics_;
  LONG ascent = Scaled(face->ascender, pixelSize, units);
  LONG descent = Scaled(-face->descender, pixelSize, units);
  LONG natural = ascent + descent;
  if (request.cellHeight > natural) {
    // Padding with internal leading, the larger half above the ascent.
    LONG extra = request.cellHeight - natural;
    // A natural height of 13 padded to 16 has 3 extra rows: 2 go above and 1 below. A face already
    // taller than the cell is not shrunk.
    ascent += (extra + 1) / 2;
    descent += extra / 2;
  }
  tm.tmAscent = ascent;
  tm.tmDescent = descent;
  tm.tmHeight = ascent + descent;
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - pixelSize);
  tm.tmExternalLeading = std::max<LONG>(0, Scaled(face->height - (face->ascender - face->descender),
                                                   pixelSize, units));
  if (request.cellHeight > 0) tm.tmExternalLeading = 0;
  int widest = 0;
  for (uint32_t c = kFirstChar; c <= kLastChar; ++c) {
    // Characters the face lacks are skipped, or the width of its missing-glyph box would count.
    if (FT_Get_Char_Index(face, c) != 0) widest = std::max(widest, font->Advance(c));
  }
  tm.tmMaxCharWidth = widest;
  // The mean advance of the 52 Latin letters, rounded: what dialog layouts are sized by.
  int letters = 0;
  for (char c = 'a'; c <= 'z'; ++c) letters += font->Advance(c) + font->Advance(c - 'a' + 'A');
  // Adding half the count rounds the integer division: a sum of 345 gives 371 / 52 = 7.
  tm.tmAveCharWidth = (letters + kLetterCount / 2) / kLetterCount;
  bool bold = request.family == FontFamily::SansBold;
  bool fixed = request.family == FontFamily::Mono;
  tm.tmWeight = bold ? FW_BOLD : FW_NORMAL;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = static_cast<BYTE>(kFirstChar);
  tm.tmLastChar = static_cast<BYTE>(kLastChar);
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
  tm.tmCharSet = ANSI_CHARSET;
  // TMPF_FIXED_PITCH is inverted in Windows: the bit set means variable pitch, so the sans faces
  // carry it.
  tm.tmPitchAndFamily = static_cast<BYTE>((fixed ? FF_MODERN : FF_SWISS | TMPF_FIXED_PITCH) |
                                          TMPF_VECTOR | TMPF_TRUETYPE);

  font->underlineOffset_ = std::max<int>(1, Scaled(-face->underline_position, pixelSize, units));
  // Keeps the underline's first row inside the descent where there is room: a descent of 3 allows
  // an offset of at most 2.
  font->underlineOffset_ = std::min<int>(font->underlineOffset_, std::max<LONG>(1, descent - 1));
  font->underlineThickness_ = std::max<int>(1, Scaled(face->underline_thickness, pixelSize, units));
  return font;
}

FontFace::~FontFace() {
  if (face_) FT_Done_Face(face_);
}

// The returned reference stays valid while the face lives, because neither the array nor the map
// moves its elements. A glyph that fails to load is cached as an empty one and not tried again.
const Glyph& FontFace::GlyphOf(uint32_t codePoint) const {
  if (codePoint < kDirectGlyphs) {
    std::optional<Glyph>& slot = direct_[codePoint];
    if (!slot) slot = Load(codePoint);
    return *slot;
  }
  auto it = others_.find(codePoint);
  if (it == others_.end()) it = others_.emplace(codePoint, Load(codePoint)).first;
  return it->second;
}

Glyph FontFace::Load(uint32_t codePoint) const {
  Glyph glyph;
  if (FT_Load_Char(face_, codePoint, kLoadFlags) != 0) return glyph;
  FT_GlyphSlot slot = face_->glyph;
  // Advances are in 1/64 pixel, so adding 32 rounds: 480 (7.5 pixels) becomes 8.
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.ink.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      // Eight pixels share a byte, the leftmost in the highest bit: x = 10 reads byte 1 shifted
      // right by 5.
      glyph.ink[static_cast<size_t>(y) * glyph.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
  }
  return glyph;
}

}  // namespace platform
