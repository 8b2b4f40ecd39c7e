// The dialog manager's focus rules over a list of controls, and dialog unit arithmetic.
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/dialog_navigation.h"
#include "platform/controls/dialog_units.h"
#include "platform/controls/mnemonic.h"

namespace platform::controls {
namespace {

// "Graph range": OK and Cancel with tab stops, then three radio buttons and a group box with
// neither WS_TABSTOP nor WS_GROUP.
std::vector<NavigationItem> GraphRangeItems() {
  return {{true, false, true}, {true, false, true}, {false, false, true},
          {false, false, true}, {false, false, true}, {false, false, true}};
}

TEST(DialogNavigation, TabVisitsTabStopsInOrderAndWraps) {
  auto items = GraphRangeItems();
  EXPECT_EQ(NextTabIndex(items, 0, false), 1);
  EXPECT_EQ(NextTabIndex(items, 1, false), 0);
  EXPECT_EQ(NextTabIndex(items, 0, true), 1);
  EXPECT_EQ(NextTabIndex(items, -1, false), 0);
  EXPECT_EQ(NextTabIndex(items, 3, false), 0);  // from a control without a tab stop
}

TEST(DialogNavigation, TabSkipsDisabledControls) {
  auto items = GraphRangeItems();
  items[1].usable = false;
  EXPECT_EQ(NextTabIndex(items, 0, false), 0);
  items[0].usable = false;
  EXPECT_EQ(NextTabIndex(items, 0, false), -1);
}

TEST(DialogNavigation, WithoutGroupStylesTheGroupIsTheWholeList) {
  auto items = GraphRangeItems();
  GroupRange group = GroupOf(items, 3);
  EXPECT_EQ(group.first, 0);
  EXPECT_EQ(group.last, 5);
  EXPECT_EQ(NextGroupIndex(items, 5, false), 0);
  EXPECT_EQ(NextGroupIndex(items, 0, true), 5);
}

TEST(DialogNavigation, GroupsRunFromOneGroupStyleToTheNext) {
  // Two buttons, then a group of three radio buttons, then a static starting another group.
  std::vector<NavigationItem> items = {{true, true, true},  {true, false, true},
                                       {true, true, true},  {false, false, true},
                                       {false, false, false}, {false, true, true}};
  GroupRange group = GroupOf(items, 3);
  EXPECT_EQ(group.first, 2);
  EXPECT_EQ(group.last, 4);
  EXPECT_EQ(NextGroupIndex(items, 3, false), 2);  // 4 is disabled: wrap to the group's start
  EXPECT_EQ(NextGroupIndex(items, 2, true), 3);
  EXPECT_EQ(NextGroupIndex(items, 5, false), 5);  // alone in its group
}

TEST(DialogUnits, PixelsFollowTheBaseUnits) {
  BaseUnits base{7, 13};
  EXPECT_EQ(HorizontalPixels(4, base), 7);
  EXPECT_EQ(VerticalPixels(8, base), 13);
  EXPECT_EQ(HorizontalPixels(44, base), 77);
  EXPECT_EQ(VerticalPixels(12, base), 20);  // 19.5 rounds up
  RECT r = PixelRect(RECT{92, 12, 136, 24}, base);
  EXPECT_EQ(r.left, 161);
  EXPECT_EQ(r.right, 238);
  EXPECT_EQ(AverageWidthFromSample(364), 7);  // 52 letters of average width 7
}

TEST(Mnemonic, SingleAmpersandMarksTheKey) {
  EXPECT_EQ(MnemonicOf("&Start"), 'S');
  EXPECT_EQ(MnemonicOf("S&lack Space"), 'L');
  EXPECT_EQ(MnemonicOf("A && B"), 0);
  EXPECT_EQ(MnemonicOf("A && &B"), 'B');
  EXPECT_EQ(MnemonicOf("End&"), 0);
  EXPECT_EQ(MnemonicOf("Cancel"), 0);
  EXPECT_TRUE(MatchesMnemonic("E&xit", 'x'));
  EXPECT_TRUE(MatchesMnemonic("E&xit", 'X'));
  EXPECT_FALSE(MatchesMnemonic("Exit", 'x'));
}

}  // namespace
}  // namespace platform::controls
