// Lines, rectangles, ellipses, region fills and single pixels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/gdi/device_context.h"
#include "platform/gdi/ellipse_spans.h"
#include "platform/gdi/gdi_object.h"
#include "platform/gdi/painter.h"

namespace platform {

namespace {

// Brush handles below this value are system colour indices plus one.
constexpr uintptr_t kSystemColorBrushLimit = COLOR_MENUBAR + 2;

// The colour a brush paints with; false for a hollow or unknown brush. `selected`: the brush
// of a context, which stays usable while its deletion waits.
bool BrushColor(HBRUSH brush, COLORREF* color, bool selected = false) {
  // Small handle values stand for system colours and are tested before the object table:
  // COLOR_WINDOW + 1 arrives as 6 and reads colour 5. Zero is left out because it would give index
  // -1. Real brush handles must therefore not fall below the limit.
  uintptr_t value = FromHandle(brush);
  if (value > 0 && value < kSystemColorBrushLimit) {
    *color = GetSysColor(static_cast<int>(value - 1));
    return true;
  }
  // A brush passed in by the caller must be live, while one selected into a context is found
  // through the lookup for selected objects.
  auto* object = selected ? FindSelectedAs<BrushObject>(brush) : FindGdiObjectAs<BrushObject>(brush);
  if (!object || object->hollow) return false;
  *color = object->color;
  return true;
}

RECT Normalized(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
              std::max(top, bottom)};
}

// Works on its own copy of the rectangle, moving it from the context's logical coordinates to
// those of the surface, which the painter and the clip use.
RECT ToSurface(const DeviceContext& context, RECT rect) {
  rect.left += context.origin.x;
  rect.right += context.origin.x;
  rect.top += context.origin.y;
  rect.bottom += context.origin.y;
  return rect;
}

// On/off run lengths of the styled one-pixel pens, in pixels along the line.
struct DashPattern {
  // Even positions are drawn runs and odd ones gaps, so `count` has to be even for the pattern to
  // repeat properly. Entries beyond `count` are not read.
  int runs[6];
  int count;
};
constexpr DashPattern kDot{{1, 1}, 2};
constexpr DashPattern kDash{{6, 2}, 2};
constexpr DashPattern kDashDot{{6, 2, 1, 2}, 4};
constexpr DashPattern kDashDotDot{{6, 2, 1, 2, 1, 2}, 6};

// Null means a solid line, which covers wide pens of any style as well as styles without a pattern
// here.
const DashPattern* PatternOf(const PenObject& pen) {
  if (pen.width != 1) return nullptr;  // styles apply to one-pixel pens only
  switch (pen.style) {
    case PS_DOT: return &kDot;
    case PS_DASH: return &kDash;
    case PS_DASHDOT: return &kDashDot;
    case PS_DASHDOTDOT: return &kDashDotDot;
    default: return nullptr;
  }
}

// Finds the run that holds `step` after reducing it to one period. For kDashDot the period is 11:
// step 19 becomes 8, passes the runs of 6 and 2 with 0 left, and lands in the third run, which is
// drawn. `step` must not be negative.
bool PatternOn(const DashPattern& pattern, int step) {
  int period = 0;
  for (int i = 0; i < pattern.count; ++i) period += pattern.runs[i];
  step %= period;
  for (int i = 0; i < pattern.count; ++i) {
    if (step < pattern.runs[i]) return i % 2 == 0;
    step -= pattern.runs[i];
  }
  return false;
}

// A pen of `width` pixels covers a square of that side on each pixel of the path.
void Stamp(Painter& painter, int x, int y, int width, uint32_t pixel) {
  if (width == 1) {
    painter.Plot(x, y, pixel);
    return;
  }
  // Odd widths are centred on the path; even ones reach one pixel further right and down. Width 3
  // covers x - 1 to x + 1, width 4 covers x - 1 to x + 2.
  int before = (width - 1) / 2;
  for (int row = y - before; row < y - before + width; ++row) {
    painter.FillSpan(row, x - before, x - before + width, pixel);
  }
}

// Draws from `from` up to, not including, `to` (logical), advancing the context's pattern.
void DrawLine(DeviceContext& context, Painter& painter, POINT from, POINT to) {
  auto* pen = FindSelectedAs<PenObject>(context.pen);
  // Without a usable pen nothing is painted; LineTo still moves the position, because it does so
  // itself.
  if (!pen || pen->style == PS_NULL) return;
  uint32_t pixel = PixelFromColor(pen->color);
  int x = from.x + context.origin.x, y = from.y + context.origin.y;
  int dx = to.x - from.x, dy = to.y - from.y;
  const DashPattern* pattern = PatternOf(*pen);
  // Both directions start on `from` and stop short of `to`. From x = 10 with dx = -4 the span is
  // [7, 11), which covers 10 down to 7 and omits 6.
  if (!pattern && pen->width == 1 && dy == 0) {
    // Horizontal solid lines are the common case of grids and borders: one span.
    painter.FillSpan(y, dx >= 0 ? x : x + dx + 1, dx >= 0 ? x + dx : x + 1, pixel);
    return;
  }
  int stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -1 : 1;
  int ax = std::abs(dx), ay = std::abs(dy);
  int steps = std::max(ax, ay);
  // Bresenham along the major axis; the error term decides the minor-axis steps.
  int error = (ax >= ay ? ax : ay) / 2;
  // With dx = 5 and dy = 2 the error starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1) and
  // (4,2); the walk ends on (5,2) without drawing it.
  for (int i = 0; i < steps; ++i) {
    if (!pattern || PatternOn(*pattern, context.styleStep)) Stamp(painter, x, y, pen->width, pixel);
    // The step counts gaps and clipped pixels too, so the dashes do not shift with the clip. It
    // lives in the context so that a pattern can run on into the next segment.
    ++context.styleStep;
    if (ax >= ay) {
      x += stepX;
      error -= ay;
      if (error < 0) {
        y += stepY;
        error += ax;
      }
    } else {
      y += stepY;
      error -= ax;
      if (error < 0) {
        x += stepX;
        error += ay;
      }
    }
  }
}

// A context that may draw, with its painter, or nothing.
template <class F>
BOOL WithPainter(HDC dc, F&& draw) {
  DeviceContext* context = FindDeviceContext(dc);
  if (!context) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!context->canDraw) return TRUE;  // an information context draws nothing
  Painter painter(context->surface, context->clip);
  draw(*context, painter);
  return TRUE;
}

