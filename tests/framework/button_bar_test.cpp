// The button bar: where buttons go, enabling by command, and clicks turned into commands.
#include "framework/button_bar.h"

#include <gtest/gtest.h>

#include "tests/framework/framework_test_support.h"

namespace framework {

namespace {

constexpr int kBarHeight = 28;

// The fields follow the order of AddButton's arguments.
struct ButtonSpec {
  const char* caption;
  int width;
  int commandId;
  // Nonzero means the button starts disabled, the opposite sense of what IsCommandEnabled answers.
  int disabled;
};

// The program's seven buttons.
constexpr ButtonSpec kProgramButtons[] = {
    {"&Start", 60, 40001, 0},     {"&Graph", 60, 40002, 0},       {"&Data", 60, 40003, 1},
    {"&Misc Info", 70, 40004, 1}, {"S&lack Space", 90, 40005, 1}, {"&About", 60, 40006, 0},
    {"E&xit", 60, 40007, 0},
};

class ButtonBarTest : public FrameworkTest {
 protected:
  void TearDown() override {
    parent.Destroy();
    FrameworkTest::TearDown();
  }
  void MakeBar(int capacity) {
    bar.ReserveButtons(capacity);
    ASSERT_EQ(bar.CreateBar(parent.hwnd, 0, 0, 600, kBarHeight), 1);
  }
  void AddProgramButtons() {
    for (const ButtonSpec& entry : kProgramButtons) {
      ASSERT_EQ(bar.AddButton(entry.caption, entry.width, entry.commandId, entry.disabled), 1);
    }
  }

