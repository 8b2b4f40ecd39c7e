// Window and client rectangles by border style, placement messages, deferred positions and
// finding windows by point.
#include <gtest/gtest.h>

#include "message_log.h"

namespace user_tests {
namespace {

using GeometryTest = UserTest;

// Each row is created at 200 x 100, and its client rectangle is moved into window coordinates so
// the insets can be compared directly.
TEST_F(GeometryTest, ClientRectanglesFollowTheBorderStyle) {
  struct Case {
    const char* name;
    DWORD style;
    DWORD exStyle;
    RECT clientInWindow;  // for a 200 x 100 window
  };
  // The insets are sums of system metrics. A sizing frame (4) plus the caption (19) puts the
  // client top at 23, and a fixed frame (3) plus the caption puts it at 22. WS_DLGFRAME without
  // WS_BORDER has no caption, so the progress window is 3 on all sides. A border (1) and a client
  // edge (2) add up to 3. The scroll bar takes 16 from the right: 199 - 16 = 183.
  const Case cases[] = {
      {"overlapped window", WS_OVERLAPPEDWINDOW, 0, {4, 23, 196, 96}},
      {"overlapped, caption only", WS_OVERLAPPED, 0, {3, 22, 197, 97}},
      {"popup with caption", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, {3, 22, 197, 97}},
      {"modal dialog frame", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, {3, 22, 197, 97}},
      {"progress window", WS_POPUP | WS_DLGFRAME, WS_EX_DLGMODALFRAME, {3, 3, 197, 97}},
      {"popup with border", WS_POPUP | WS_BORDER, 0, {1, 1, 199, 99}},
      {"bare popup", WS_POPUP, 0, {0, 0, 200, 100}},
      {"child with client edge", WS_CHILD, WS_EX_CLIENTEDGE, {2, 2, 198, 98}},
      {"child with border and edge", WS_CHILD | WS_BORDER, WS_EX_CLIENTEDGE, {3, 3, 197, 97}},
      {"sizable child", WS_CHILD | WS_THICKFRAME, 0, {4, 4, 196, 96}},
      {"list with scroll bar", WS_CHILD | WS_BORDER | WS_VSCROLL, 0, {1, 1, 183, 99}},
  };
  HWND parent = MakeWindow(WS_POPUP, 0, 0, 400, 300);
  for (const Case& c : cases) {
    // Only WS_CHILD rows get the parent. Its bare popup client area starts at screen (0, 0), so
    // 30, 40 is the same screen position for children and top-level windows.
    HWND window = MakeWindow(c.style, 30, 40, 200, 100, (c.style & WS_CHILD) ? parent : nullptr, c.exStyle);
    ASSERT_NE(window, nullptr) << c.name;
    RECT windowRect, client;
    GetWindowRect(window, &windowRect);
    GetClientRect(window, &client);
    EXPECT_EQ(windowRect.right - windowRect.left, 200) << c.name;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // GetClientRect starts at (0, 0), so the offset has to come from ClientToScreen. For the first
    // row the origin is (34, 63); less the window's (30, 40) that gives (4, 23), and a client
    // width of 192 ends at 196.
    RECT clientInWindow{origin.x - windowRect.left, origin.y - windowRect.top,
                        origin.x - windowRect.left + client.right, origin.y - windowRect.top + client.bottom};
    EXPECT_TRUE(EqualRect(&clientInWindow, &c.clientInWindow))
        << c.name << ": " << clientInWindow.left << "," << clientInWindow.top << ","
        << clientInWindow.right << "," << clientInWindow.bottom;
    // AdjustWindowRectEx agrees with what creation made.
    RECT adjusted{0, 0, client.right, client.bottom};
    // The rectangle grows outwards from the client area, so left and top turn negative. For the
    // first row 192 x 73 becomes (-4, -23, 196, 77), again 200 x 100.
    AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
    EXPECT_EQ(adjusted.right - adjusted.left, 200) << c.name;
    EXPECT_EQ(adjusted.bottom - adjusted.top, 100) << c.name;
    DestroyWindow(window);
  }
}

// The insets expected by the other tests rest on these values: caption 19, fixed frame 3, sizing
// frame 4, edge 2, scroll bar 16.
TEST_F(GeometryTest, SystemMetricsAreTheClassicOnes) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1024);
  // The height without the caption: 768 - 19 = 749.
  EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 768 - GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  EXPECT_EQ(GetSystemMetrics(SM_CXFIXEDFRAME), 3);
  EXPECT_EQ(GetSystemMetrics(SM_CXSIZEFRAME), 4);
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
}