// Pixel rows of an ellipse inside `box` (surface coordinates), outlined by a pen of `penWidth`
// pixels (0: no pen) centred on the path through the box's outermost pixel centres.
void PaintEllipse(Painter& painter, const RECT& box, int penWidth, const uint32_t* penPixel,
                  const uint32_t* brushPixel) {
  int width = box.right - box.left, height = box.bottom - box.top;
  // Rows and columns count from the box's corner, and `last` is included. A null pixel (no pen or
  // hollow brush) or a reversed range paints nothing, so callers need not test for either.
  auto fill = [&](int row, int first, int last, const uint32_t* pixel) {
    if (pixel && first <= last) painter.FillSpan(box.top + row, box.left + first, box.left + last + 1, *pixel);
  };
  if (penWidth <= 1) {
    // The pixels of the inscribed ellipse; with a pen, those with a neighbour outside it form
    // the outline, which keeps a one-pixel outline closed.
    double semiX = width / 2.0, semiY = height / 2.0;
    auto span = [&](int row, int* first, int* last) {
      return row >= 0 && row < height &&
             EllipseRowSpan(semiX, semiY, width, height, row, true, first, last);
    };
    // Three neighbouring rows are kept at a time: the one above, the current one and the one
    // below. Each is computed once and then handed upwards at the end of the loop.
    int first, last, firstAbove = 0, lastAbove = -1, firstBelow = 0, lastBelow = -1;
    bool above = false;
    bool here = span(0, &first, &last);
    for (int row = 0; row < height; ++row) {
      bool below = span(row + 1, &firstBelow, &lastBelow);
      if (here) {
        if (penWidth == 0) {
          fill(row, first, last, brushPixel);
        } else {
          int innerFirst = first + 1, innerLast = last - 1;
          if (above && below) {
            // A pixel is interior only if its left, right, upper and lower neighbours are all
            // inside. For a row 2 to 9 between rows 4 to 7 and 1 to 10, the interior is 4 to 7,
            // and the pen gets 2 to 3 and 8 to 9.
            innerFirst = std::max({innerFirst, firstAbove, firstBelow});
            innerLast = std::min({innerLast, lastAbove, lastBelow});
          } else {
            // The first and last rows of the shape border the outside along their whole length, so
            // the interior is made empty and the pen takes the full row.
            innerLast = innerFirst - 1;
          }
          if (innerFirst <= innerLast) {
            fill(row, first, innerFirst - 1, penPixel);
            fill(row, innerFirst, innerLast, brushPixel);
            fill(row, innerLast + 1, last, penPixel);
          } else {
            fill(row, first, last, penPixel);
          }
        }
      }
      above = here;
      firstAbove = first;
      lastAbove = last;
      here = below;
      first = firstBelow;
      last = lastBelow;
    }
    return;
  }
  // A wide pen: the ring between the path widened by half the pen on each side.
  double path = (width - 1) / 2.0, pathY = (height - 1) / 2.0;
  double half = penWidth / 2.0;
  // The outer edge extends beyond the box by about half the pen, so the scan starts above row 0
  // and ends below the last row. Rounding up keeps odd widths covered.
  int reach = (penWidth + 1) / 2;
  for (int row = -reach; row < height + reach; ++row) {
    int outerFirst, outerLast, innerFirst, innerLast;
    if (!EllipseRowSpan(path + half, pathY + half, width, height, row, true, &outerFirst, &outerLast)) continue;
    if (EllipseRowSpan(path - half, pathY - half, width, height, row, false, &innerFirst, &innerLast)) {
      fill(row, outerFirst, innerFirst - 1, penPixel);
      fill(row, innerFirst, innerLast, brushPixel);
      fill(row, innerLast + 1, outerLast, penPixel);
    } else {
      // The hole inside the ring does not reach this row, so the pen covers all of it.
      fill(row, outerFirst, outerLast, penPixel);
    }
  }
}

}  // namespace

}  // namespace platform