  CountingWindow parent{WS_POPUP | WS_VISIBLE};
  ButtonBar bar;
};

TEST_F(ButtonBarTest, TheSevenButtonsSitInARow) {
  MakeBar(7);
  AddProgramButtons();
  const int expectedX[] = {2, 65, 128, 191, 264, 357, 420};
  for (int i = 0; i < 7; ++i) {
    const RECT placed = RectInParent(bar.buttons[i].hwnd);
    EXPECT_EQ(placed, (RECT{expectedX[i], 3, expectedX[i] + kProgramButtons[i].width, 25}))
        << kProgramButtons[i].caption;
    EXPECT_EQ(GetDlgCtrlID(bar.buttons[i].hwnd), kProgramButtons[i].commandId);
  }
  EXPECT_EQ(bar.nextX, 483);
  EXPECT_EQ(bar.count, 7);
}

TEST_F(ButtonBarTest, NoButtonBeyondTheReservedPlaces) {
  MakeBar(6);
  for (int i = 0; i < 6; ++i) {
    const ButtonSpec& entry = kProgramButtons[i];
    ASSERT_EQ(bar.AddButton(entry.caption, entry.width, entry.commandId, entry.disabled), 1);
  }
  EXPECT_EQ(bar.AddButton("E&xit", 60, 40007, 0), 0);
  EXPECT_EQ(bar.count, 6);
  EXPECT_EQ(bar.nextX, 420);
  EXPECT_EQ(bar.IsCommandEnabled(40007), 0);
}

TEST_F(ButtonBarTest, CommandsAreEnabledThroughTheirFirstButton) {
  MakeBar(3);
  ASSERT_EQ(bar.AddButton("&Data", 60, 40003, 1), 1);
  ASSERT_EQ(bar.AddButton("&Twin", 60, 40003, 1), 1);
  ASSERT_EQ(bar.AddButton("&Start", 60, 40001, 0), 1);
  EXPECT_EQ(bar.IsCommandEnabled(40003), 0);
  // Only zero or nonzero counts in this answer, so no exact value is expected.
  EXPECT_NE(bar.IsCommandEnabled(40001), 0);
  // The second button of an id adopts the first one's window rather than making a second one.
  EXPECT_EQ(bar.buttons[1].hwnd, bar.buttons[0].hwnd);
  bar.EnableCommand(40003, 1);
  EXPECT_NE(bar.IsCommandEnabled(40003), 0);
  bar.EnableCommand(40001, 0);
  EXPECT_EQ(bar.IsCommandEnabled(40001), 0);
  // An id that no button carries.
  bar.EnableCommand(12345, 1);
  // An unknown id gives the same answer as a disabled one, so callers cannot tell the two apart.
  EXPECT_EQ(bar.IsCommandEnabled(12345), 0);
}

TEST_F(ButtonBarTest, AClickReachesTheParentAsACommandFromTheBar) {
  MakeBar(7);
  AddProgramButtons();
  // The button notifies the bar, its parent, and the bar sends the command on to its own parent.
  ClickClient(bar.buttons[0].hwnd, 10, 10);
  DrainMessages();
  EXPECT_EQ(parent.commands, 1);
  // BN_CLICKED is 0, so the high word is empty and the whole wParam equals the id.
  EXPECT_EQ(parent.lastCommandWParam, 40001u);
  // The bar puts its own handle in place of the button's, so the receiver sees the bar as the
  // sender.
  EXPECT_EQ(parent.lastCommandLParam, reinterpret_cast<LPARAM>(bar.hwnd));

  // A disabled button sends nothing.
  ClickClient(bar.buttons[2].hwnd, 10, 10);
  DrainMessages();
  EXPECT_EQ(parent.commands, 1);
}

TEST_F(ButtonBarTest, OnlyClickNotificationsArePassedOn) {
  MakeBar(1);
  ASSERT_EQ(bar.AddButton("&Start", 60, 40001, 0), 1);
  const auto button = reinterpret_cast<LPARAM>(bar.buttons[0].hwnd);
  // The high word carries the notification code. 5 is not BN_CLICKED, so the bar drops the message
  // although the id and the button are real.
  SendMessageA(bar.hwnd, WM_COMMAND, MAKEWPARAM(40001, 5), button);
  EXPECT_EQ(parent.commands, 0);
  SendMessageA(bar.hwnd, WM_COMMAND, MAKEWPARAM(40001, BN_CLICKED), button);
  EXPECT_EQ(parent.commands, 1);
  // Without a sending control the command is passed on as well.
  SendMessageA(bar.hwnd, WM_COMMAND, MAKEWPARAM(40002, 0), 0);
  EXPECT_EQ(parent.commands, 2);
  EXPECT_EQ(parent.lastCommandWParam, 40002u);
  EXPECT_EQ(parent.lastCommandLParam, reinterpret_cast<LPARAM>(bar.hwnd));
}

// The context is the pointer given to SetClickHandler, here the test's own counter, which must
// live as long as the handler can be called.
void CountClick(void* context, int) { ++*static_cast<int*>(context); }

TEST_F(ButtonBarTest, AButtonWithAClickHandlerKeepsItsClick) {
  MakeBar(1);
  ASSERT_EQ(bar.AddButton("&Start", 60, 40001, 0), 1);
  int clicks = 0;
  bar.buttons[0].SetClickHandler(&clicks, CountClick);
  SendMessageA(bar.hwnd, WM_COMMAND, MAKEWPARAM(40001, BN_CLICKED),
               reinterpret_cast<LPARAM>(bar.buttons[0].hwnd));
  EXPECT_EQ(clicks, 1);
  // A click that the handler has dealt with stops at the bar. Without a handler the same message
  // would reach the parent, as in the test before.
  EXPECT_EQ(parent.commands, 0);
}

TEST_F(ButtonBarTest, TheRelayedMessageGoesUpUnchanged) {
  MakeBar(1);
  EXPECT_EQ(SendMessageA(bar.hwnd, ButtonBar::kRelayedMessage, 3, 4), 0);
  EXPECT_EQ(parent.lastRelayed, ButtonBar::kRelayedMessage);
}

TEST_F(ButtonBarTest, PaintsALightTopLineAndADarkBottomLine) {
  MakeBar(1);
  UpdateWindow(parent.hwnd);
  EXPECT_EQ(ClientPixel(bar.hwnd, 300, 0), 0xFFFFFFu);
  EXPECT_EQ(ClientPixel(bar.hwnd, 300, kBarHeight - 1), 0x000000u);
  EXPECT_EQ(ClientPixel(bar.hwnd, 300, kBarHeight / 2), 0x808080u);
}

}  // namespace

}  // namespace framework
