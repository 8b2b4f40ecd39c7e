#include <gtest/gtest.h>

#include "platform/gdi/surface_dc.h"
#include "tests/support/test_picture.h"

namespace {

using test_support::kBlack;
using test_support::kRed;
using test_support::kWhite;
using test_support::TestPicture;

struct LineCase {
  const char* name;
  POINT from, to;
  std::vector<POINT> inked;  // every pixel the line colours, in any order
};

TEST(LineTest, DrawsUpToButNotIncludingTheEndPoint) {
  const std::vector<LineCase> cases = {
      {"horizontal right", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {"horizontal left", {6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
      {"vertical down", {4, 1}, {4, 5}, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
      {"vertical up", {4, 5}, {4, 1}, {{4, 5}, {4, 4}, {4, 3}, {4, 2}}},
      {"diagonal", {1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {"anti-diagonal", {5, 1}, {1, 5}, {{5, 1}, {4, 2}, {3, 3}, {2, 4}}},
      {"shallow", {0, 0}, {8, 2}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 2}}},
      {"zero length", {3, 3}, {3, 3}, {}},
  };
  for (const LineCase& c : cases) {
    TestPicture s(10, 8);
    MoveToEx(s.dc(), c.from.x, c.from.y, nullptr);
    ASSERT_TRUE(LineTo(s.dc(), c.to.x, c.to.y));
    for (POINT p : c.inked) EXPECT_EQ(s.At(p.x, p.y), kBlack) << c.name << " at " << p.x << "," << p.y;
    EXPECT_EQ(s.CountInked(RECT{0, 0, 10, 8}), static_cast<int>(c.inked.size()))
        << c.name << "\n" << s.Picture(RECT{0, 0, 10, 8});
    POINT position;
    GetCurrentPositionEx(s.dc(), &position);
    EXPECT_EQ(position.x, c.to.x);
    EXPECT_EQ(position.y, c.to.y);
  }
}

TEST(LineTest, DottedPenAlternatesAndCarriesItsPhaseAcrossLineTo) {
  TestPicture s(20, 4);
  HPEN dotted = CreatePen(PS_DOT, 1, kBlack);
  HGDIOBJ previous = SelectObject(s.dc(), dotted);
  MoveToEx(s.dc(), 0, 1, nullptr);
  LineTo(s.dc(), 5, 1);   // pixels 0..4: on off on off on
  LineTo(s.dc(), 12, 1);  // goes on with the pattern: 5 is off, 6 on, ...
  for (int x = 0; x < 12; ++x) EXPECT_EQ(s.Inked(x, 1), x % 2 == 0) << "x " << x;
  EXPECT_FALSE(s.Inked(12, 1));
  // A new path starts the pattern afresh.
  MoveToEx(s.dc(), 1, 2, nullptr);
  LineTo(s.dc(), 5, 2);
  EXPECT_TRUE(s.Inked(1, 2));
  EXPECT_FALSE(s.Inked(2, 2));
  EXPECT_TRUE(s.Inked(3, 2));
  SelectObject(s.dc(), previous);
  EXPECT_TRUE(DeleteObject(dotted));
}

TEST(LineTest, WidePenCoversASquareCentredOnThePath) {
  TestPicture s(12, 12);
  HPEN wide = CreatePen(PS_SOLID, 3, kRed);
  HGDIOBJ previous = SelectObject(s.dc(), wide);
  MoveToEx(s.dc(), 3, 5, nullptr);
  LineTo(s.dc(), 8, 5);
  EXPECT_EQ(s.CountInked(RECT{0, 0, 12, 12}), 7 * 3) << s.Picture(RECT{0, 0, 12, 12});
  for (int y = 4; y <= 6; ++y) {
    EXPECT_EQ(s.At(2, y), kRed);  // the square reaches one pixel before the start
    EXPECT_EQ(s.At(8, y), kRed);  // and one pixel past the last path pixel (7)
    EXPECT_FALSE(s.Inked(9, y));
  }
  EXPECT_FALSE(s.Inked(5, 3));
  EXPECT_FALSE(s.Inked(5, 7));
  DeleteObject(SelectObject(s.dc(), previous));
}

TEST(FillTest, FillRectExcludesRightAndBottom) {
  TestPicture s(10, 10);
  HBRUSH brush = CreateSolidBrush(kRed);
  RECT r{2, 3, 6, 8};
  ASSERT_TRUE(FillRect(s.dc(), &r, brush));
  EXPECT_EQ(s.At(2, 3), kRed);
  EXPECT_EQ(s.At(5, 7), kRed);
  EXPECT_EQ(s.At(6, 7), kWhite);
  EXPECT_EQ(s.At(5, 8), kWhite);
  EXPECT_EQ(s.At(1, 3), kWhite);
  EXPECT_EQ(s.At(2, 2), kWhite);
  EXPECT_EQ(s.CountInked(RECT{0, 0, 10, 10}), 4 * 5);
  // A system colour index plus one stands for that colour's brush.
  RECT all{0, 0, 10, 10};
  FillRect(s.dc(), &all, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(s.At(9, 9), 0xC0C0C0u);
  // The null brush paints nothing.
  FillRect(s.dc(), &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(s.At(2, 3), 0xC0C0C0u);
  DeleteObject(brush);
}

TEST(FillTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  TestPicture s(10, 10);
  HBRUSH brush = CreateSolidBrush(kRed);
  HGDIOBJ previous = SelectObject(s.dc(), brush);
  Rectangle(s.dc(), 1, 1, 6, 5);
  EXPECT_EQ(s.At(1, 1), kBlack);
  EXPECT_EQ(s.At(5, 4), kBlack);
  EXPECT_EQ(s.At(5, 1), kBlack);
  EXPECT_EQ(s.At(1, 4), kBlack);
  EXPECT_EQ(s.At(2, 2), kRed);
  EXPECT_EQ(s.At(4, 3), kRed);
  EXPECT_EQ(s.At(6, 1), kWhite);
  EXPECT_EQ(s.At(1, 5), kWhite);
  SelectObject(s.dc(), previous);
  DeleteObject(brush);
}

// Pixels of an ellipse drawn into a fresh surface with the given pen and brush.
struct EllipseShot {
  explicit EllipseShot(RECT box, int penWidth, COLORREF penColor, bool filled)
      : surface(box.right + 4, box.bottom + 4) {
    HPEN pen = CreatePen(PS_SOLID, penWidth, penColor);
    HBRUSH brush = filled ? CreateSolidBrush(0x00FF00) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    HGDIOBJ oldPen = SelectObject(surface.dc(), pen);
    HGDIOBJ oldBrush = SelectObject(surface.dc(), brush);
    Ellipse(surface.dc(), box.left, box.top, box.right, box.bottom);
    SelectObject(surface.dc(), oldPen);
    SelectObject(surface.dc(), oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
  TestPicture surface;
};

TEST(EllipseTest, OneWideOutlineIsSymmetricClosedAndInsideItsBox) {
  for (RECT box : {RECT{2, 2, 23, 13}, RECT{1, 1, 31, 31}, RECT{0, 3, 12, 10}}) {
    EllipseShot shot(box, 1, kBlack, true);
    const TestPicture& s = shot.surface;
    RECT all{0, 0, s.width(), s.height()};
    // Right and bottom edges excluded: the ink spans exactly the box.
    EXPECT_EQ(s.FirstInkColumn(all), box.left);
    EXPECT_EQ(s.FirstInkRow(all), box.top);
    for (int y = 0; y < s.height(); ++y) {
      EXPECT_FALSE(s.Inked(box.right, y));
      for (int x = 0; x < s.width(); ++x) {
        if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) continue;
        int mx = box.left + box.right - 1 - x, my = box.top + box.bottom - 1 - y;
        EXPECT_EQ(s.At(x, y), s.At(mx, y)) << "mirror x at " << x << "," << y;
        EXPECT_EQ(s.At(x, y), s.At(x, my)) << "mirror y at " << x << "," << y;
      }
    }
    int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    EXPECT_EQ(s.At(cx, cy), 0x00FF00u) << "filled inside";
    EXPECT_EQ(s.At(box.left, box.top), kWhite) << "corner outside";
    EXPECT_EQ(s.At(box.left, cy), kBlack) << "outline touches the left edge";
    EXPECT_EQ(s.At(cx, box.bottom - 1), kBlack) << "outline touches the bottom edge";
    // Closed: walking right from the centre and up from the centre meets the outline before
    // leaving the box, and nowhere does fill touch the outside.
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        if (s.At(x, y) != 0x00FF00u) continue;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          EXPECT_NE(s.At(x + dx, y + dy), kWhite) << "fill leaks at " << x << "," << y;
        }
      }
    }
  }
}

TEST(EllipseTest, NullBrushLeavesTheInsideAndNullPenDrawsNoOutline) {
  EllipseShot hollow(RECT{0, 0, 20, 12}, 1, kBlack, false);
  EXPECT_EQ(hollow.surface.At(10, 6), kWhite);
  EXPECT_EQ(hollow.surface.At(0, 6), kBlack);

  TestPicture s(24, 16);
  HBRUSH brush = CreateSolidBrush(kRed);
  HGDIOBJ oldBrush = SelectObject(s.dc(), brush);
  HGDIOBJ oldPen = SelectObject(s.dc(), GetStockObject(NULL_PEN));
  Ellipse(s.dc(), 0, 0, 20, 12);
  EXPECT_EQ(s.At(0, 6), kRed);  // the fill takes the outline's place
  EXPECT_EQ(s.At(10, 6), kRed);
  SelectObject(s.dc(), oldBrush);
  SelectObject(s.dc(), oldPen);
  DeleteObject(brush);
}

TEST(EllipseTest, ThreePixelRimFitsTheEllipticWindowItIsDrawnIn) {
  // The round box: a region of (W + 1) x (H + 1) and Ellipse(1, 1, W - 1, H - 1) with a 3-pixel
  // red pen. The rim must be unbroken and at least two pixels thick wherever it is seen.
  const int ovalWidth = 241, ovalHeight = 181;
  platform::Region window = platform::Region::Ellipse(RECT{0, 0, ovalWidth, ovalHeight});
  TestPicture s(ovalWidth, ovalHeight, POINT{0, 0}, &window);
  HPEN pen = CreatePen(PS_SOLID, 3, kRed);
  HBRUSH face = CreateSolidBrush(0xC0C0C0);
  HGDIOBJ oldPen = SelectObject(s.dc(), pen);
  HGDIOBJ oldBrush = SelectObject(s.dc(), face);
  Ellipse(s.dc(), 1, 1, ovalWidth - 2, ovalHeight - 2);
  for (int y = 0; y < ovalHeight; ++y) {
    for (int x = 0; x < ovalWidth; ++x) {
      if (!window.Contains(x, y)) {
        EXPECT_EQ(s.At(x, y), kWhite) << "drawn outside the window at " << x << "," << y;
        continue;
      }
      // Every window pixel is rim or face; only the window's outermost pixels may be left, as
      // the rim's box ends one pixel before the region's on the right and bottom...
      COLORREF c = s.At(x, y);
      bool edgeOfWindow = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) edgeOfWindow = edgeOfWindow || !window.Contains(x + dx, y + dy);
      if (c == kWhite) {
        EXPECT_TRUE(edgeOfWindow) << "gap inside the window at " << x << "," << y;
      }
    }
  }
  // ...and along the axes the rim is three pixels thick, with the face inside.
  int cy = ovalHeight / 2, cx = ovalWidth / 2;
  int firstRed = -1;
  for (int x = 0; x < cx && firstRed < 0; ++x)
    if (s.At(x, cy) == kRed) firstRed = x;
  ASSERT_GE(firstRed, 0);
  EXPECT_LE(firstRed, 1);
  EXPECT_EQ(s.At(firstRed + 1, cy), kRed);
  EXPECT_EQ(s.At(firstRed + 2, cy), kRed);
  EXPECT_EQ(s.At(firstRed + 3, cy), 0xC0C0C0u);
  EXPECT_EQ(s.At(cx, 1), kRed);
  EXPECT_EQ(s.At(cx, 2), kRed);
  EXPECT_EQ(s.At(cx, 4), 0xC0C0C0u);
  SelectObject(s.dc(), oldPen);
  SelectObject(s.dc(), oldBrush);
  DeleteObject(pen);
  DeleteObject(face);
}

TEST(ClipTest, DrawingStaysInsideTheRegionAndFollowsTheOrigin) {
  // The context's logical origin sits at surface (5, 4); its clip is a surface rectangle.
  platform::Region clip(RECT{5, 4, 15, 12});
  TestPicture s(20, 16, POINT{5, 4}, &clip);
  RECT everything{-10, -10, 40, 40};
  FillRect(s.dc(), &everything, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(s.CountInked(RECT{0, 0, 20, 16}), 10 * 8);
  EXPECT_EQ(s.At(5, 4), kBlack);
  EXPECT_EQ(s.At(14, 11), kBlack);
  EXPECT_EQ(s.At(15, 11), kWhite);
  EXPECT_EQ(s.At(4, 4), kWhite);

  s.Clear();
  SetPixel(s.dc(), 0, 0, kRed);
  EXPECT_EQ(s.At(5, 4), kRed);  // logical (0, 0) is surface (5, 4)
  EXPECT_EQ(GetPixel(s.dc(), 0, 0), kRed);
  EXPECT_EQ(GetPixel(s.dc(), -1, 0), CLR_INVALID);  // outside the clip
  EXPECT_EQ(SetPixel(s.dc(), -1, 0, kRed), CLR_INVALID);

  // A selected clip region narrows the window's clip, in logical coordinates.
  s.Clear();
  HRGN narrow = CreateRectRgn(2, 2, 4, 4);
  EXPECT_EQ(SelectClipRgn(s.dc(), narrow), SIMPLEREGION);
  DeleteObject(narrow);  // the context keeps its own copy
  FillRect(s.dc(), &everything, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(s.CountInked(RECT{0, 0, 20, 16}), 4);
  EXPECT_EQ(s.At(7, 6), kBlack);
  RECT box;
  EXPECT_EQ(GetClipBox(s.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.right, 4);
  SelectClipRgn(s.dc(), nullptr);
  EXPECT_EQ(GetClipBox(s.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 10);

  // Rectangles narrow and widen the clip the same way.
  s.Clear();
  IntersectClipRect(s.dc(), 0, 0, 3, 3);
  ExcludeClipRect(s.dc(), 1, 1, 2, 2);
  FillRect(s.dc(), &everything, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(s.CountInked(RECT{0, 0, 20, 16}), 8);
  EXPECT_EQ(s.At(6, 5), kWhite);
}

TEST(ClipTest, RetargetMovesALiveContext) {
  TestPicture first(8, 8);
  std::vector<uint32_t> pixels(16 * 16, 0xFFFFFF);
  platform::Surface other{pixels.data(), 16, 16, 16};
  ASSERT_TRUE(platform::RetargetSurfaceDC(first.dc(), other, POINT{10, 10}, platform::Region(RECT{0, 0, 12, 12})));
  SetPixel(first.dc(), 1, 1, kRed);
  SetPixel(first.dc(), 2, 2, kRed);  // surface (12, 12): outside the new clip
  EXPECT_EQ(pixels[11 * 16 + 11], platform::PixelFromColor(kRed));
  EXPECT_EQ(pixels[12 * 16 + 12], 0xFFFFFFu);
  EXPECT_EQ(first.CountInked(RECT{0, 0, 8, 8}), 0);
}

TEST(ClipTest, LinesAndEllipsesAreClippedPixelByPixel) {
  platform::Region clip = platform::Region(RECT{0, 0, 10, 10}).Subtract(RECT{3, 0, 6, 10});
  TestPicture s(10, 10, POINT{0, 0}, &clip);
  MoveToEx(s.dc(), 0, 5, nullptr);
  LineTo(s.dc(), 10, 5);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(s.Inked(x, 5), x < 3 || x >= 6) << x;
  MoveToEx(s.dc(), 4, 0, nullptr);
  LineTo(s.dc(), 4, 10);
  EXPECT_EQ(s.CountInked(RECT{4, 0, 5, 10}), 0);
}

TEST(ShapeTest, FocusRectangleAndInversionUndoThemselves) {
  TestPicture s(12, 10);
  RECT r{1, 1, 9, 7};
  DrawFocusRect(s.dc(), &r);
  int dots = s.CountInked(RECT{0, 0, 12, 10});
  EXPECT_GT(dots, 0);
  EXPECT_FALSE(s.Inked(4, 4));  // the inside is left alone
  EXPECT_NE(s.Inked(1, 1), s.Inked(2, 1));  // dotted: every other pixel
  DrawFocusRect(s.dc(), &r);
  EXPECT_EQ(s.CountInked(RECT{0, 0, 12, 10}), 0);
  InvertRect(s.dc(), &r);
  EXPECT_EQ(s.At(1, 1), kBlack);
  EXPECT_EQ(s.CountInked(RECT{0, 0, 12, 10}), 8 * 6);
  InvertRect(s.dc(), &r);
  EXPECT_EQ(s.CountInked(RECT{0, 0, 12, 10}), 0);
}

TEST(ShapeTest, InformationContextMeasuresButDrawsNothing) {
  HDC ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(ic, nullptr);
  EXPECT_TRUE(MoveToEx(ic, 0, 0, nullptr));
  EXPECT_TRUE(LineTo(ic, 10, 10));
  RECT r{0, 0, 5, 5};
  EXPECT_TRUE(FillRect(ic, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  EXPECT_EQ(GetPixel(ic, 1, 1), CLR_INVALID);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSY), 96);
  EXPECT_TRUE(DeleteDC(ic));
  EXPECT_FALSE(DeleteDC(ic));
  EXPECT_FALSE(LineTo(ic, 1, 1));
  EXPECT_EQ(CreateICA("PRINTER", nullptr, nullptr, nullptr), nullptr);
}

}  // namespace