using platform::DeviceContext;
using platform::Painter;

BOOL LineTo(HDC dc, int x, int y) {
  BOOL drawn = platform::WithPainter(dc, [&](DeviceContext& context, Painter& painter) {
    platform::DrawLine(context, painter, context.position, POINT{x, y});
  });
  // The position moves after drawing, since the line starts from the old one. It also moves for a
  // context that cannot draw.
  if (DeviceContext* context = platform::FindDeviceContext(dc)) context->position = POINT{x, y};
  return drawn;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  return platform::WithPainter(dc, [&](DeviceContext& context, Painter& painter) {
    // The pattern starts afresh for the polyline, then runs on across its corners instead of
    // restarting at each point. The current position is neither used nor changed.
    context.styleStep = 0;
    for (int i = 1; i < count; ++i) platform::DrawLine(context, painter, points[i - 1], points[i]);
  });
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  COLORREF color;
  // The brush is resolved before the context, so a hollow or unknown brush fails the call even
  // when `dc` is valid.
  if (!rect || !platform::BrushColor(brush, &color)) return FALSE;
  return platform::WithPainter(dc, [&](DeviceContext& context, Painter& painter) {
    painter.FillRect(platform::ToSurface(context, *rect), platform::PixelFromColor(color));
  });
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  COLORREF color;
  if (!rect || !platform::BrushColor(brush, &color)) return FALSE;
  return platform::WithPainter(dc, [&](DeviceContext& context, Painter& painter) {
    RECT r = platform::ToSurface(context, *rect);
    // An empty rectangle has to stop here: the edge strips are built from single sides, so a
    // zero-width one would still yield a strip one pixel wide.
    if (r.left >= r.right || r.top >= r.bottom) return;
    uint32_t pixel = platform::PixelFromColor(color);
    // The four strips overlap at the corners, and coincide in a box one pixel high or wide. That
    // is harmless because they write one fixed colour; an inverting frame could not be built this
    // way.
    painter.FillRect(RECT{r.left, r.top, r.right, r.top + 1}, pixel);
    painter.FillRect(RECT{r.left, r.bottom - 1, r.right, r.bottom}, pixel);
    painter.FillRect(RECT{r.left, r.top, r.left + 1, r.bottom}, pixel);
    painter.FillRect(RECT{r.right - 1, r.top, r.right, r.bottom}, pixel);
  });
}

