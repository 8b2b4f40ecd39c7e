// Text output and measurement: TextOutA, ExtTextOutA, DrawTextA, TabbedTextOutA and metrics.
#include <algorithm>
#include <cstring>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi_object.h"
#include "platform/gdi/painter.h"

namespace platform {

namespace {

// Default tab spacing, in average character widths.
constexpr int kDefaultTabCharacters = 8;

// Decodes one character at `*p` (below `end`): UTF-8, the layer's code page, with a byte
// that starts no valid sequence taken as the Latin-1 character of that value.
uint32_t NextCodePoint(const unsigned char*& p, const unsigned char* end) {
  unsigned char lead = *p++;
  if (lead < 0x80) return lead;
  int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || end - p < length - 1) return lead;
  uint32_t value = lead & (0xFF >> (length + 1));
  for (int i = 1; i < length; ++i) {
    if ((p[i - 1] & 0xC0) != 0x80) return lead;
    value = (value << 6) | (p[i - 1] & 0x3F);
  }
  p += length - 1;
  return value;
}

// How a line's bytes become characters and positions.
struct LineStyle {
  bool prefixes = false;      // '&' marks the next character for an underline
  bool showPrefix = true;     // draw that underline
  bool expandTabs = false;
  int tabCount = 0;           // tab positions in pixels from the line's start; see NextTab
  const INT* tabStops = nullptr;
  int tabSpacing = 0;         // regular spacing when no positions are given
  int tabShift = 0;           // the line's start relative to the tab origin
};

int NextTab(const LineStyle& style, int x, int spaceWidth) {
  int absolute = x + style.tabShift;
  if (style.tabCount >= 2) {
    for (int i = 0; i < style.tabCount; ++i) {
      int stop = std::abs(style.tabStops[i]);
      if (stop > absolute) return stop - style.tabShift;
    }
    return x + spaceWidth;  // past the last position a tab is one space
  }
  int spacing = style.tabCount == 1 ? std::abs(style.tabStops[0]) : style.tabSpacing;
  if (spacing <= 0) return x + spaceWidth;
  return (absolute / spacing + 1) * spacing - style.tabShift;
}

// Walks a line: calls visit(codePoint, x, advance, underlined) for each drawn character and
// answers the line's width. Measuring and drawing share it, so they agree to the pixel.
template <class Visit>
int WalkLine(const FontFace& face, const char* text, int count, const LineStyle& style, Visit visit) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const auto* end = p + count;
  int x = 0;
  bool underlineNext = false;
  while (p < end) {
    if (style.prefixes && *p == '&' && !underlineNext) {
      ++p;
      if (p < end && *p == '&') {
        underlineNext = false;
      } else {
        underlineNext = true;
        continue;
      }
    }
    bool underlined = underlineNext && style.showPrefix;
    underlineNext = false;
    uint32_t codePoint = NextCodePoint(p, end);
    if (codePoint == '\t' && style.expandTabs) {
      x = std::max(x, NextTab(style, x, face.Advance(' ')));
      continue;
    }
    int advance = face.Advance(codePoint);
    visit(codePoint, x, advance, underlined);
    x += advance;
  }
  return x;
}

int MeasureLine(const FontFace& face, const char* text, int count, const LineStyle& style) {
  return WalkLine(face, text, count, style, [](uint32_t, int, int, bool) {});
}

// Draws one line with the context's font and colours; (x, y) is the cell's top-left corner in
// surface coordinates. `underlinesOnly` draws the prefix underlines and nothing else.
int DrawTextLine(DeviceContext& context, Painter& painter, FontObject& font, const FontFace& face, int x,
                 int y, const char* text, int count, const LineStyle& style, bool underlinesOnly = false) {
  const TEXTMETRICA& tm = face.Metrics();
  int baseline = y + tm.tmAscent;
  uint32_t ink = PixelFromColor(context.textColor);
  int width = MeasureLine(face, text, count, style);
  if (context.bkMode == OPAQUE && !underlinesOnly) {
    painter.FillRect(RECT{x, y, x + width, y + tm.tmHeight}, PixelFromColor(context.bkColor));
  }
  auto underline = [&](int from, int to) {
    for (int t = 0; t < face.UnderlineThickness(); ++t) {
      painter.FillSpan(baseline + face.UnderlineOffset() + t, x + from, x + to, ink);
    }
  };
  WalkLine(face, text, count, style, [&](uint32_t codePoint, int penX, int advance, bool underlined) {
    if (underlined) underline(penX, penX + advance);
    if (underlinesOnly) return;
    const Glyph& glyph = face.GlyphOf(codePoint);
    int left = x + penX + glyph.left;
    int top = baseline - glyph.top;
    const uint8_t* row = glyph.ink.data();
    for (int gy = 0; gy < glyph.height; ++gy, row += glyph.width) {
      for (int gx = 0; gx < glyph.width; ++gx) {
        if (row[gx]) painter.Plot(left + gx, top + gy, ink);
      }
    }
  });
  if (!underlinesOnly) {
    if (font.logFont.lfUnderline) underline(0, width);
    if (font.logFont.lfStrikeOut) painter.FillSpan(baseline - tm.tmAscent / 3, x, x + width, ink);
  }
  return width;
}

