// CenterWindow's placement: centred over the owner, clamped at the owner's right and bottom edges
// and at the screen origin, one pixel larger each way.
#include "framework/center_window.h"

#include <gtest/gtest.h>

#include "tests/framework/framework_test_support.h"

namespace framework {

namespace {

struct CenterCase {
  const char* name;
  RECT owner;     // screen rectangle of the owner
  SIZE window;    // size of the window before centring
  RECT expected;  // its screen rectangle afterwards
};

void PrintTo(const CenterCase& c, std::ostream* out) { *out << c.name; }

class CenterWindowTest : public FrameworkTest, public ::testing::WithParamInterface<CenterCase> {};

TEST_P(CenterWindowTest, PlacesTheWindowOverItsOwner) {
  const CenterCase& c = GetParam();
  HWND owner = MakePopup(c.owner, nullptr);
  HWND window = MakePopup(RECT{0, 0, c.window.cx, c.window.cy}, owner);
  CenterWindow(window);
  EXPECT_EQ(ScreenRect(window), c.expected);
  DestroyWindow(window);
  DestroyWindow(owner);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CenterWindowTest,
    ::testing::Values(
        // 400 x 300 owner, 200 x 100 window: centred, and 201 x 101 afterwards.
        CenterCase{"Centred", {100, 100, 500, 400}, {200, 100}, {200, 200, 401, 301}},
        // Wider and taller than the owner: x would go below 0 and stops there; y stops where the
        // window's bottom meets the owner's bottom.
        CenterCase{"LargerThanOwner", {100, 100, 300, 200}, {300, 150}, {0, 49, 301, 200}},
        // An owner partly off the left and top of the screen: never below 0.
        CenterCase{"OwnerOffScreen", {-300, -200, 100, 100}, {100, 50}, {0, 0, 101, 51}}),
    [](const ::testing::TestParamInfo<CenterCase>& test) { return std::string(test.param.name); });

class CenterWindowAloneTest : public FrameworkTest {};

TEST_F(CenterWindowAloneTest, AWindowWithoutOwnerIsCentredOnTheFullScreenArea) {
  HWND window = MakePopup(RECT{5, 5, 105, 55}, nullptr);
  CenterWindow(window);
  const int fullWidth = GetSystemMetrics(SM_CXFULLSCREEN);
  const int fullHeight = GetSystemMetrics(SM_CYFULLSCREEN);
  const RECT placed = ScreenRect(window);
  EXPECT_EQ(placed.left, (fullWidth + 1) / 2 - 101 / 2);
  EXPECT_EQ(placed.top, (fullHeight + 1) / 2 - 51 / 2);
  EXPECT_EQ(placed.right - placed.left, 101);
  EXPECT_EQ(placed.bottom - placed.top, 51);
  DestroyWindow(window);
}

TEST_F(CenterWindowAloneTest, TwoCallsLeaveTheWindowTwoPixelsLarger) {
  HWND owner = MakePopup(RECT{0, 0, 800, 600}, nullptr);
  HWND window = MakePopup(RECT{0, 0, 300, 200}, owner);
  CenterWindow(window);
  CenterWindow(window);
  const RECT placed = ScreenRect(window);
  EXPECT_EQ(placed.right - placed.left, 302);
  EXPECT_EQ(placed.bottom - placed.top, 202);
  DestroyWindow(window);
  DestroyWindow(owner);
}

}  // namespace

}  // namespace framework
