// A set of pixels as non-overlapping rectangles in y-x bands: the clip, update and window
// regions of the layer. Right and bottom edges are excluded, as everywhere in drawing.
#pragma once

#include <utility>
#include <vector>

#include "platform/win32_base.h"

namespace platform {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rect);
  // The pixels whose centres lie inside the ellipse bounded by `box`, as CreateEllipticRgn.
  static Region Ellipse(const RECT& box);

  bool IsEmpty() const { return rects_.empty(); }
  RECT Bounds() const;  // all zero when empty
  bool Contains(int x, int y) const;
  const std::vector<RECT>& Rects() const { return rects_; }
  // The rectangles of the band that holds row y, sorted by left; empty when none does.
  std::pair<const RECT*, const RECT*> BandAt(int y) const;

  Region& Offset(int dx, int dy);
  Region Intersect(const Region& other) const;
  Region Union(const Region& other) const;
  Region Subtract(const Region& other) const;
  Region Intersect(const RECT& rect) const { return Intersect(Region(rect)); }
  Region Union(const RECT& rect) const { return Union(Region(rect)); }
  Region Subtract(const RECT& rect) const { return Subtract(Region(rect)); }
  Region Xor(const Region& other) const;

  bool operator==(const Region& other) const;

 private:
  enum class Operation { Intersect, Union, Subtract, Xor };
  static Region Combine(const Region& a, const Region& b, Operation operation);
  void AppendBand(LONG top, LONG bottom, const std::vector<std::pair<LONG, LONG>>& spans);

  // Sorted by top, then left; bands do not overlap, spans in a band neither overlap nor touch,
  // and touching bands with equal spans are merged, so equal sets have equal vectors.
  std::vector<RECT> rects_;
};

}  // namespace platform