struct TextTarget {
  DeviceContext* context = nullptr;
  FontObject* font = nullptr;
  const FontFace* face = nullptr;
};

// The context and its font's face; false (with the error set) when either is missing.
bool Resolve(HDC dc, TextTarget* target) {
  target->context = FindDeviceContext(dc);
  if (!target->context) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  target->font = FindSelectedAs<FontObject>(target->context->font);
  target->face = target->font ? FaceOf(*target->font) : nullptr;
  return target->face != nullptr;
}

int LengthOf(const char* text, int count) {
  if (!text) return 0;
  return count < 0 ? static_cast<int>(std::strlen(text)) : count;
}

LineStyle TabbedStyle(const FontFace& face, int tabCount, const INT* tabStops, int shift) {
  LineStyle style;
  style.expandTabs = true;
  style.tabCount = tabStops ? std::max(tabCount, 0) : 0;
  style.tabStops = tabStops;
  style.tabSpacing = kDefaultTabCharacters * face.Metrics().tmAveCharWidth;
  style.tabShift = shift;
  return style;
}

}  // namespace

}  // namespace platform

using platform::DeviceContext;
using platform::LineStyle;
using platform::Painter;
using platform::TextTarget;

BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
  TextTarget target;
  if (!metrics || !platform::Resolve(dc, &target)) return FALSE;
  *metrics = target.face->Metrics();
  metrics->tmItalic = target.font->logFont.lfItalic ? 1 : 0;
  metrics->tmUnderlined = target.font->logFont.lfUnderline ? 1 : 0;
  metrics->tmStruckOut = target.font->logFont.lfStrikeOut ? 1 : 0;
  return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
  TextTarget target;
  if (!size || count < 0 || (count > 0 && !text) || !platform::Resolve(dc, &target)) return FALSE;
  size->cx = platform::MeasureLine(*target.face, text, count, LineStyle{});
  size->cy = target.face->Metrics().tmHeight;
  return TRUE;
}

