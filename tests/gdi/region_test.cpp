/*
 * Checks region arithmetic on half-open rectangles, first through the Region class and then
 * through GDI handles. A region is kept as horizontal bands listed from top to bottom, with the
 * rectangles of a band from left to right, and equal areas must end up with identical lists. Fixed
 * cases spell those lists out, while random cases compare each result with a region rebuilt pixel
 * by pixel from the membership of its operands. The handle tests add the type codes and the
 * refusal of deleted handles.
 */
#include "platform/gdi/region.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "platform/win32_gdi.h"

namespace {

using platform::Region;

// A region rebuilt from a pixel predicate, one pixel at a time: the canonical form that any
// correct operation must reach.
Region FromPixels(const RECT& area, const std::function<bool(int, int)>& inside) {
  // Starts empty and unites single-pixel rectangles, so it depends on Union merging neighbours
  // properly. Pixels outside the area are never asked about, so the area has to enclose everything
  // the predicate can accept.
  Region region;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (inside(x, y)) region = region.Union(RECT{x, y, x + 1, y + 1});
  return region;
}

std::vector<RECT> Rects(std::initializer_list<RECT> rects) { return rects; }

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  // The order counts as well as the content: the same area cut or listed differently is a failure,
  // which is what makes this a test of the canonical form. The size check also keeps the indexing
  // below within both lists.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom)
      return false;
  }
  return true;
}

struct AlgebraCase {
  const char* name;
  // Holding the operation as a function delays it until the checking loop. The lambdas refer to
  // the local region a, which outlives the table.
  std::function<Region()> compute;
  std::vector<RECT> expected;
};

TEST(RegionTest, AlgebraGivesCanonicalBands) {
  const Region a(RECT{0, 0, 10, 10});
  // A band ends wherever the set of horizontal spans changes. Cutting (3,3)-(7,7) out of the 10 x
  // 10 square leaves rows 0-2 whole, rows 3-6 as two pieces and rows 7-9 whole, four rectangles in
  // all. Filling the hole makes the three bands equal again, and they must join back into one.
  const std::vector<AlgebraCase> cases = {
      {"touching side by side merge", [&] { return a.Union(RECT{10, 0, 20, 10}); }, Rects({{0, 0, 20, 10}})},
      {"touching above and below merge", [&] { return a.Union(RECT{0, 10, 10, 15}); }, Rects({{0, 0, 10, 15}})},
      {"overlap union", [&] { return a.Union(RECT{5, 5, 15, 15}); },
       Rects({{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}})},
      {"overlap intersect", [&] { return a.Intersect(RECT{5, 5, 15, 15}); }, Rects({{5, 5, 10, 10}})},
      {"disjoint intersect is empty", [&] { return a.Intersect(RECT{20, 20, 30, 30}); }, Rects({})},
      {"hole", [&] { return a.Subtract(RECT{3, 3, 7, 7}); },
       Rects({{0, 0, 10, 3}, {0, 3, 3, 7}, {7, 3, 10, 7}, {0, 7, 10, 10}})},
      {"subtract all", [&] { return a.Subtract(RECT{-1, -1, 11, 11}); }, Rects({})},
      {"subtract nothing", [&] { return a.Subtract(RECT{10, 0, 20, 10}); }, Rects({{0, 0, 10, 10}})},
      {"xor of overlap", [&] { return a.Xor(Region(RECT{5, 0, 15, 10})); }, Rects({{0, 0, 5, 10}, {10, 0, 15, 10}})},
      {"empty rect is empty", [] { return Region(RECT{5, 5, 5, 9}); }, Rects({})},
      {"inverted rect is empty", [] { return Region(RECT{9, 9, 5, 5}); }, Rects({})},
      {"two bands with equal spans rejoin", [&] { return a.Subtract(RECT{3, 3, 7, 7}).Union(RECT{3, 3, 7, 7}); },
       Rects({{0, 0, 10, 10}})},
  };
  for (const AlgebraCase& c : cases) {
    EXPECT_TRUE(SameRects(c.compute().Rects(), c.expected)) << c.name;
  }
}

TEST(RegionTest, OperationsAgreeWithPixelSetsAndStayCanonical) {
  // The fixed seed repeats the same regions on every run, so a trial number in a failure message
  // can be reproduced.
  std::mt19937 random(7);
  auto randomRegion = [&] {
    std::uniform_int_distribution<int> coordinate(0, 24);
    Region region;
    int pieces = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < pieces; ++i) {
      int x0 = coordinate(random), y0 = coordinate(random), x1 = coordinate(random), y1 = coordinate(random);
      // The corners come in any order and may coincide. Sorting them and adding 1 to the far side
      // gives every box at least one pixel, so 7 and 7 become the span 7 to 8.
      RECT box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
      region = random() % 3 == 0 ? region.Union(Region::Ellipse(box)) : region.Union(box);
    }
    return region;
  };
  // Coordinates reach 24 and the far edges 25, so this area surrounds every generated region with
  // an empty margin.
  const RECT area{-1, -1, 27, 27};
  for (int trial = 0; trial < 60; ++trial) {
    Region a = randomRegion(), b = randomRegion();
    struct {
      const char* name;
      Region result;
      std::function<bool(bool, bool)> keep;
    } ops[] = {
        {"intersect", a.Intersect(b), [](bool p, bool q) { return p && q; }},
        {"union", a.Union(b), [](bool p, bool q) { return p || q; }},
        {"subtract", a.Subtract(b), [](bool p, bool q) { return p && !q; }},
        {"xor", a.Xor(b), [](bool p, bool q) { return p != q; }},
    };
    for (auto& op : ops) {
      // The same rule that defines the operation on sets is applied to each pixel's membership in
      // a and b, giving a result that does not go through the operation being tested, except that
      // Union also builds the expected region.
      Region expected = FromPixels(area, [&](int x, int y) { return op.keep(a.Contains(x, y), b.Contains(x, y)); });
      EXPECT_TRUE(op.result == expected) << op.name << " trial " << trial;
    }
  }
}

