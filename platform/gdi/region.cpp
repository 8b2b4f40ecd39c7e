/*
 * Regions are kept as sorted bands of rectangles, and every set operation rebuilds that form from
 * scratch. Combine cuts both operands at all their tops and bottoms, fetches the spans of each
 * side for every resulting strip, merges them by a truth rule and hands them to AppendBand.
 * AppendBand must receive strips from top to bottom, because it looks only at the last band to
 * decide whether to extend it. The lookups by row and the comparison of regions rely on the order
 * and merging kept here.
 */
#include "platform/gdi/region.h"

#include <algorithm>

#include "platform/gdi/ellipse_spans.h"

namespace platform {

namespace {

using Spans = std::vector<std::pair<LONG, LONG>>;  // [left, right) intervals, sorted

// The spans of the band of `rects` that covers row band [top, ...), walking `cursor` forward.
// Bands are visited in increasing y, so each call resumes where the last one stopped.
void SpansAt(const std::vector<RECT>& rects, size_t& cursor, LONG top, Spans& out) {
  // The cursor stays on the first rectangle of the band, so a band cut into several strips is read
  // again for each: [0, 10) with strips starting at 0 and 5 answers both, and is passed over only
  // at 10.
  out.clear();
  while (cursor < rects.size() && rects[cursor].bottom <= top) ++cursor;
  // The next band starts further down, so this strip lies in a vertical gap and has no spans on
  // this side.
  if (cursor == rects.size() || rects[cursor].top > top) return;
  LONG bandTop = rects[cursor].top;
  for (size_t i = cursor; i < rects.size() && rects[i].top == bandTop; ++i) {
    out.emplace_back(rects[i].left, rects[i].right);
  }
}

// Whether a pixel in (or out of) either operand belongs to the result.
using Rule = bool (*)(bool inA, bool inB);
bool InBoth(bool inA, bool inB) { return inA && inB; }
bool InEither(bool inA, bool inB) { return inA || inB; }
bool InFirstOnly(bool inA, bool inB) { return inA && !inB; }
bool InOneOnly(bool inA, bool inB) { return inA != inB; }

// Combines two sorted span lists by sweeping over their edges.
void CombineSpans(const Spans& a, const Spans& b, Rule keep, Spans& out) {
  // Each list is read as a run of edges, even positions opening a span and odd ones closing it.
  // With a = [0, 10) and b = [5, 15), the edges 0, 5, 10, 15 give [5, 10) for InBoth, [0, 15) for
  // InEither, [0, 5) for InFirstOnly, and [0, 5) plus [10, 15) for InOneOnly.
  out.clear();
  size_t i = 0, j = 0;
  bool inA = false, inB = false;
  bool inside = false;
  LONG start = 0;
  while (i < 2 * a.size() || j < 2 * b.size()) {
    LONG edgeA = i < 2 * a.size() ? (i % 2 == 0 ? a[i / 2].first : a[i / 2].second) : 0;
    LONG edgeB = j < 2 * b.size() ? (j % 2 == 0 ? b[j / 2].first : b[j / 2].second) : 0;
    // Edges at the same x are taken together, so the rule sees only the state after both. For [0,
    // 5) united with [5, 8), the close and the open at 5 cancel out and one span [0, 8) results.
    // An exhausted list is ruled out by its index, so its placeholder edge of 0 does not count.
    bool takeA = i < 2 * a.size() && (j >= 2 * b.size() || edgeA <= edgeB);
    bool takeB = j < 2 * b.size() && (i >= 2 * a.size() || edgeB <= edgeA);
    LONG x = takeA ? edgeA : edgeB;
    if (takeA) inA = (i++ % 2 == 0);
    if (takeB) inB = (j++ % 2 == 0);
    bool now = keep(inA, inB);
    if (now && !inside) {
      start = x;
    } else if (!now && inside && x > start) {
      if (!out.empty() && out.back().second == start) {
        out.back().second = x;
      } else {
        out.emplace_back(start, x);
      }
    }
    inside = now;
  }
}

}  // namespace

Region::Region(const RECT& rect) {
  if (rect.left < rect.right && rect.top < rect.bottom) rects_.push_back(rect);
}

Region Region::Ellipse(const RECT& box) {
  Region region;
  int width = box.right - box.left;
  int height = box.bottom - box.top;
  if (width <= 0 || height <= 0) return region;
  Spans row(1);
  for (int y = 0; y < height; ++y) {
    int first, last;
    if (!EllipseRowSpan(width / 2.0, height / 2.0, width, height, y, true, &first, &last)) continue;
    // `last` is the last pixel inside, while spans exclude their right edge.
    row[0] = {box.left + first, box.left + last + 1};
    region.AppendBand(box.top + y, box.top + y + 1, row);
  }
  return region;
}

RECT Region::Bounds() const {
  if (rects_.empty()) return RECT{0, 0, 0, 0};
  RECT bounds = rects_.front();
  for (const RECT& r : rects_) {
    bounds.left = std::min(bounds.left, r.left);
    bounds.right = std::max(bounds.right, r.right);
  }
  // The first rectangle already gives the top and the last one the bottom, since bands are sorted;
  // only left and right need the full scan.
  bounds.bottom = rects_.back().bottom;
  return bounds;
}

std::pair<const RECT*, const RECT*> Region::BandAt(int y) const {
  // Bottoms never decrease along the vector, so the band is the first rect ending below y.
  auto it = std::partition_point(rects_.begin(), rects_.end(),
                                 [y](const RECT& r) { return r.bottom <= y; });
  // Row y falls in a gap between bands or beyond the last one. Two equal pointers let callers loop
  // without a special case.
  if (it == rects_.end() || it->top > y) return {nullptr, nullptr};
  auto end = it;
  while (end != rects_.end() && end->top == it->top) ++end;
  return {&*it, &*it + (end - it)};
}

bool Region::Contains(int x, int y) const {
  auto [first, last] = BandAt(y);
  for (const RECT* r = first; r != last; ++r) {
    if (x < r->left) return false;
    if (x < r->right) return true;
  }
  return false;
}

Region& Region::Offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
  return *this;
}