BOOL InvertRect(HDC dc, const RECT* rect) {
  if (!rect) return FALSE;
  return platform::WithPainter(dc, [&](DeviceContext& context, Painter& painter) {
    RECT r = platform::ToSurface(context, *rect);
    // Each row is inverted once, so a second call with the same rectangle and clip restores the
    // pixels.
    for (int y = r.top; y < r.bottom; ++y) painter.InvertSpan(y, r.left, r.right);
  });
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  return platform::WithPainter(dc, [&](DeviceContext& context, Painter& painter) {
    // A negative size extends left or up from the start: x = 20 with width -10 covers [10, 20).
    RECT r = platform::ToSurface(context, platform::Normalized(x, y, x + width, y + height));
    COLORREF color = 0;
    switch (rop) {
      case BLACKNESS: painter.FillRect(r, 0x000000); break;
      case WHITENESS: painter.FillRect(r, 0xFFFFFF); break;
      case DSTINVERT:
        for (int row = r.top; row < r.bottom; ++row) painter.InvertSpan(row, r.left, r.right);
        break;
      case PATCOPY:
        // A hollow brush leaves the surface as it is, yet the call still succeeds.
        if (platform::BrushColor(context.brush, &color, true)) painter.FillRect(r, platform::PixelFromColor(color));
        break;
      case PATINVERT:
        if (platform::BrushColor(context.brush, &color, true)) {
          uint32_t pattern = platform::PixelFromColor(color);
          for (int row = r.top; row < r.bottom; ++row) {
            for (int col = r.left; col < r.right; ++col) {
              // Read does no clipping of its own, so the Visible test must come first to keep it
              // within the surface.
              if (painter.Visible(col, row)) painter.Plot(col, row, painter.Read(col, row) ^ pattern);
            }
          }
        }
        break;
      default: break;
    }
  });
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  return platform::WithPainter(dc, [&](DeviceContext& context, Painter& painter) {
    RECT r = platform::Normalized(left, top, right, bottom);
    auto* pen = platform::FindSelectedAs<platform::PenObject>(context.pen);
    bool outlined = pen && pen->style != PS_NULL;
    COLORREF color;
    if (platform::BrushColor(context.brush, &color, true)) {
      // Inside the outline; without a pen the fill takes the outline's place but one pixel
      // less on the right and bottom, as the documented interface does.
      RECT inner = outlined ? RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}
                            : RECT{r.left, r.top, r.right - 1, r.bottom - 1};
      painter.FillRect(platform::ToSurface(context, inner), platform::PixelFromColor(color));
    }
    if (!outlined || r.right - r.left < 1 || r.bottom - r.top < 1) return;
    POINT saved = context.position;
    // The outline begins its own pattern at the first corner, and the saved step is put back so
    // that a dashed LineTo sequence around this call continues undisturbed.
    int savedStep = context.styleStep;
    context.styleStep = 0;
    POINT corners[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1},
                       {r.left, r.bottom - 1}, {r.left, r.top}};
    if (r.right - r.left == 1 || r.bottom - r.top == 1) {
      // A one-pixel-wide box has no closed path; its line includes the far end.
      platform::DrawLine(context, painter, corners[0], POINT{r.right, r.bottom});
    } else {
      // Each side omits its end pixel and the next side starts with it, so the last side, back to
      // the first corner, closes the path without a gap.
      for (int i = 1; i < 5; ++i) platform::DrawLine(context, painter, corners[i - 1], corners[i]);
    }
    context.position = saved;
    context.styleStep = savedStep;
  });
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  return platform::WithPainter(dc, [&](DeviceContext& context, Painter& painter) {
    RECT box = platform::ToSurface(context, platform::Normalized(left, top, right, bottom));
    if (box.right - box.left <= 0 || box.bottom - box.top <= 0) return;
    auto* pen = platform::FindSelectedAs<platform::PenObject>(context.pen);
    // Width 0 stands for no outline and goes with a null pen pixel, so the brush then covers the
    // whole ellipse.
    int penWidth = pen && pen->style != PS_NULL ? pen->width : 0;
    uint32_t penPixel = pen ? platform::PixelFromColor(pen->color) : 0;
    COLORREF color;
    uint32_t brushPixel = 0;
    bool filled = platform::BrushColor(context.brush, &color, true);
    if (filled) brushPixel = platform::PixelFromColor(color);
    platform::PaintEllipse(painter, box, penWidth, penWidth ? &penPixel : nullptr,
                           filled ? &brushPixel : nullptr);
  });
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  auto* object = platform::FindGdiObjectAs<platform::RegionObject>(region);
  COLORREF color;
  if (!object || !platform::BrushColor(brush, &color)) return FALSE;
  return platform::WithPainter(dc, [&](DeviceContext& context, Painter& painter) {
    // The origin is applied to a copy, since shifting the object itself would move the caller's
    // region with every fill.
    platform::Region shifted = object->region;
    shifted.Offset(context.origin.x, context.origin.y);
    painter.FillRegion(shifted, platform::PixelFromColor(color));
  });
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  if (!rect) return FALSE;
  return platform::WithPainter(dc, [&](DeviceContext& context, Painter& painter) {
    RECT r = platform::ToSurface(context, *rect);
    if (r.left >= r.right || r.top >= r.bottom) return;
    // Every other pixel of the border, on the surface's checkerboard, each pixel once.
    auto dot = [&](int x, int y) {
      // The pixels are inverted, so drawing the same rectangle again erases it. Taking the parity
      // from surface coordinates makes both calls pick the same pixels.
      if (((x + y) & 1) == 0) painter.Invert(x, y);
    };
    for (int x = r.left; x < r.right; ++x) {
      dot(x, r.top);
      // In a box one pixel high the top and bottom rows are the same, and inverting them twice
      // would cancel out. The side loop guards the one-pixel-wide box likewise and skips the
      // corners already done.
      if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
      dot(r.left, y);
      if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
  });
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  COLORREF result = CLR_INVALID;
  platform::WithPainter(dc, [&](DeviceContext& context, Painter& painter) {
    int sx = x + context.origin.x, sy = y + context.origin.y;
    // A clipped pixel leaves the result at CLR_INVALID, as do a stale `dc` and a context that
    // cannot draw, so the caller cannot tell these apart.
    if (!painter.Visible(sx, sy)) return;
    painter.Plot(sx, sy, platform::PixelFromColor(color));
    result = color & 0xFFFFFF;
  });
  return result;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  COLORREF result = CLR_INVALID;
  platform::WithPainter(dc, [&](DeviceContext& context, Painter& painter) {
    int sx = x + context.origin.x, sy = y + context.origin.y;
    // The test keeps the read within the surface and also hides clipped pixels, which give
    // CLR_INVALID even though they exist.
    if (painter.Visible(sx, sy)) result = platform::ColorFromPixel(painter.Read(sx, sy));
  });
  return result;
}