int GetTextFaceA(HDC dc, int size, LPSTR faceName) {
  TextTarget target;
  if (!platform::Resolve(dc, &target)) return 0;
  const std::string& family = target.face->Family();
  if (!faceName) return static_cast<int>(family.size()) + 1;
  if (size <= 0) return 0;
  int copied = std::min<int>(size - 1, static_cast<int>(family.size()));
  std::memcpy(faceName, family.data(), copied);
  faceName[copied] = '\0';
  return copied + 1;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  TextTarget target;
  if (count < 0 || (count > 0 && !text) || !platform::Resolve(dc, &target)) return FALSE;
  DeviceContext& context = *target.context;
  if (!context.canDraw) return TRUE;
  Painter painter(context.surface, context.clip);
  platform::DrawTextLine(context, painter, *target.font, *target.face, x + context.origin.x, y + context.origin.y,
                     text, count, LineStyle{});
  return TRUE;
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* dx) {
  TextTarget target;
  if ((count > 0 && !text) || !platform::Resolve(dc, &target)) return FALSE;
  DeviceContext& context = *target.context;
  if (!context.canDraw) return TRUE;
  RECT limit{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  if (rect) {
    RECT surfaceRect{rect->left + context.origin.x, rect->top + context.origin.y, rect->right + context.origin.x,
                     rect->bottom + context.origin.y};
    if (options & ETO_OPAQUE) {
      Painter(context.surface, context.clip).FillRect(surfaceRect, platform::PixelFromColor(context.bkColor));
    }
    if (options & ETO_CLIPPED) limit = surfaceRect;
  }
  Painter painter(context.surface, context.clip, limit);
  int left = x + context.origin.x, top = y + context.origin.y;
  if (!dx) {
    platform::DrawTextLine(context, painter, *target.font, *target.face, left, top, text,
                       static_cast<int>(count), LineStyle{});
    return TRUE;
  }
  // Explicit advances: each character (byte) drawn on its own at the running position.
  for (UINT i = 0; i < count; ++i) {
    platform::DrawTextLine(context, painter, *target.font, *target.face, left, top, text + i, 1, LineStyle{});
    left += dx[i];
  }
  return TRUE;
}

LONG TabbedTextOutA(HDC dc, int x, int y, LPCSTR text, int count, int tabCount, const INT* tabStops,
                    int tabOrigin) {
  TextTarget target;
  if (count < 0 || (count > 0 && !text) || !platform::Resolve(dc, &target)) return 0;
  DeviceContext& context = *target.context;
  LineStyle style = platform::TabbedStyle(*target.face, tabCount, tabStops, x - tabOrigin);
  int width = platform::MeasureLine(*target.face, text, count, style);
  if (context.canDraw) {
    Painter painter(context.surface, context.clip);
    platform::DrawTextLine(context, painter, *target.font, *target.face, x + context.origin.x, y + context.origin.y,
                       text, count, style);
  }
  return MAKELONG(static_cast<WORD>(width), static_cast<WORD>(target.face->Metrics().tmHeight));
}

DWORD GetTabbedTextExtentA(HDC dc, LPCSTR text, int count, int tabCount, const INT* tabStops) {
  TextTarget target;
  if (count < 0 || (count > 0 && !text) || !platform::Resolve(dc, &target)) return 0;
  LineStyle style = platform::TabbedStyle(*target.face, tabCount, tabStops, 0);
  int width = platform::MeasureLine(*target.face, text, count, style);
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(width), static_cast<WORD>(target.face->Metrics().tmHeight)));
}

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  TextTarget target;
  if (!rect || !platform::Resolve(dc, &target)) return 0;
  DeviceContext& context = *target.context;
  const platform::FontFace& face = *target.face;
  const TEXTMETRICA& tm = face.Metrics();
  int length = platform::LengthOf(text, count);

  LineStyle style;
  style.prefixes = !(format & DT_NOPREFIX);
  style.showPrefix = !(format & DT_HIDEPREFIX);
  style.expandTabs = (format & DT_EXPANDTABS) != 0;
  // With DT_TABSTOP the second byte of the format holds the characters per tab, and the flags
  // it would otherwise carry do not apply.
  int tabCharacters = platform::kDefaultTabCharacters;
  if (format & DT_TABSTOP) {
    tabCharacters = static_cast<int>((format >> 8) & 0xFF);
    format &= ~static_cast<UINT>(0xFF00);
  }
  style.tabSpacing = tabCharacters * tm.tmAveCharWidth;
  int lineStep = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);

  // Lines end at line feeds (a carriage return before one is dropped) unless single-line, and
  // with DT_WORDBREAK also at the last space that keeps them inside the rectangle's width.
  const int wrapWidth = rect->right - rect->left;
  auto forEachLine = [&](auto visit) {
    if (format & DT_SINGLELINE) {
      visit(text, length, 0);
      return 1;
    }
    int lines = 0, start = 0;
    auto emit = [&](const char* line, int n) {
      if (!(format & DT_WORDBREAK)) {
        visit(line, n, lines++);
        return;
      }
      int pos = 0;
      do {
        int fit = -1;  // end of the longest run of whole words that fits
        int end = pos;
        while (true) {
          while (end < n && line[end] != ' ') ++end;
          if (fit > pos && platform::MeasureLine(face, line + pos, end - pos, style) > wrapWidth) break;
          fit = end;  // the first word always stays, even when it alone is too wide
          if (end == n) break;
          ++end;
        }
        visit(line + pos, fit - pos, lines++);
        pos = fit;
        while (pos < n && line[pos] == ' ') ++pos;  // the spaces at a break are not drawn
      } while (pos < n);
    };
    for (int i = 0; i <= length; ++i) {
      if (i == length || text[i] == '\n') {
        if (i == length && i == start && lines > 0) break;  // a final line feed adds no line
        int end = (i > start && text[i - 1] == '\r') ? i - 1 : i;
        emit(text + start, end - start);
        start = i + 1;
      }
    }
    return lines;
  };

  int widest = 0;
  int lineCount = forEachLine([&](const char* line, int n, int) {
    widest = std::max(widest, platform::MeasureLine(face, line, n, style));
  });
  int height = lineCount * lineStep;
  if (format & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }

  int top = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) {
      top = rect->top + (rect->bottom - rect->top - lineStep) / 2;
    } else if (format & DT_BOTTOM) {
      top = rect->bottom - lineStep;
    }
  }
  if (context.canDraw && length > 0) {
    RECT limit{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    if (!(format & DT_NOCLIP)) {
      limit = RECT{rect->left + context.origin.x, rect->top + context.origin.y, rect->right + context.origin.x,
                   rect->bottom + context.origin.y};
    }
    Painter painter(context.surface, context.clip, limit);
    forEachLine([&](const char* line, int n, int index) {
      int width = platform::MeasureLine(face, line, n, style);
      int left = rect->left;
      if (format & DT_CENTER) {
        left = rect->left + (rect->right - rect->left - width) / 2;
      } else if (format & DT_RIGHT) {
        left = rect->right - width;
      }
      platform::DrawTextLine(context, painter, *target.font, face, left + context.origin.x,
                         top + index * lineStep + context.origin.y, line, n, style,
                         (format & DT_PREFIXONLY) != 0);
    });
  }
  if (format & (DT_VCENTER | DT_BOTTOM)) return top - rect->top + height;
  return height;
}
