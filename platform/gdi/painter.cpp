/*
 * Every write is a horizontal span or a single pixel, cut down to the limit rectangle and the clip
 * region before it reaches the surface. Spans go through ForSpan, which calls its operation once
 * for each visible piece; rectangles and regions are broken down into such spans. Single pixels
 * ask Visible instead, which remembers the clip rectangle it last hit, so the clip must not change
 * while a painter is in use.
 */
#include "platform/gdi/painter.h"

#include <algorithm>

namespace platform {

template <class Op>
void Painter::ForSpan(int y, int x0, int x1, Op op) {
  if (y < limit_.top || y >= limit_.bottom) return;
  x0 = std::max<int>(x0, limit_.left);
  x1 = std::min<int>(x1, limit_.right);
  if (x0 >= x1) return;
  auto [first, last] = clip_.BandAt(y);
  for (const RECT* r = first; r != last; ++r) {
    int left = std::max<int>(x0, r->left);
    int right = std::min<int>(x1, r->right);
    // The rectangles of a band do not overlap, so no pixel reaches `op` twice; InvertSpan depends
    // on that, since a second XOR would undo the first.
    if (left < right) op(surface_.Row(y) + left, right - left);
  }
}

void Painter::FillSpan(int y, int x0, int x1, uint32_t pixel) {
  ForSpan(y, x0, x1, [pixel](uint32_t* p, int n) { std::fill_n(p, n, pixel); });
}

void Painter::InvertSpan(int y, int x0, int x1) {
  ForSpan(y, x0, x1, [](uint32_t* p, int n) {
    for (int i = 0; i < n; ++i) p[i] ^= 0xFFFFFF;
  });
}

void Painter::FillRect(const RECT& rect, uint32_t pixel) {
  RECT bounds = clip_.Bounds();
  int top = std::max(rect.top, bounds.top);
  int bottom = std::min(rect.bottom, bounds.bottom);
  for (int y = top; y < bottom; ++y) FillSpan(y, rect.left, rect.right, pixel);
}

void Painter::FillRegion(const Region& region, uint32_t pixel) {
  for (const RECT& r : region.Rects()) FillRect(r, pixel);
}

bool Painter::Visible(int x, int y) {
  if (x < limit_.left || x >= limit_.right || y < limit_.top || y >= limit_.bottom) return false;
  const RECT* r = lastHit_;
  if (r && x >= r->left && x < r->right && y >= r->top && y < r->bottom) return true;
  auto [first, last] = clip_.BandAt(y);
  for (r = first; r != last; ++r) {
    // The band is sorted by left edge, so a pixel before this rectangle lies in a gap and no later
    // one can hold it.
    if (x < r->left) return false;
    if (x < r->right) {
      lastHit_ = r;
      return true;
    }
  }
  return false;
}

}  // namespace platform
