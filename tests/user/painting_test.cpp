// Painting through the window layer: erasing with the class brush, the frame, clipping to
// children and to window regions, text placed through BeginPaint.
#include <gtest/gtest.h>

#include "message_log.h"

namespace user_tests {
namespace {

using PaintingTest = UserTest;
using platform::testing::CaptureWindow;
using platform::testing::DispatchPending;
using platform::testing::PixelAt;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kFace = RGB(192, 192, 192);

// Paints the client area with `color` at every WM_PAINT of windows for which `paints` holds.
void PaintWith(std::function<bool(HWND)> paints, COLORREF color) {
  SetHandler([=](HWND window, UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_PAINT || !paints(window)) return false;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HBRUSH brush = CreateSolidBrush(color);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
    result = 0;
    return true;
  });
}

TEST_F(PaintingTest, TheClassBrushErasesAndTheFrameIsDrawnInTheClassicLook) {
  HWND window = CreateWindowExA(0, LoggingClassWithBackground(), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                10, 10, 200, 120, nullptr, nullptr, nullptr, nullptr);
  DispatchPending();
  platform::testing::Snapshot whole = CaptureWindow(window, false);
  ASSERT_EQ(whole.width, 200);
  EXPECT_EQ(PixelAt(window, 0, 0), kWhite);
  EXPECT_EQ(PixelAt(window, 191, 92), kWhite);
  // Raised outer edge: the 3-D light colour and white at top-left, black and grey at bottom-right.
  const COLORREF light = GetSysColor(COLOR_3DLIGHT);
  EXPECT_EQ(whole.At(0, 50), light);
  EXPECT_EQ(whole.At(1, 50), kWhite);
  EXPECT_EQ(whole.At(199, 50), kBlack);
  EXPECT_EQ(whole.At(198, 50), RGB(128, 128, 128));
  EXPECT_EQ(whole.At(3, 50), kFace);  // the rest of the sizing frame
  // The active caption, its button-face line below it, and the close box.
  EXPECT_EQ(whole.At(100, 5), RGB(0, 0, 128));
  EXPECT_EQ(whole.At(100, 22), kFace);
  RECT close{200 - 4 - 2 - 16, 4 + 2, 200 - 4 - 2, 4 + 2 + 14};
  EXPECT_EQ(whole.At(close.left, close.top + 5), light);  // raised button edge
  EXPECT_EQ(whole.At(close.left + 1, close.top + 5), kWhite);
  EXPECT_EQ(whole.At(close.right - 1, close.top + 5), kBlack);
  bool crossFound = false;
  for (int y = close.top + 2; y < close.bottom - 2; ++y) {
    for (int x = close.left + 2; x < close.right - 2; ++x) crossFound |= whole.At(x, y) == kBlack;
  }
  EXPECT_TRUE(crossFound);
  // The title is drawn in the caption text colour near its left end.
  bool titleFound = false;
  for (int y = 4; y < 22; ++y) {
    for (int x = 4; x < 60; ++x) titleFound |= whole.At(x, y) == kWhite;
  }
  EXPECT_TRUE(titleFound);

  // Another active window makes this caption inactive.
  HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, 400, 400, 50, 50);
  DispatchPending();
  EXPECT_EQ(CaptureWindow(window, false).At(100, 5), RGB(128, 128, 128));
  (void)other;
}

