// Clipped pixel writes into a surface: the one place where drawing touches pixels.
#pragma once

#include <cstdint>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace platform {

// Paints into `surface` inside `clip` (surface coordinates, already within the surface).
// Allocates nothing; a painter lives for one drawing call.
class Painter {
 public:
  Painter(const Surface& surface, const Region& clip) : surface_(surface), clip_(clip) {}
  // Narrows the clip to `limit` as well (text clipped to its rectangle), without a new region.
  Painter(const Surface& surface, const Region& clip, const RECT& limit)
      : surface_(surface), clip_(clip), limit_(limit) {}

  // Pixels [x0, x1) of row y.
  void FillSpan(int y, int x0, int x1, uint32_t pixel);
  void InvertSpan(int y, int x0, int x1);
  void FillRect(const RECT& rect, uint32_t pixel);
  void FillRegion(const Region& region, uint32_t pixel);
  void Plot(int x, int y, uint32_t pixel) {
    if (Visible(x, y)) surface_.Row(y)[x] = pixel;
  }
  void Invert(int x, int y) {
    if (Visible(x, y)) surface_.Row(y)[x] ^= 0xFFFFFF;
  }
  bool Visible(int x, int y);
  uint32_t Read(int x, int y) const { return surface_.Row(y)[x]; }

 private:
  template <class Op>
  void ForSpan(int y, int x0, int x1, Op op);

  const Surface& surface_;
  const Region& clip_;
  RECT limit_{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  const RECT* lastHit_ = nullptr;  // neighbouring pixels mostly fall in the same rectangle
};

}  // namespace platform