TEST_F(GeometryTest, ChildRectanglesAreReportedInScreenCoordinates) {
  HWND frame = MakeWindow(WS_OVERLAPPEDWINDOW, 100, 50, 300, 200);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 20, 50, 40, frame, WS_EX_CLIENTEDGE);
  RECT rect;
  GetWindowRect(child, &rect);
  // The child's (10, 20) counts from the frame's client origin, which is (104, 73) on the screen.
  // The child therefore spans (114, 93) to (164, 133).
  RECT expected{100 + 4 + 10, 50 + 23 + 20, 100 + 4 + 60, 50 + 23 + 60};
  EXPECT_TRUE(EqualRect(&rect, &expected));
  POINT point{0, 0};
  ClientToScreen(child, &point);
  // The client edge moves the child's client origin 2 pixels inside its window rectangle, to (116,
  // 95).
  EXPECT_EQ(point.x, expected.left + 2);
  EXPECT_EQ(point.y, expected.top + 2);
  ScreenToClient(frame, &point);
  // Back in the frame's client coordinates the child's own position returns with the edge added:
  // 116 - 104 = 12 and 95 - 73 = 22.
  EXPECT_EQ(point.x, 12);
  EXPECT_EQ(point.y, 22);
}

// WM_SIZE and WM_MOVE come from the default handling of WM_WINDOWPOSCHANGED, so they appear only
// while the logging window passes that message on.
TEST_F(GeometryTest, MovingSendsSizeOnlyWhenTheClientSizeChanges) {
  HWND window = MakeWindow(WS_POPUP | WS_CAPTION, 0, 0, 200, 100);
  const std::vector<UINT> watched = {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE};
  Log().clear();
  // Same size, new place: the client area is not recalculated and no WM_SIZE follows.
  MoveWindow(window, 10, 10, 200, 100, TRUE);
  EXPECT_EQ(MessagesAmong(watched, window),
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
  Log().clear();
  // Same place, new size: now WM_MOVE is the one that is left out.
  MoveWindow(window, 10, 10, 201, 101, TRUE);
  EXPECT_EQ(MessagesAmong(watched, window),
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}));
  for (const LoggedMessage& m : Log()) {
    if (m.message == WM_SIZE) {
      // WM_SIZE carries the client size: 201 - 3 - 3 = 195 wide and 101 - 22 - 3 = 76 high.
      EXPECT_EQ(m.lParam, MAKELPARAM(195, 76));
    }
  }
  // A handler of WM_WINDOWPOSCHANGING may change the move.
  SetHandler([](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
    // lParam points at the WINDOWPOS still being decided, so writing cx replaces the 300 asked for
    // below. Returning false leaves the default handling in place.
    if (message == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lParam)->cx = 150;
    return false;
  });
  MoveWindow(window, 10, 10, 300, 101, TRUE);
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.right - rect.left, 150);
}

TEST_F(GeometryTest, DeferredPositionsApplyTogetherAndAFailedEntryAbandonsTheBatch) {
  HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 400, 300);
  HWND a = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent);
  HWND b = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent);
  HDWP batch = BeginDeferWindowPos(2);
  // DeferWindowPos may answer a different handle, so its result has to replace the old one on
  // every call.
  batch = DeferWindowPos(batch, a, nullptr, 0, 0, 400, 28, SWP_SHOWWINDOW);
  batch = DeferWindowPos(batch, b, nullptr, 0, 28, 400, 200, SWP_SHOWWINDOW);
  ASSERT_NE(batch, nullptr);
  RECT rect;
  GetClientRect(b, &rect);
  EXPECT_EQ(rect.bottom, 10);  // nothing moves before the end of the batch
  EXPECT_TRUE(EndDeferWindowPos(batch));
  GetClientRect(b, &rect);
  EXPECT_EQ(rect.right, 400);
  EXPECT_EQ(rect.bottom, 200);

  // A layout made while one window does not exist yet moves nothing.
  batch = BeginDeferWindowPos(3);
  batch = DeferWindowPos(batch, a, nullptr, 0, 0, 50, 50, SWP_SHOWWINDOW);
  // The null window makes this call fail and answer null. The next call receives that null as its
  // batch and fails too, although its own window is valid.
  batch = DeferWindowPos(batch, nullptr, nullptr, 0, 0, 50, 50, SWP_SHOWWINDOW);
  EXPECT_EQ(batch, nullptr);
  batch = DeferWindowPos(batch, b, nullptr, 0, 0, 50, 50, SWP_SHOWWINDOW);
  EXPECT_EQ(batch, nullptr);
  EXPECT_FALSE(EndDeferWindowPos(batch));
  // The entry for this window was accepted before the failure, yet its width is still 400 and not
  // 50: an abandoned batch applies none of its entries.
  GetClientRect(a, &rect);
  EXPECT_EQ(rect.right, 400);
  GetClientRect(b, &rect);
  EXPECT_EQ(rect.right, 400);
}