TEST_F(PaintingTest, TheClientEdgeIsSunkenTwoPixels) {
  HWND parent = CreateWindowExA(0, LoggingClassWithBackground(), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowExA(WS_EX_CLIENTEDGE, LoggingClassWithBackground(), "", WS_CHILD | WS_VISIBLE,
                               10, 10, 50, 50, parent, nullptr, nullptr, nullptr);
  DispatchPending();
  platform::testing::Snapshot whole = CaptureWindow(child, false);
  EXPECT_EQ(whole.At(0, 20), RGB(128, 128, 128));
  EXPECT_EQ(whole.At(1, 20), kBlack);
  EXPECT_EQ(whole.At(49, 20), kWhite);
  EXPECT_EQ(whole.At(48, 20), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(whole.At(2, 20), kWhite);  // the client area, erased white
}

TEST_F(PaintingTest, ChildrenPaintOverTheirParentAndClipChildrenKeepsTheParentOut) {
  for (DWORD clip : {DWORD{0}, WS_CLIPCHILDREN}) {
    platform::testing::UseHeadlessDisplay();
    HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE | clip, 0, 0, 100, 100);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 20, 20, 30, 30, parent);
    PaintWith([=](HWND w) { return w == parent; }, kRed);
    DispatchPending();
    // The child paints nothing of its own (no background): with WS_CLIPCHILDREN its area keeps
    // what was there before, without it the parent's red shows through.
    COLORREF inChild = PixelAt(child, 5, 5);
    if (clip) {
      EXPECT_NE(inChild, kRed);
    } else {
      EXPECT_EQ(inChild, kRed);
    }
    EXPECT_EQ(PixelAt(parent, 5, 5), kRed);
    // Repainting the child alone leaves the parent's pixels around it.
    PaintWith([=](HWND w) { return w == child; }, kBlack);
    InvalidateRect(child, nullptr, TRUE);
    DispatchPending();
    EXPECT_EQ(PixelAt(child, 5, 5), kBlack);
    EXPECT_EQ(PixelAt(parent, 19, 19), kRed);
    EXPECT_EQ(PixelAt(parent, 50, 50), kRed);
  }
}

TEST_F(PaintingTest, AnEllipticWindowRegionClipsPaintingAndHitTesting) {
  HWND window = MakeWindow(WS_POPUP, 100, 100, 101, 61);
  ASSERT_NE(SetWindowRgn(window, CreateEllipticRgn(0, 0, 101, 61), TRUE), 0);
  PaintWith([](HWND) { return true; }, kRed);
  ShowWindow(window, SW_SHOW);
  DispatchPending();
  platform::testing::Snapshot pixels = CaptureWindow(window, false);
  EXPECT_EQ(pixels.At(50, 30), kRed);
  EXPECT_EQ(pixels.At(50, 1), kRed);
  // The corners lie outside the ellipse: never painted (the framebuffer starts black).
  for (POINT corner : {POINT{0, 0}, POINT{100, 0}, POINT{0, 60}, POINT{100, 60}, POINT{5, 5}}) {
    EXPECT_EQ(pixels.At(corner.x, corner.y), kBlack) << corner.x << "," << corner.y;
  }
  EXPECT_EQ(WindowFromPoint(POINT{150, 130}), window);
  EXPECT_EQ(WindowFromPoint(POINT{101, 101}), nullptr);
  EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(101, 101)), HTNOWHERE);
  EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(150, 130)), HTCLIENT);
  // The window owns the region now; GetWindowRgn gives a copy.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(window, copy), ERROR);
  EXPECT_TRUE(PtInRegion(copy, 50, 30));
  EXPECT_FALSE(PtInRegion(copy, 0, 0));
  DeleteObject(copy);
}