TEST(RegionTest, BoundsContainsAndOffset) {
  Region region = Region(RECT{0, 0, 4, 4}).Union(RECT{10, 6, 12, 9});
  RECT bounds = region.Bounds();
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.top, 0);
  EXPECT_EQ(bounds.right, 12);
  EXPECT_EQ(bounds.bottom, 9);
  EXPECT_TRUE(region.Contains(3, 3));
  EXPECT_FALSE(region.Contains(4, 3));  // right edge excluded
  EXPECT_FALSE(region.Contains(3, 4));  // bottom edge excluded
  // This point lies within the bounding box but in neither rectangle, so a test against the bounds
  // alone would wrongly accept it.
  EXPECT_FALSE(region.Contains(6, 7));
  EXPECT_TRUE(region.Contains(11, 8));
  // Offset changes the region in place, whereas Union returns a new one. The pixel (11, 8) moves
  // to (16, 6).
  region.Offset(5, -2);
  EXPECT_TRUE(region.Contains(16, 6));
  EXPECT_FALSE(region.Contains(11, 8));
  RECT none = Region().Bounds();
  // Or-ing the four edges gives 0 only if each of them is 0.
  EXPECT_EQ(none.left | none.top | none.right | none.bottom, 0);
}

TEST(RegionTest, EllipseIsSymmetricAndTouchesItsBoxEdges) {
  // The boxes cover odd and even sizes, one a single row high and one of 2 x 2 pixels, where
  // rounding is most likely to lose an edge or the symmetry.
  for (RECT box : {RECT{0, 0, 31, 21}, RECT{0, 0, 40, 40}, RECT{3, 5, 8, 6}, RECT{0, 0, 2, 2}}) {
    Region ellipse = Region::Ellipse(box);
    int width = box.right - box.left, height = box.bottom - box.top;
    RECT bounds = ellipse.Bounds();
    EXPECT_EQ(bounds.left, box.left);
    EXPECT_EQ(bounds.right, box.right);
    EXPECT_EQ(bounds.top, box.top);
    EXPECT_EQ(bounds.bottom, box.bottom);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        bool here = ellipse.Contains(box.left + x, box.top + y);
        // The right edge is exclusive, so column x mirrors to right - 1 - x: in a box from 0 to
        // 31, column 0 pairs with column 30.
        EXPECT_EQ(here, ellipse.Contains(box.right - 1 - x, box.top + y)) << x << "," << y;
        EXPECT_EQ(here, ellipse.Contains(box.left + x, box.bottom - 1 - y)) << x << "," << y;
      }
    }
    // Corners lie outside, the centre inside.
    if (width > 2 && height > 2) {
      // Tiny boxes are exempt because touching every edge forces their corners in: an ellipse one
      // row high can only reach its left edge at the corner pixel.
      EXPECT_FALSE(ellipse.Contains(box.left, box.top));
      EXPECT_TRUE(ellipse.Contains(box.left + width / 2, box.top + height / 2));
    }
  }
  EXPECT_TRUE(Region::Ellipse(RECT{0, 0, 0, 10}).IsEmpty());
}

TEST(RegionTest, RegionHandlesCombineAndAnswerTypes) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  // CombineRgn stores its result in an existing region, so the target is created first, empty, and
  // then reused for each operation.
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(out, a, b, RGN_AND), SIMPLEREGION);
  RECT box;
  EXPECT_EQ(GetRgnBox(out, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.bottom, 10);
  EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(out, 14, 14));
  // The point is inside the union's bounding box but in the notch to the right of a and above b.
  EXPECT_FALSE(PtInRegion(out, 14, 2));
  EXPECT_EQ(CombineRgn(out, a, b, RGN_DIFF), COMPLEXREGION);
  EXPECT_FALSE(PtInRegion(out, 7, 7));
  // A copy reads only the first source, so the second may be null.
  EXPECT_EQ(CombineRgn(out, a, nullptr, RGN_COPY), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(out, a));
  EXPECT_EQ(OffsetRgn(out, 100, 0), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(out, 105, 5));
  HRGN far = CreateRectRgn(20, 20, 30, 30);
  // An empty result has its own type code, distinct from ERROR, and the target handle stays
  // usable.
  EXPECT_EQ(CombineRgn(out, a, far, RGN_AND), NULLREGION);
  HRGN ellipse = CreateEllipticRgn(10, 10, 0, 0);  // corners in either order
  EXPECT_EQ(GetRgnBox(ellipse, &box), COMPLEXREGION);
  EXPECT_EQ(box.right, 10);

  ASSERT_TRUE(DeleteObject(b));
  EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), ERROR);  // stale source refused
  EXPECT_FALSE(PtInRegion(b, 6, 6));
  EXPECT_EQ(GetRgnBox(b, &box), ERROR);
  // The region b is left out because it was deleted above.
  for (HRGN r : {a, out, ellipse, far}) DeleteObject(r);
}

}  // namespace