Region Region::Intersect(const Region& other) const { return Combine(*this, other, Operation::Intersect); }
Region Region::Union(const Region& other) const { return Combine(*this, other, Operation::Union); }
Region Region::Subtract(const Region& other) const { return Combine(*this, other, Operation::Subtract); }
Region Region::Xor(const Region& other) const { return Combine(*this, other, Operation::Xor); }

// Comparing the rectangles one by one is enough only because equal pixel sets have equal vectors;
// any code that changes `rects_` must keep that form.
bool Region::operator==(const Region& other) const {
  return std::equal(rects_.begin(), rects_.end(), other.rects_.begin(), other.rects_.end(),
                    [](const RECT& a, const RECT& b) {
                      return a.left == b.left && a.top == b.top && a.right == b.right &&
                             a.bottom == b.bottom;
                    });
}

Region Region::Combine(const Region& a, const Region& b, Operation operation) {
  // Every top and bottom of either side starts a new band of the result.
  std::vector<LONG> edges;
  edges.reserve(2 * (a.rects_.size() + b.rects_.size()));
  for (const RECT& r : a.rects_) edges.insert(edges.end(), {r.top, r.bottom});
  for (const RECT& r : b.rects_) edges.insert(edges.end(), {r.top, r.bottom});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  // All four rules are false when a pixel is in neither operand, so strips between bands come out
  // empty.
  Rule keep = operation == Operation::Intersect ? InBoth
              : operation == Operation::Union   ? InEither
              : operation == Operation::Subtract ? InFirstOnly
                                                 : InOneOnly;
  Region result;
  Spans spansA, spansB, combined;
  size_t cursorA = 0, cursorB = 0;
  // No band of either side starts or ends within a strip, so one span list describes all its rows.
  // Uniting (0, 0, 10, 10) with (5, 5, 15, 15) gives edges 0, 5, 10, 15 and three bands, spanning
  // 0 to 10, 0 to 15 and 5 to 15. Fewer than two edges means both operands are empty, and so is
  // the result.
  for (size_t k = 0; k + 1 < edges.size(); ++k) {
    SpansAt(a.rects_, cursorA, edges[k], spansA);
    SpansAt(b.rects_, cursorB, edges[k], spansB);
    CombineSpans(spansA, spansB, keep, combined);
    result.AppendBand(edges[k], edges[k + 1], combined);
  }
  return result;
}

void Region::AppendBand(LONG top, LONG bottom, const Spans& spans) {
  if (spans.empty()) return;
  // Extend the previous band instead when it touches this one with the same spans.
  if (!rects_.empty() && rects_.back().bottom == top) {
    LONG lastTop = rects_.back().top;
    size_t firstOfLast = rects_.size();
    while (firstOfLast > 0 && rects_[firstOfLast - 1].top == lastTop) --firstOfLast;
    bool same = rects_.size() - firstOfLast == spans.size();
    for (size_t i = 0; same && i < spans.size(); ++i) {
      same = rects_[firstOfLast + i].left == spans[i].first &&
             rects_[firstOfLast + i].right == spans[i].second;
    }
    if (same) {
      // All rectangles of a band share one bottom, so they have to grow together.
      for (size_t i = firstOfLast; i < rects_.size(); ++i) rects_[i].bottom = bottom;
      return;
    }
  }
  for (const auto& [left, right] : spans) rects_.push_back(RECT{left, top, right, bottom});
}

}  // namespace platform