TEST_F(PaintingTest, StockFontTextStandsAtItsTopLeftCornerThroughBeginPaint) {
  HWND window = CreateWindowExA(0, LoggingClassWithBackground(), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
  for (int font : {SYSTEM_FONT, SYSTEM_FIXED_FONT}) {
    TEXTMETRICA metrics{};
    SetHandler([&](HWND w, UINT message, WPARAM, LPARAM, LRESULT& result) {
      if (message != WM_PAINT) return false;
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(w, &paint);
      SelectObject(dc, GetStockObject(font));
      GetTextMetricsA(dc, &metrics);
      TextOutA(dc, 30, 20, "HH", 2);
      EndPaint(w, &paint);
      result = 0;
      return true;
    });
    InvalidateRect(window, nullptr, TRUE);
    DispatchPending();
    platform::testing::Snapshot pixels = CaptureWindow(window, true);
    int minX = 1000, minY = 1000, maxY = -1;
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        if (pixels.At(x, y) != kBlack) continue;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
    ASSERT_GT(metrics.tmHeight, 0);
    // The ink of "H" starts within a pixel or two of the corner and stays in the text cell.
    EXPECT_GE(minX, 30) << font;
    EXPECT_LE(minX, 32) << font;
    EXPECT_GE(minY, 20) << font;
    EXPECT_LE(maxY, 20 + metrics.tmHeight - 1) << font;
    EXPECT_LE(minY, 20 + metrics.tmAscent) << font;
  }
}

TEST_F(PaintingTest, BeginPaintErasesOnlyWhenAskedAndReportsTheUpdateBounds) {
  HWND window = CreateWindowExA(0, LoggingClassWithBackground(), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                nullptr, nullptr, nullptr, nullptr);
  DispatchPending();
  RECT painted{};
  BOOL erased = TRUE;
  SetHandler([&](HWND w, UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_PAINT) return false;
    PAINTSTRUCT paint;
    BeginPaint(w, &paint);
    painted = paint.rcPaint;
    erased = paint.fErase;
    EndPaint(w, &paint);
    result = 0;
    return true;
  });
  Log().clear();
  RECT area{10, 20, 30, 40};
  InvalidateRect(window, &area, FALSE);
  DispatchPending();
  EXPECT_TRUE(EqualRect(&painted, &area));
  EXPECT_TRUE(MessagesAmong({WM_ERASEBKGND}, window).empty());
  Log().clear();
  InvalidateRect(window, &area, TRUE);
  DispatchPending();
  EXPECT_EQ(MessagesAmong({WM_ERASEBKGND, WM_PAINT}, window), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_FALSE(erased);  // the class brush did it
}

TEST_F(PaintingTest, RedrawWindowUpdateNowPaintsBeforeItReturns) {
  HWND window = CreateWindowExA(0, LoggingClassWithBackground(), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                nullptr, nullptr, nullptr, nullptr);
  Log().clear();
  // Shown but not yet painted: the update region waits for the queue...
  EXPECT_TRUE(MessagesAmong({WM_PAINT}, window).empty());
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
  EXPECT_EQ(MessagesAmong({WM_PAINT}, window), std::vector<UINT>{WM_PAINT});
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(PixelAt(window, 50, 50), kWhite);
}

// True when the point (client coordinates) lies in the window's update region.
bool DueAt(HWND window, int x, int y) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  GetUpdateRgn(window, region, FALSE);
  bool due = PtInRegion(region, x, y);
  DeleteObject(region);
  return due;
}

TEST_F(PaintingTest, ShowingAChildDrawsItAgainAndLeavesThePartsOfItsParentItCovers) {
  for (DWORD exStyle : {DWORD{0}, WS_EX_TRANSPARENT}) {
    SCOPED_TRACE(exStyle);
    HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = MakeWindow(WS_CHILD, 20, 20, 30, 30, parent, exStyle);
    DispatchPending();
    ShowWindow(child, SW_SHOW);
    RECT due;
    EXPECT_TRUE(GetUpdateRect(child, &due, FALSE));
    EXPECT_EQ(due.right - due.left, 30);
    // A transparent child lets its parent show through, which is drawn again beneath it.
    EXPECT_EQ(DueAt(parent, 30, 30), exStyle == WS_EX_TRANSPARENT);
    EXPECT_FALSE(DueAt(parent, 10, 10));
    DestroyWindow(parent);
  }
}

TEST_F(PaintingTest, HidingOrMovingAChildDrawsAgainWhatItUncovers) {
  // WS_CLIPCHILDREN keeps the parent's own invalidation out of its children; what the child
  // uncovers of a sibling must be drawn again all the same.
  HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100);
  HWND below = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 40, 40, parent);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 20, 20, 30, 30, parent);
  SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  DispatchPending();

  SetWindowPos(child, nullptr, 40, 20, 30, 30, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(DueAt(parent, 30, 45));   // uncovered
  EXPECT_FALSE(DueAt(parent, 60, 30));  // under the child's new place
  EXPECT_FALSE(DueAt(parent, 10, 10));  // never covered
  EXPECT_TRUE(DueAt(below, 30, 30));
  EXPECT_FALSE(DueAt(below, 10, 10));
  EXPECT_TRUE(DueAt(child, 15, 15));
  DispatchPending();

  ShowWindow(child, SW_HIDE);
  EXPECT_TRUE(DueAt(parent, 60, 30));
  EXPECT_FALSE(DueAt(parent, 30, 45));
  EXPECT_FALSE(DueAt(below, 30, 30));  // the child no longer overlaps it
  EXPECT_FALSE(DueAt(child, 15, 15));
}

}  // namespace
}  // namespace user_tests
