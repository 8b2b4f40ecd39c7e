// The sizing border and the minimise and maximise boxes of an overlapped window, done by the
// layer itself as without a window manager: what each box looks like, where a press on the
// frame goes, and the places and WM_SIZE messages they lead to.
#include <gtest/gtest.h>

#include <algorithm>

#include "message_log.h"

// Rectangles compare member by member here.
static bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace user_tests {
namespace {

using WindowStateTest = UserTest;
using namespace platform::testing;

constexpr int kFrame = 4;            // the sizing border
constexpr int kCaption = 19;
constexpr int kBoxWidth = 16;
constexpr int kBoxTop = kFrame + 2;   // the caption buttons, 14 rows high
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr COLORREF kButtonText = 0x000000;
constexpr COLORREF kGrayText = 0x808080;

// The boxes from the right: close, two pixels apart the maximise box, then the minimise box.
POINT CloseBox(const RECT& r) { return POINT{r.right - kFrame - 2 - kBoxWidth / 2, r.top + kBoxTop + 7}; }
POINT MaxBox(const RECT& r) { return POINT{r.right - kFrame - 4 - kBoxWidth - kBoxWidth / 2, r.top + kBoxTop + 7}; }
POINT MinBox(const RECT& r) { return POINT{r.right - kFrame - 4 - 2 * kBoxWidth - kBoxWidth / 2, r.top + kBoxTop + 7}; }

RECT WindowRect(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect;
}

LRESULT HitAt(HWND window, POINT p) { return SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)); }

// The WM_SIZE kinds the window got since the log was cleared.
std::vector<WPARAM> SizeKinds(HWND window) {
  std::vector<WPARAM> kinds;
  for (const LoggedMessage& m : Log()) {
    if (m.window == window && m.message == WM_SIZE) kinds.push_back(m.wParam);
  }
  return kinds;
}

bool Contains(const std::vector<WPARAM>& kinds, WPARAM kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

TEST_F(WindowStateTest, TheBoxesStandLeftOfTheCloseBoxAndAnswerTheirHitCodes) {
  HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
  // Only a maximise box: the minimise box stands beside it, greyed, as on Windows.
  HWND onlyMax = MakeWindow(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_VISIBLE, 100, 400,
                            300, 100);
  // A dialog frame with a close box alone has neither.
  HWND dialog = MakeWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 500, 100, 200, 100);
  DispatchPending();
  const RECT r = WindowRect(window);
  struct Case {
    POINT point;
    LRESULT hit;
  };
  const Case cases[] = {
      {CloseBox(r), HTCLOSE},
      {MaxBox(r), HTMAXBUTTON},
      {MinBox(r), HTMINBUTTON},
      {POINT{MinBox(r).x - kBoxWidth, MinBox(r).y}, HTCAPTION},
      {POINT{r.left + 1, r.top + 100}, HTLEFT},
      {POINT{r.right - 2, r.top + 100}, HTRIGHT},
      {POINT{r.left + 150, r.top + 1}, HTTOP},
      {POINT{r.left + 150, r.bottom - 1}, HTBOTTOM},
      {POINT{r.right - 1, r.bottom - 1}, HTBOTTOMRIGHT},
      {POINT{r.left + 2, r.top + 2}, HTTOPLEFT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitAt(window, c.point), c.hit) << c.point.x - r.left << ", " << c.point.y - r.top;
  }
  const RECT d = WindowRect(dialog);
  EXPECT_EQ(HitAt(dialog, POINT{d.right - 3 - 2 - kBoxWidth - 10, d.top + 3 + 9}), HTCAPTION);

  // Glyphs, in window coordinates: the minimise bar low in its box, the maximise box's thick
  // top line; the greyed minimise box of the window that has only a maximise box.
  const Snapshot whole = CaptureWindow(window, false);
  const int maxLeft = (r.right - r.left) - kFrame - 4 - 2 * kBoxWidth;
  const int minLeft = maxLeft - kBoxWidth;
  const int glyphTop = kBoxTop + (14 - 9) / 2;
  const int glyphLeft = (kBoxWidth - 9) / 2;
  EXPECT_EQ(whole.At(maxLeft + glyphLeft + 4, glyphTop), kButtonText);
  EXPECT_EQ(whole.At(maxLeft + glyphLeft + 4, glyphTop + 1), kButtonText);
  EXPECT_NE(whole.At(maxLeft + glyphLeft + 4, glyphTop + 4), kButtonText);
  EXPECT_EQ(whole.At(minLeft + glyphLeft + 3, glyphTop + 8), kButtonText);
  EXPECT_NE(whole.At(minLeft + glyphLeft + 3, glyphTop + 4), kButtonText);
  const RECT o = WindowRect(onlyMax);
  const Snapshot greyed = CaptureWindow(onlyMax, false);
  const int greyedMinLeft = (o.right - o.left) - 3 - 4 - 2 * kBoxWidth - kBoxWidth;
  EXPECT_EQ(greyed.At(greyedMinLeft + glyphLeft + 3, 3 + 2 + 2 + 8), kGrayText);
  EXPECT_EQ(HitAt(onlyMax, MinBox(RECT{o.left + 1, o.top - 1, o.right - 1, o.bottom})), HTMINBUTTON);
  // A press on the greyed box does nothing.
  Click(MinBox(RECT{o.left + 1, o.top - 1, o.right - 1, o.bottom}));
  DispatchPending();
  EXPECT_FALSE(IsIconic(onlyMax));
}

