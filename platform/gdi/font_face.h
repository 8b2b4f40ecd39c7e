// One face at one pixel size: its metrics and its monochrome glyph bitmaps, cached.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/font_catalog.h"
#include "platform/win32_gdi.h"

struct FT_FaceRec_;

namespace platform {

struct Glyph {
  int advance = 0;  // hinted, whole pixels
  int left = 0;     // ink offset from the pen position
  int top = 0;      // ink rows above the baseline
  int width = 0;
  int height = 0;
  std::vector<uint8_t> ink;  // width x height, 1 where the glyph covers the pixel
};

class FontFace {
 public:
  // Opens face `index` of `file` at the request's size; null when FreeType cannot.
  static std::shared_ptr<FontFace> Open(const std::string& file, int index, const std::string& family,
                                        const FontRequest& request);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const TEXTMETRICA& Metrics() const { return metrics_; }
  const std::string& Family() const { return family_; }
  // Rows below the baseline and thickness of the underline, in pixels.
  int UnderlineOffset() const { return underlineOffset_; }
  int UnderlineThickness() const { return underlineThickness_; }

  // Loaded with the same hinting and mode as drawn, so measured and drawn advances agree.
  const Glyph& GlyphOf(uint32_t codePoint) const;
  int Advance(uint32_t codePoint) const { return GlyphOf(codePoint).advance; }

 private:
  FontFace() = default;
  Glyph Load(uint32_t codePoint) const;

  // Code points below this are cached in an array, the rest in a map.
  static constexpr uint32_t kDirectGlyphs = 256;

  FT_FaceRec_* face_ = nullptr;
  std::string family_;
  TEXTMETRICA metrics_{};
  int underlineOffset_ = 1;
  int underlineThickness_ = 1;
  mutable std::array<std::optional<Glyph>, kDirectGlyphs> direct_;
  mutable std::unordered_map<uint32_t, Glyph> others_;
};

}  // namespace platform
