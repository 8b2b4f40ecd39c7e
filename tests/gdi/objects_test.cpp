/*
 * Checks the lifetime rules of GDI handles and the values that the device, colour and icon calls
 * report. Most tests follow one path: make an object, select it into the context of a small
 * in-memory picture, draw, and read single pixels back. An object still selected in a context
 * outlives its deletion until it is deselected or the context ends, so the order of selecting and
 * deleting is itself under test. The screen size is state shared beyond a single context, and the
 * test that changes it sets it back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/device_caps.h"
#include "platform/gdi/icon_store.h"
#include "platform/gdi/surface_dc.h"
#include "tests/support/test_picture.h"

namespace {

using test_support::kBlack;
using test_support::kRed;
using test_support::kWhite;
using test_support::TestPicture;

TEST(ObjectTest, StockObjectsSurviveDeleteObject) {
  for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                    BLACK_PEN, NULL_PEN, SYSTEM_FONT, SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT, ANSI_VAR_FONT}) {
    HGDIOBJ stock = GetStockObject(index);
    ASSERT_NE(stock, nullptr) << index;
    // Deleting a stock object reports success but does nothing, so code that deletes whatever it
    // deselected does no harm when that was a stock object.
    EXPECT_TRUE(DeleteObject(stock)) << index;
    EXPECT_NE(GetObjectType(stock), 0u) << index << " is still alive";
    EXPECT_EQ(GetStockObject(index), stock);
  }
  EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
  EXPECT_EQ(GetStockObject(-1), nullptr);
  EXPECT_EQ(GetStockObject(99), nullptr);
  // Stock brushes paint their documented greys.
  TestPicture s(4, 1);
  struct { int index; COLORREF color; } greys[] = {
      {LTGRAY_BRUSH, 0xC0C0C0}, {GRAY_BRUSH, 0x808080}, {DKGRAY_BRUSH, 0x404040}, {BLACK_BRUSH, 0}};
  for (auto [index, color] : greys) {
    RECT r{0, 0, 1, 1};
    // Each shade differs from the one before it, and the first from the white picture, so a fill
    // that did nothing would leave a pixel that fails the check.
    FillRect(s.dc(), &r, static_cast<HBRUSH>(GetStockObject(index)));
    EXPECT_EQ(s.At(0, 0), color) << index;
  }
}

TEST(ObjectTest, SelectObjectAnswersThePreviousObjectOfItsKind) {
  TestPicture s(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HBRUSH brush = CreateSolidBrush(kRed);
  HFONT font = static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
  // A fresh context holds the black pen, the white brush and the system font.
  EXPECT_EQ(SelectObject(s.dc(), pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(s.dc(), brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(s.dc(), font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetCurrentObject(s.dc(), OBJ_PEN), pen);
  // Selecting stock objects here and on the next line takes the test's own pen and brush out of
  // the context, so the deletions at the end act on unselected objects.
  EXPECT_EQ(SelectObject(s.dc(), GetStockObject(WHITE_PEN)), pen);
  EXPECT_EQ(SelectObject(s.dc(), GetStockObject(GRAY_BRUSH)), brush);
  // A region selects as the clip and answers its type.
  HRGN region = CreateRectRgn(0, 0, 2, 2);
  // For a region the result is a type code and not the previous handle, hence the cast to an
  // integer. There is nothing to restore, and the region can be deleted without being deselected.
  EXPECT_EQ(reinterpret_cast<intptr_t>(SelectObject(s.dc(), region)), SIMPLEREGION);
  EXPECT_EQ(GetObjectType(region), OBJ_REGION);
  EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
  EXPECT_EQ(GetObjectType(brush), OBJ_BRUSH);
  EXPECT_EQ(GetObjectType(font), OBJ_FONT);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(region)})
    EXPECT_TRUE(DeleteObject(o));
}

TEST(ObjectTest, StaleHandlesAreRefused) {
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  ASSERT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), 0u);
  TestPicture s(4, 4);
  EXPECT_EQ(SelectObject(s.dc(), pen), nullptr);
  // The refused selection must leave the context as it was, still holding its default pen.
  EXPECT_EQ(GetCurrentObject(s.dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
  // A handle of another kind, or made up, is no object.
  EXPECT_EQ(SelectObject(s.dc(), reinterpret_cast<HGDIOBJ>(s.dc())), nullptr);
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(0x12345678))), 0u);
  // A context that has ended refuses every call.
  HDC ended = platform::CreateSurfaceDC(platform::Surface{}, POINT{0, 0}, platform::Region());
  platform::DestroySurfaceDC(ended);
  EXPECT_EQ(SelectObject(ended, GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_FALSE(MoveToEx(ended, 0, 0, nullptr));
  // Failure values differ from call to call. A colour cannot use 0 to signal failure because 0 is
  // black, so CLR_INVALID stands for it, while SetBkMode can return 0 since no background mode has
  // that value.
  EXPECT_EQ(SetBkColor(ended, kRed), CLR_INVALID);
  EXPECT_EQ(SetBkMode(ended, OPAQUE), 0);
  TEXTMETRICA tm;
  EXPECT_FALSE(GetTextMetricsA(ended, &tm));
  EXPECT_FALSE(platform::RetargetSurfaceDC(ended, platform::Surface{}, POINT{0, 0}, platform::Region()));
}

TEST(ObjectTest, DeletingASelectedObjectWaitsUntilItIsDeselected) {
  TestPicture s(6, 3);
  TestPicture other(6, 3);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HGDIOBJ previous = SelectObject(s.dc(), pen);
  EXPECT_TRUE(DeleteObject(pen));
  // The handle is refused at once, but the context that holds it still draws with it...
  EXPECT_EQ(SelectObject(other.dc(), pen), nullptr);
  EXPECT_EQ(GetObjectType(pen), 0u);
  MoveToEx(s.dc(), 0, 1, nullptr);
  LineTo(s.dc(), 3, 1);
  EXPECT_EQ(s.At(0, 1), kRed);
  // ...until it is deselected, when it goes for good.
  EXPECT_EQ(SelectObject(s.dc(), previous), pen);
  EXPECT_FALSE(DeleteObject(pen));
  // Ending a context releases what it held the same way.
  HBRUSH brush = CreateSolidBrush(kRed);
  {
    TestPicture shortLived(2, 2);
    // The brush is never deselected here. The picture's context ends with the enclosing block, and
    // that must drop the last hold on the brush.
    SelectObject(shortLived.dc(), brush);
    EXPECT_TRUE(DeleteObject(brush));
  }
  EXPECT_FALSE(DeleteObject(brush));
}

TEST(ObjectTest, GetObjectDescribesPensBrushesAndFonts) {
  HPEN pen = CreatePen(PS_DOT, 1, kRed);
  LOGPEN logPen{};
  // GetObjectA answers the number of bytes it wrote, so success equals the size of the structure
  // and failure is 0.
  EXPECT_EQ(GetObjectA(pen, sizeof logPen, &logPen), static_cast<int>(sizeof logPen));
  EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_DOT));
  EXPECT_EQ(logPen.lopnColor, kRed);
  LOGFONTA logFont{};
  logFont.lfHeight = -16;
  logFont.lfUnderline = 1;
  std::strcpy(logFont.lfFaceName, "MS Sans Serif");
  HFONT font = CreateFontIndirectA(&logFont);
  LOGFONTA back{};
  EXPECT_EQ(GetObjectA(font, sizeof back, &back), static_cast<int>(sizeof back));
  // A negative height asks for a character height instead of a cell height. It must come back with
  // its sign, not converted into the other form.
  EXPECT_EQ(back.lfHeight, -16);
  EXPECT_STREQ(back.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(GetObjectA(font, 4, &back), 0);  // too small a buffer
  EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
  EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
  DeleteObject(pen);
  DeleteObject(font);
}

TEST(DeviceTest, MulDivRoundsAsDocumented) {
  // Results round to nearest with halves going away from zero: 8 * 96 / 72 = 10.67 gives 11, and 5
  // / -2 = -2.5 gives -3. A zero divisor or a result beyond 32 bits gives -1. The product itself
  // may exceed 32 bits: 0x7FFFFFFF * 2 / 2 comes back whole, while dividing the same product by 1
  // overflows.
  struct { int a, b, c, expected; } cases[] = {
      {8, 96, 72, 11},    {12, 96, 72, 16},  {10, 96, 72, 13}, {1, 1, 2, 1},   {-1, 1, 2, -1},
      {3, 1, 2, 2},       {-3, 1, 2, -2},    {5, 1, -2, -3},   {7, 0, 3, 0},   {1, 2, 0, -1},
      {0x7FFFFFFF, 2, 2, 0x7FFFFFFF},        {0x7FFFFFFF, 2, 1, -1},           {-6, -4, 8, 3},
  };
  for (auto c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(DeviceTest, DeviceCapsReportTheLogicalResolutionAndTheScreen) {
  HDC ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(ic, HORZRES), 1024);
  EXPECT_EQ(GetDeviceCaps(ic, VERTRES), 768);
  platform::SetScreenSize(1920, 1080);
  // The context made before the change reports the new size, so the size is looked up at each call
  // and not stored when the context is created.
  EXPECT_EQ(GetDeviceCaps(ic, HORZRES), 1920);
  EXPECT_EQ(GetDeviceCaps(ic, VERTRES), 1080);
  // Restores the size this test expects at its start; otherwise later tests in the same process
  // would see the larger screen.
  platform::SetScreenSize(1024, 768);
  DeleteDC(ic);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSY), 0);
}

TEST(DeviceTest, SystemColoursFollowTheClassicScheme) {
  // A COLORREF keeps blue in its high byte, so 0x800000 for the highlight and the active caption
  // is dark blue, not dark red.
  struct { int index; COLORREF color; } scheme[] = {
      {COLOR_BTNFACE, 0xC0C0C0},      {COLOR_BTNSHADOW, 0x808080},  {COLOR_BTNHIGHLIGHT, 0xFFFFFF},
      {COLOR_WINDOWFRAME, 0x000000},  {COLOR_WINDOW, 0xFFFFFF},     {COLOR_WINDOWTEXT, 0x000000},
      {COLOR_HIGHLIGHT, 0x800000},    {COLOR_HIGHLIGHTTEXT, 0xFFFFFF}, {COLOR_GRAYTEXT, 0x808080},
      {COLOR_ACTIVECAPTION, 0x800000}, {COLOR_CAPTIONTEXT, 0xFFFFFF}, {COLOR_INACTIVECAPTION, 0x808080},
  };
  TestPicture s(1, 1);
  for (auto [index, color] : scheme) {
    EXPECT_EQ(GetSysColor(index), color) << index;
    HBRUSH brush = GetSysColorBrush(index);
    ASSERT_NE(brush, nullptr);
    EXPECT_TRUE(DeleteObject(brush));  // the layer's brush: never deleted
    RECT r{0, 0, 1, 1};
    EXPECT_TRUE(FillRect(s.dc(), &r, brush));
    // Painting after the DeleteObject above proves that the shared brush survived it, not merely
    // that the call reported success.
    EXPECT_EQ(s.At(0, 0), color) << index;
  }
  EXPECT_EQ(GetSysColorBrush(-1), nullptr);
  EXPECT_EQ(GetSysColorBrush(COLOR_MENUBAR + 1), nullptr);
}

TEST(IconTest, DrawsAtItsSizeWithTransparentPixelsLeftAlone) {
  // A 3 x 2 picture: an opaque red, a transparent and an opaque half-alpha blue pixel per row.
  const uint32_t argb[] = {0xFFFF0000, 0x00000000, 0x800000FF, 0xFFFF0000, 0x0012345, 0x800000FF};
  HICON icon = platform::CreateIconFromPixels(3, 2, argb);
  ASSERT_NE(icon, nullptr);
  TestPicture s(6, 4);
  ASSERT_TRUE(DrawIcon(s.dc(), 1, 1, icon));
  EXPECT_EQ(s.At(1, 1), kRed);
  EXPECT_EQ(s.At(2, 1), kWhite);
  // The half-alpha pixel is drawn as full blue and not blended with the white beneath.
  EXPECT_EQ(s.At(3, 1), 0xFF0000u);  // blue as a COLORREF
  EXPECT_EQ(s.At(1, 2), kRed);
  // Two opaque pixels in each of two rows give 4; a transparent pixel that painted anything would
  // raise the count.
  EXPECT_EQ(s.CountInked(RECT{0, 0, 6, 4}), 4);
  int width, height;
  const uint32_t* pixels;
  ASSERT_TRUE(platform::GetIconPixels(icon, &width, &height, &pixels));
  EXPECT_EQ(width, 3);
  // The stored pixel keeps its alpha of 0x80 even though drawing treated it as solid.
  EXPECT_EQ(pixels[2], 0x800000FFu);
  // Stretched to twice its size.
  s.Clear();
  ASSERT_TRUE(DrawIconEx(s.dc(), 0, 0, icon, 6, 4, 0, nullptr, DI_NORMAL));
  // At double size each icon pixel covers a 2 x 2 block. Target (1, 3) comes from icon pixel (0,
  // 1), which is red, and target (2, 0) from (1, 0), which is transparent.
  EXPECT_EQ(s.At(1, 3), kRed);
  EXPECT_EQ(s.At(2, 0), kWhite);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(s.dc(), 0, 0, icon));
  EXPECT_FALSE(platform::GetIconPixels(icon, &width, &height, &pixels));
  EXPECT_EQ(platform::CreateIconFromPixels(0, 2, argb), nullptr);
}

}  // namespace