TEST_F(GeometryTest, DefaultPositionsOfChildrenAreZero) {
  // For a top-level window CW_USEDEFAULT lets the system choose, so the test checks only that the
  // width is positive and the left edge is not negative.
  HWND parent = MakeWindow(WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  RECT rect;
  GetWindowRect(parent, &rect);
  EXPECT_GT(rect.right - rect.left, 0);
  EXPECT_GE(rect.left, 0);
  // A child gets no chosen place or size; CW_USEDEFAULT counts as zero here.
  HWND child = MakeWindow(WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent);
  GetClientRect(child, &rect);
  EXPECT_EQ(rect.right, 0);
  EXPECT_EQ(rect.bottom, 0);
}

TEST_F(GeometryTest, WindowFromPointPassesOverHiddenAndDisabledChildren) {
  HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, 100, 100, 300, 200);
  HWND shown = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent);
  HWND hidden = MakeWindow(WS_CHILD, 60, 0, 50, 50, parent);
  HWND disabled = MakeWindow(WS_CHILD | WS_VISIBLE | WS_DISABLED, 120, 0, 50, 50, parent);
  // WindowFromPoint takes screen coordinates. With the parent at (100, 100), x values of 110, 170
  // and 230 are 10, 70 and 130 in its client area, inside the shown, hidden and disabled child in
  // turn.
  EXPECT_EQ(WindowFromPoint(POINT{110, 110}), shown);
  EXPECT_EQ(WindowFromPoint(POINT{170, 110}), parent);
  EXPECT_EQ(WindowFromPoint(POINT{230, 110}), parent);
  EXPECT_EQ(WindowFromPoint(POINT{50, 50}), nullptr);
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{70, 10}), hidden);  // CWP_ALL takes every child
  // The ChildWindowFromPoint calls take the parent's client coordinates instead. When the only
  // child at the point is skipped, the parent itself is the answer.
  EXPECT_EQ(ChildWindowFromPointEx(parent, POINT{70, 10}, CWP_SKIPINVISIBLE), parent);
  EXPECT_EQ(ChildWindowFromPointEx(parent, POINT{130, 10}, CWP_SKIPDISABLED), parent);
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{130, 10}), disabled);
  // Later children lie below earlier ones: tab order is creation order.
  EXPECT_EQ(GetWindow(parent, GW_CHILD), shown);
  EXPECT_EQ(GetWindow(shown, GW_HWNDNEXT), hidden);
  EXPECT_EQ(GetWindow(disabled, GW_HWNDPREV), hidden);
  EXPECT_EQ(GetWindow(disabled, GW_HWNDNEXT), nullptr);
  EXPECT_TRUE(IsChild(parent, disabled));
  EXPECT_FALSE(IsChild(disabled, parent));
}

TEST_F(GeometryTest, VisibilityCountsEveryParent) {
  HWND parent = MakeWindow(WS_POPUP, 0, 0, 100, 100);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent);
  // The child has WS_VISIBLE from creation, but a hidden parent is enough to make it count as not
  // visible. Showing the parent changes the answer without touching the child.
  EXPECT_FALSE(IsWindowVisible(child));
  ShowWindow(parent, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_FALSE(ShowWindow(parent, SW_SHOW) == FALSE);  // answers the earlier visibility: shown
  EXPECT_TRUE(ShowWindow(parent, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(parent));
  EXPECT_FALSE(IsWindowVisible(child));
}

}  // namespace
}  // namespace user_tests
