/*
 * Checks how text is measured and drawn through the GDI calls, from font metrics to TextOutA,
 * DrawTextA, TabbedTextOutA and ExtTextOutA. Most tests draw black text over a green background
 * into a TestPicture and read the pixels back: BoxOf bounds one colour, and CellOf joins green and
 * black into the whole text cell. Expected positions come from extents measured through the same
 * calls or from fixed figures such as the 16-pixel line of the default font. FontCases feeds two
 * tests, which must deselect each font before deleting the ones they own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/test_picture.h"

namespace {

using test_support::kBlack;
using test_support::kWhite;
using test_support::TestPicture;

// Differs from both the black text and the white picture, so the filled text cell can be told from
// either.
constexpr COLORREF kGreen = 0x00FF00;

// The caller owns the font and must delete it once it is no longer selected. The face is copied
// without a length check, so it must fit lfFaceName, terminator included.
HFONT MakeFont(const char* face, int points, LONG weight, bool underline = false) {
  LOGFONTA logFont{};
  std::strcpy(logFont.lfFaceName, face);
  // A negative height asks for the character height rather than the cell height. At 96 dots per
  // inch, 8 points gives -11 (10.67 rounded) and 12 points gives -16.
  logFont.lfHeight = -MulDiv(points, 96, 72);
  logFont.lfWeight = weight;
  logFont.lfUnderline = underline ? 1 : 0;
  return CreateFontIndirectA(&logFont);
}

// A failed call is recorded as a test failure but does not stop the test; the structure starts
// zeroed, so the caller never reads uninitialised fields.
TEXTMETRICA MetricsOf(HDC dc) {
  TEXTMETRICA tm{};
  EXPECT_TRUE(GetTextMetricsA(dc, &tm));
  return tm;
}

// The bounding box of the pixels of colour `c` (right and bottom exclusive); all -1 if none.
RECT BoxOf(const TestPicture& s, COLORREF c) {
  // -1 stands for "nothing found yet", which works because pixel coordinates start at 0.
  RECT box{-1, -1, -1, -1};
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      if (s.At(x, y) != c) continue;
      // Rows are scanned downwards, so the first match fixes the top and the latest one the
      // bottom, while left and right must be compared at every match. Pixels at (3, 2) and (1, 4)
      // give {1, 2, 4, 5}.
      if (box.left < 0 || x < box.left) box.left = x;
      if (box.top < 0) box.top = y;
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = y + 1;
    }
  }
  return box;
}

// Where green and black together lie: the opaque text cell.
RECT CellOf(const TestPicture& s) {
  RECT green = BoxOf(s, kGreen), black = BoxOf(s, kBlack);
  // Without this, the -1 corners of an empty black box would win both std::min calls and drag the
  // cell to -1. Callers set a green background before drawing, so green itself is expected to be
  // there.
  if (black.left < 0) return green;
  return RECT{std::min(green.left, black.left), std::min(green.top, black.top), std::max(green.right, black.right),
              std::max(green.bottom, black.bottom)};
}

// Expected metrics are in pixels. `owned` separates fonts made by MakeFont, which the test must
// delete, from stock objects, which need no deleting.
struct FontCase {
  const char* name;
  HFONT font;
  bool owned;
  LONG height, externalLeading, aveCharWidth, maxCharWidth, ascent;
};

// Each call creates the owned fonts anew, so a caller has to walk the whole list and delete them.
// The two System rows expect the same figures as SYSTEM_FONT: asking for 10 or 12 points must not
// change that face's size.
std::vector<FontCase> FontCases() {
  return {
      {"SYSTEM_FONT", static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), false, 16, 0, 8, 13, 12},
      {"SYSTEM_FIXED_FONT", static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT)), false, 15, 0, 8, 8, 12},
      {"DEFAULT_GUI_FONT", static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), false, 13, 0, 7, 12, 10},
      {"MS Sans Serif 8", MakeFont("MS Sans Serif", 8, FW_NORMAL), true, 13, 0, 7, 12, 10},
      {"MS Sans Serif 8 bold", MakeFont("MS Sans Serif", 8, FW_BOLD), true, 13, 0, 8, 13, 10},
      {"MS Sans Serif 12", MakeFont("MS Sans Serif", 12, FW_NORMAL), true, 19, 0, 10, 17, 15},
      {"System 10 bold", MakeFont("System", 10, FW_BOLD), true, 16, 0, 8, 13, 12},
      {"System 12 bold", MakeFont("System", 12, FW_BOLD), true, 16, 0, 8, 13, 12},
  };
}

TEST(FontTest, MetricsAreThoseThePageLayoutsAreBuiltOn) {
  // An information context is enough here, since metrics are read and nothing is drawn.
  HDC ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  for (const FontCase& c : FontCases()) {
    HGDIOBJ previous = SelectObject(ic, c.font);
    TEXTMETRICA tm = MetricsOf(ic);
    EXPECT_EQ(tm.tmHeight, c.height) << c.name;
    EXPECT_EQ(tm.tmExternalLeading, c.externalLeading) << c.name;
    EXPECT_EQ(tm.tmAveCharWidth, c.aveCharWidth) << c.name;
    EXPECT_EQ(tm.tmMaxCharWidth, c.maxCharWidth) << c.name;
    EXPECT_EQ(tm.tmAscent, c.ascent) << c.name;
    // The table has no descent column; this ties it to the other two. For SYSTEM_FONT, ascent 12
    // and height 16 leave a descent of 4.
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << c.name;
    // The old font goes back first, because a font must not be deleted while a context still has
    // it selected.
    SelectObject(ic, previous);
    if (c.owned) DeleteObject(c.font);
  }
  DeleteDC(ic);
}

TEST(FontTest, FixedFontAdvancesEveryCharacterByItsWidth) {
  HDC ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  SelectObject(ic, GetStockObject(SYSTEM_FIXED_FONT));
  SIZE size;
  // The string mixes narrow and wide letters, digits and spaces. In a proportional font the sum
  // would differ, but here 12 characters must come to exactly 96 pixels.
  ASSERT_TRUE(GetTextExtentPoint32A(ic, "0k 1024k Wii", 12, &size));
  EXPECT_EQ(size.cx, 12 * 8);
  EXPECT_EQ(size.cy, 15);
  char face[32];
  EXPECT_GT(GetTextFaceA(ic, sizeof face, face), 0);
  // The name reported is that of the face really in use, not of the stock font asked for.
  EXPECT_STREQ(face, "DejaVu Sans Mono");
  DeleteDC(ic);
}

TEST(TextTest, TextOutIsAnchoredAtItsTopLeftCornerInEveryFont) {
  for (const FontCase& c : FontCases()) {
    TestPicture s(200, 40);
    HGDIOBJ previous = SelectObject(s.dc(), c.font);
    SetBkColor(s.dc(), kGreen);
    // The H has a straight stem that stands on the baseline, and the g and y reach below it, so
    // one short string shows both.
    const char* text = "Hgy";
    SIZE extent;
    GetTextExtentPoint32A(s.dc(), text, 3, &extent);
    ASSERT_TRUE(TextOutA(s.dc(), 10, 7, text, 3));
    // The opaque cell is exactly the text's advance wide and tmHeight high, from (10, 7).
    RECT cell = CellOf(s);
    EXPECT_EQ(cell.left, 10) << c.name;
    EXPECT_EQ(cell.top, 7) << c.name;
    EXPECT_EQ(cell.right, 10 + extent.cx) << c.name;
    EXPECT_EQ(cell.bottom, 7 + c.height) << c.name;
    // The H stands on the baseline: its ink ends on row top + ascent - 1 and starts a pixel
    // or two right of the anchor; descenders stay inside the cell.
    RECT ink = BoxOf(s, kBlack);
    EXPECT_GE(ink.left, 10) << c.name;
    EXPECT_LE(ink.left, 12) << c.name;
    EXPECT_GT(ink.top, 7) << c.name;
    // The bottom is exclusive, so an H alone would give exactly 7 + ascent; anything greater has
    // to come from the descenders.
    EXPECT_GT(ink.bottom, 7 + c.ascent) << c.name << ": descenders reach below the baseline";
    EXPECT_LE(ink.bottom, 7 + c.height) << c.name;
    // The leftmost ink is the stem of the H, so the lowest black pixel in that column marks the
    // baseline. With ascent 12 and the text at row 7, that is row 18.
    int hColumn = ink.left;
    int lastHRow = -1;
    for (int y = 0; y < s.height(); ++y)
      if (s.At(hColumn, y) == kBlack) lastHRow = y;
    EXPECT_EQ(lastHRow, 7 + c.ascent - 1) << c.name << "\n" << s.Picture(RECT{8, 5, 40, 30});
    // The picture and its context live until the end of this pass, so the font has to be
    // deselected before it is deleted.
    SelectObject(s.dc(), previous);
    if (c.owned) DeleteObject(c.font);
  }
}

TEST(TextTest, OpaqueFillsTheCellAndTransparentLeavesTheBackground) {
  TestPicture s(80, 20);
  // These check the defaults of a fresh context, so they must come before any of the Set calls
  // below.
  EXPECT_EQ(GetBkMode(s.dc()), OPAQUE);
  EXPECT_EQ(GetBkColor(s.dc()), kWhite);
  EXPECT_EQ(GetTextColor(s.dc()), kBlack);
  RECT all{0, 0, 80, 20};
  // Grey matches neither the text colours nor the background colour, so untouched pixels can be
  // recognised in both halves of the picture.
  FillRect(s.dc(), &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  SetBkColor(s.dc(), kGreen);
  TextOutA(s.dc(), 0, 0, "ab", 2);
  EXPECT_EQ(s.At(0, 0), kGreen);
  SetBkMode(s.dc(), TRANSPARENT);
  SetTextColor(s.dc(), 0x0000FF);
  TextOutA(s.dc(), 40, 0, "ab", 2);
  EXPECT_EQ(s.At(40, 0), 0x808080u);
  // Red pixels prove that the second text was drawn, and the absence of green that its cell was
  // not filled. Counting starts at column 40 to leave out the green cell of the first text.
  int red = 0, green = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 40; x < 80; ++x) {
      red += s.At(x, y) == 0x0000FF;
      green += s.At(x, y) == kGreen;
    }
  EXPECT_GT(red, 0);
  EXPECT_EQ(green, 0);
}

TEST(TextTest, ExtentsAddUpAndMatchWhatIsDrawn) {
  TestPicture s(200, 20);
  SetBkColor(s.dc(), kGreen);
  SIZE a, b, ab;
  GetTextExtentPoint32A(s.dc(), "Number", 6, &a);
  GetTextExtentPoint32A(s.dc(), " of Files", 9, &b);
  GetTextExtentPoint32A(s.dc(), "Number of Files", 15, &ab);
  // The string is split at a space, and the parts must sum exactly: layouts may measure pieces
  // separately without gaining or losing a pixel.
  EXPECT_EQ(ab.cx, a.cx + b.cx);
  TextOutA(s.dc(), 0, 0, "Number of Files", 15);
  EXPECT_EQ(CellOf(s).right, ab.cx);
  SIZE empty;
  EXPECT_TRUE(GetTextExtentPoint32A(s.dc(), "", 0, &empty));
  EXPECT_EQ(empty.cx, 0);
  // An empty string has no width but still reports the full line height.
  EXPECT_EQ(empty.cy, 16);
}

struct DrawCase {
  const char* name;
  UINT format;
  RECT rect;
  LONG expectLeft;  // LONG_MIN: centred, checked separately
  LONG expectTop;
};

TEST(DrawTextTest, AlignsSingleLinesInTheirRectangle) {
  // Only lends its context for measuring; a one-pixel picture is enough, as nothing is drawn in
  // it.
  TestPicture probe(1, 1);
  SIZE extent;
  GetTextExtentPoint32A(probe.dc(), "128k", 4, &extent);
  const RECT r{20, 10, 120, 50};
  const LONG lineHeight = 16;
  const std::vector<DrawCase> cases = {
      {"left top", DT_SINGLELINE, r, 20, 10},
      {"right", DT_SINGLELINE | DT_RIGHT, r, 120 - extent.cx, 10},
      {"centre", DT_SINGLELINE | DT_CENTER, r, 20 + (100 - extent.cx) / 2, 10},
      {"vcentre", DT_SINGLELINE | DT_VCENTER, r, 20, 10 + (40 - lineHeight) / 2},
      {"bottom", DT_SINGLELINE | DT_BOTTOM, r, 20, 50 - lineHeight},
      {"centred both", DT_SINGLELINE | DT_CENTER | DT_VCENTER, r, 20 + (100 - extent.cx) / 2, 22},
  };
  for (const DrawCase& c : cases) {
    TestPicture s(160, 70);
    SetBkColor(s.dc(), kGreen);
    // DrawTextA takes a modifiable rectangle, and the case is const.
    RECT rect = c.rect;
    int height = DrawTextA(s.dc(), "128k", -1, &rect, c.format);
    RECT cell = CellOf(s);
    EXPECT_EQ(cell.left, c.expectLeft) << c.name;
    EXPECT_EQ(cell.top, c.expectTop) << c.name;
    EXPECT_EQ(cell.right - cell.left, extent.cx) << c.name;
    // With DT_VCENTER or DT_BOTTOM, DrawTextA returns the distance from the rectangle's top to the
    // bottom of the text, not the text height. Centred that is 22 - 10 + 16 = 28, at the bottom 34
    // - 10 + 16 = 40, and otherwise 16.
    bool offset = (c.format & (DT_VCENTER | DT_BOTTOM)) != 0;
    EXPECT_EQ(height, offset ? c.expectTop - r.top + lineHeight : lineHeight) << c.name;
  }
}

TEST(DrawTextTest, ClipsToItsRectangleUnlessToldNotTo) {
  TestPicture s(200, 40);
  // 20 wide and 7 high, smaller than the text in both directions, so clipping is needed on the
  // right and at the bottom.
  RECT narrow{10, 5, 30, 12};
  DrawTextA(s.dc(), "A text far wider than its box", -1, &narrow, DT_SINGLELINE);
  RECT ink = BoxOf(s, kBlack);
  RECT white = BoxOf(s, kWhite);
  (void)white;
  // An empty box would have -1 here, so this also proves that something was drawn.
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 30);
  EXPECT_GE(ink.top, 5);
  EXPECT_LE(ink.bottom, 12);
  // Removes the first drawing, so the boxes below measure the unclipped text alone.
  s.Clear();
  DrawTextA(s.dc(), "A text far wider than its box", -1, &narrow, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(BoxOf(s, kBlack).right, 30);
  EXPECT_GT(BoxOf(s, kBlack).bottom, 12);
}

TEST(DrawTextTest, CalcRectMeasuresAndDrawsNothing) {
  TestPicture s(200, 60);
  SIZE extent;
  GetTextExtentPoint32A(s.dc(), "Scanning...", 11, &extent);
  // Deliberately too small: DT_CALCRECT keeps the left and top corner and replaces right and
  // bottom, giving 5 + 16 = 21 for the latter.
  RECT r{5, 5, 6, 6};
  EXPECT_EQ(DrawTextA(s.dc(), "Scanning...", -1, &r, DT_SINGLELINE | DT_CALCRECT), 16);
  EXPECT_EQ(r.right, 5 + extent.cx);
  EXPECT_EQ(r.bottom, 5 + 16);
  EXPECT_EQ(s.CountInked(RECT{0, 0, 200, 60}), 0);
  // Several lines: the widest sets the width; a final line feed adds no line.
  RECT lines{0, 0, 0, 0};
  // The carriage return and line feed pair counts as one break, so the lines are "a", "longer
  // line" and "b", 48 pixels in all.
  EXPECT_EQ(DrawTextA(s.dc(), "a\nlonger line\r\nb\n", -1, &lines, DT_CALCRECT), 3 * 16);
  SIZE longer;
  GetTextExtentPoint32A(s.dc(), "longer line", 11, &longer);
  EXPECT_EQ(lines.right, longer.cx);
}

TEST(DrawTextTest, MultipleLinesStepByTheLineHeight) {
  TestPicture s(100, 60);
  SetBkColor(s.dc(), kGreen);
  RECT r{0, 0, 100, 60};
  EXPECT_EQ(DrawTextA(s.dc(), "x\nx", -1, &r, DT_LEFT), 32);
  EXPECT_EQ(s.At(0, 0), kGreen);
  EXPECT_EQ(s.At(0, 16), kGreen);
  // The two lines fill rows 0 to 31; row 32 is the first one below them and must stay untouched.
  EXPECT_EQ(s.At(0, 32), kWhite);
}

TEST(DrawTextTest, WordBreakWrapsAtSpacesThatKeepLinesInside) {
  TestPicture s(200, 80);
  SIZE oneTwo, three, word;
  GetTextExtentPoint32A(s.dc(), "one two", 7, &oneTwo);
  GetTextExtentPoint32A(s.dc(), "three", 5, &three);
  GetTextExtentPoint32A(s.dc(), "unbreakable", 11, &word);
  // Room for "one two" and two pixels more, so "three" has to wrap. The zero height does not
  // matter when measuring.
  RECT r{0, 0, oneTwo.cx + 2, 0};
  EXPECT_EQ(DrawTextA(s.dc(), "one two three", -1, &r, DT_WORDBREAK | DT_CALCRECT), 2 * 16);
  // The rectangle shrinks to the widest line, without the space at which it was broken.
  EXPECT_EQ(r.right, oneTwo.cx);
  // A word wider than the box keeps its own line, whole.
  RECT narrow{0, 0, 10, 0};
  EXPECT_EQ(DrawTextA(s.dc(), "unbreakable", -1, &narrow, DT_WORDBREAK | DT_CALCRECT), 16);
  EXPECT_EQ(narrow.right, word.cx);
  // Drawn: the second line starts at the left edge, one line step down.
  SetBkColor(s.dc(), kGreen);
  RECT box{0, 0, oneTwo.cx + 2, 80};
  DrawTextA(s.dc(), "one two three", -1, &box, DT_WORDBREAK);
  EXPECT_EQ(s.At(0, 16), kGreen);
  // The last column of the second line's cell is filled and the picture just past it is white. If
  // the space at the break were carried to the second line, the cell would reach further and cover
  // that pixel.
  EXPECT_EQ(s.At(three.cx - 1, 16), kGreen);
  EXPECT_EQ(s.At(three.cx + 1, 16), kWhite);
}

TEST(DrawTextTest, TabsExpandToTabStops) {
  TestPicture s(300, 20);
  TEXTMETRICA tm = MetricsOf(s.dc());
  SetBkMode(s.dc(), TRANSPARENT);
  RECT r{0, 0, 300, 20};
  DrawTextA(s.dc(), "a\tI", -1, &r, DT_SINGLELINE | DT_EXPANDTABS);
  // The I, one narrow stroke, stands at the default stop of 8 average characters.
  RECT ink = BoxOf(s, kBlack);
  // With an average width of 8, the stroke must end between columns 64 and 68; the slack covers
  // the letter's side gap and thickness.
  EXPECT_GE(ink.right, 8 * tm.tmAveCharWidth);
  EXPECT_LE(ink.right, 8 * tm.tmAveCharWidth + 4);
  // DT_TABSTOP: the second byte gives the characters per tab.
  s.Clear();
  // The 4 goes in bits 8 to 15 of the format, which halves the default distance between stops.
  DrawTextA(s.dc(), "a\tI", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4 << 8));
  ink = BoxOf(s, kBlack);
  EXPECT_GE(ink.right, 4 * tm.tmAveCharWidth);
  EXPECT_LE(ink.right, 4 * tm.tmAveCharWidth + 4);
}

TEST(DrawTextTest, TabbedTextOutStopsAtTheGivenPositions) {
  TestPicture s(300, 20);
  SetBkColor(s.dc(), kGreen);
  const INT stops[] = {64, 120};
  SIZE tail;
  GetTextExtentPoint32A(s.dc(), "7", 1, &tail);
  // Drawn at x 10 with the tab origin at 10: the fields start at 74 and 130.
  LONG answer = TabbedTextOutA(s.dc(), 10, 0, "0k\t2k\t7", 7, 2, stops, 10);
  // The low word is the width from the starting x, not a picture coordinate: the last field begins
  // at stop 120 and adds its own width. The high word is the height.
  EXPECT_EQ(LOWORD(static_cast<uintptr_t>(answer)), 120 + tail.cx);
  EXPECT_EQ(HIWORD(static_cast<uintptr_t>(answer)), 16);
  EXPECT_EQ(CellOf(s).right, 10 + 120 + tail.cx);
  // Scans column by column, so the result is the leftmost black column at or after x0, or -1.
  auto firstBlackFrom = [&](int x0) {
    for (int x = x0; x < s.width(); ++x)
      for (int y = 0; y < s.height(); ++y)
        if (s.At(x, y) == kBlack) return x;
    return -1;
  };
  // Starting at 60 skips the first field and still catches ink drawn too early, before the stop at
  // 74. Two pixels of slack allow for the gap at the left of the digit.
  int firstInkAfter64 = firstBlackFrom(60);
  EXPECT_GE(firstInkAfter64, 74);
  EXPECT_LE(firstInkAfter64, 76);
  int firstInkAfter120 = firstBlackFrom(120);
  EXPECT_GE(firstInkAfter120, 130);
  EXPECT_LE(firstInkAfter120, 132);
  // Measuring alone must give the same packed size as drawing did.
  EXPECT_EQ(static_cast<LONG>(GetTabbedTextExtentA(s.dc(), "0k\t2k\t7", 7, 2, stops)),
            MAKELONG(static_cast<WORD>(120 + tail.cx), 16));
}

TEST(DrawTextTest, AmpersandUnderlinesTheNextCharacter) {
  TestPicture probe(1, 1);
  SIZE start;
  GetTextExtentPoint32A(probe.dc(), "Start", 5, &start);
  TEXTMETRICA tm = MetricsOf(probe.dc());
  TestPicture s(100, 20);
  RECT r{0, 0, 100, 20};
  SetBkColor(s.dc(), kGreen);
  DrawTextA(s.dc(), "&Start", -1, &r, DT_SINGLELINE);
  EXPECT_EQ(CellOf(s).right, start.cx) << "the & takes no room";
  // A row below the baseline carries the underline under the S only.
  int underlineRow = -1;
  // The S has no descender, so black at columns 1 and 2 from the baseline row down can only be the
  // underline. The first such row ends the search.
  for (int y = tm.tmAscent; y < tm.tmHeight && underlineRow < 0; ++y)
    if (s.At(1, y) == kBlack && s.At(2, y) == kBlack) underlineRow = y;
  // Stops the test here, because the row is used as a coordinate below and -1 would be outside the
  // picture.
  ASSERT_GE(underlineRow, 0) << s.Picture(RECT{0, 0, 50, 16});
  SIZE s1;
  GetTextExtentPoint32A(probe.dc(), "S", 1, &s1);
  // Two pixels past the S, under the next letter, the cell shows its background, so the underline
  // has ended.
  EXPECT_EQ(s.At(s1.cx + 2, underlineRow), kGreen);
  // "&&" is one ampersand; DT_NOPREFIX draws the ampersands as they are.
  SIZE one, two;
  GetTextExtentPoint32A(probe.dc(), "&", 1, &one);
  GetTextExtentPoint32A(probe.dc(), "&&", 2, &two);
  RECT calc{0, 0, 0, 0};
  DrawTextA(probe.dc(), "&&", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(calc.right, one.cx);
  calc = RECT{0, 0, 0, 0};
  DrawTextA(probe.dc(), "&&", -1, &calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(calc.right, two.cx);
}

TEST(TextTest, UnderlinedFontUnderlinesTheWholeText) {
  TestPicture s(200, 30);
  HFONT font = MakeFont("MS Sans Serif", 12, FW_NORMAL, true);
  HGDIOBJ previous = SelectObject(s.dc(), font);
  TEXTMETRICA tm = MetricsOf(s.dc());
  EXPECT_EQ(tm.tmUnderlined, 1);
  SIZE extent;
  GetTextExtentPoint32A(s.dc(), "a b", 3, &extent);
  TextOutA(s.dc(), 0, 0, "a b", 3);
  // The underline's exact row is left open: any row from the baseline down counts if it is black
  // across the full extent. That includes the columns of the space, which has no ink of its own.
  bool found = false;
  for (int y = tm.tmAscent; y < tm.tmHeight; ++y) {
    bool full = true;
    for (int x = 0; x < extent.cx; ++x) full = full && s.At(x, y) == kBlack;
    found = found || full;
  }
  EXPECT_TRUE(found) << s.Picture(RECT{0, 0, extent.cx + 2, tm.tmHeight});
  SelectObject(s.dc(), previous);
  DeleteObject(font);
}

TEST(TextTest, ExtTextOutFillsAndClipsToItsRectangle) {
  TestPicture s(100, 30);
  SetBkColor(s.dc(), kGreen);
  SetBkMode(s.dc(), TRANSPARENT);
  RECT r{5, 2, 40, 25};
  // The text starts inside the rectangle but is wider than it, so it has to be cut at column 40.
  ASSERT_TRUE(ExtTextOutA(s.dc(), 10, 5, ETO_OPAQUE | ETO_CLIPPED, &r, "Wide text here", 14, nullptr));
  EXPECT_EQ(s.At(5, 2), kGreen);    // the whole rectangle, whatever the mode
  // Right and bottom are exclusive: (39, 24) is the last pixel inside, and column 40 is already
  // outside.
  EXPECT_EQ(s.At(39, 24), kGreen);
  EXPECT_EQ(s.At(40, 24), kWhite);
  EXPECT_LE(BoxOf(s, kBlack).right, 40);
  EXPECT_GT(s.CountInked(RECT{10, 5, 40, 25}), 0);
}

TEST(TextTest, TextIsClippedLikeEveryOtherDrawing) {
  platform::Region clip(RECT{0, 0, 12, 30});
  TestPicture s(100, 30, POINT{0, 0}, &clip);
  TextOutA(s.dc(), 0, 0, "Wide text here", 14);
  // An empty box has right -1 and would pass too, so the count that follows is needed to show that
  // some text was drawn.
  EXPECT_LE(BoxOf(s, kBlack).right, 12);
  EXPECT_GT(s.CountInked(RECT{0, 0, 12, 30}), 0);
}

}  // namespace