TEST_F(WindowStateTest, MaximiseFillsTheScreenAndRestoreGoesBack) {
  HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
  DispatchPending();
  const RECT normal = WindowRect(window);
  Log().clear();
  Click(MaxBox(normal));
  DispatchPending();
  EXPECT_TRUE(IsZoomed(window));
  EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZE);
  EXPECT_EQ(WindowRect(window), (RECT{0, 0, kScreenWidth, kScreenHeight}));
  EXPECT_TRUE(Contains(SizeKinds(window), SIZE_MAXIMIZED));
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client, (RECT{0, 0, kScreenWidth - 2 * kFrame, kScreenHeight - 2 * kFrame - kCaption}));
  // A maximised window is not sized by its border, and its box now restores.
  EXPECT_EQ(HitAt(window, POINT{kScreenWidth - 2, 300}), HTBORDER);
  Log().clear();
  Click(MaxBox(WindowRect(window)));
  DispatchPending();
  EXPECT_FALSE(IsZoomed(window));
  EXPECT_EQ(WindowRect(window), normal);
  EXPECT_TRUE(Contains(SizeKinds(window), SIZE_RESTORED));
}

TEST_F(WindowStateTest, MinimiseLeavesTheCaptionAtTheLowerLeftAndItsBoxRestores) {
  HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
  DispatchPending();
  const RECT normal = WindowRect(window);
  Log().clear();
  Click(MinBox(normal));
  DispatchPending();
  EXPECT_TRUE(IsIconic(window));
  const RECT bar = WindowRect(window);
  EXPECT_EQ(bar.left, 0);
  EXPECT_EQ(bar.bottom, kScreenHeight);
  EXPECT_EQ(bar.bottom - bar.top, 2 * kFrame + kCaption);
  EXPECT_TRUE(Contains(SizeKinds(window), SIZE_MINIMIZED));
  EXPECT_TRUE(IsWindowVisible(window));
  // On the bar the minimise box shows the restore glyph and brings the window back.
  ASSERT_EQ(HitAt(window, MinBox(bar)), HTMINBUTTON);
  Click(MinBox(bar));
  DispatchPending();
  EXPECT_FALSE(IsIconic(window));
  EXPECT_EQ(WindowRect(window), normal);
  // The commands do the same through WM_SYSCOMMAND and ShowWindow.
  SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(window));
  ShowWindow(window, SW_RESTORE);
  EXPECT_EQ(WindowRect(window), normal);
  ShowWindow(window, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(window));
  SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(WindowRect(window), normal);
}

TEST_F(WindowStateTest, DraggingTheBorderResizesFromThatEdge) {
  struct Case {
    POINT grip;  // from the window's top-left corner; negative: from the right or bottom
    POINT move;
    RECT expected;  // change of left, top, right, bottom
  };
  const Case cases[] = {
      {{-2, 100}, {50, 30}, {0, 0, 50, 0}},           // right edge: width only
      {{150, -1}, {20, 40}, {0, 0, 0, 40}},           // bottom edge: height only
      {{-1, -1}, {-30, 25}, {0, 0, -30, 25}},         // bottom-right corner: both
      {{1, 100}, {-40, 10}, {-40, 0, 0, 0}},          // left edge: the left side moves
      {{150, 1}, {0, -20}, {0, -20, 0, 0}},           // top edge
      {{-2, 100}, {-1000, 0}, {0, 0, -(300 - 112), 0}},  // no narrower than the tracking limit
  };
  for (const Case& c : cases) {
    HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
    DispatchPending();
    const RECT r = WindowRect(window);
    const POINT from{c.grip.x >= 0 ? r.left + c.grip.x : r.right + c.grip.x,
                     c.grip.y >= 0 ? r.top + c.grip.y : r.bottom + c.grip.y};
    Log().clear();
    Drag(from, POINT{from.x + c.move.x, from.y + c.move.y});
    DispatchPending();
    const RECT after = WindowRect(window);
    EXPECT_EQ(after, (RECT{r.left + c.expected.left, r.top + c.expected.top, r.right + c.expected.right,
                           r.bottom + c.expected.bottom}))
        << "grip " << c.grip.x << ", " << c.grip.y;
    EXPECT_FALSE(SizeKinds(window).empty());
    std::vector<UINT> order = MessagesAmong({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}, window);
    EXPECT_EQ(order, (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    DestroyWindow(window);
  }
}

}  // namespace
}  // namespace user_tests
