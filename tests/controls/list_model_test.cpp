/*
 * Checks a list model that holds strings, a selection and a top row, without a window. The tests
 * mostly build a list through ListOf, change the selection or the top, and read the state back.
 * ListModel::kNone stands for both no selection and a refused index.
 */
#include "platform/controls/list_model.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::controls {
namespace {

// Inserting at -1 appends, so item i ends up at index i.
ListModel ListOf(int count, int visibleRows) {
  ListModel list;
  for (int i = 0; i < count; ++i) list.Insert(-1, "item " + std::to_string(i));
  list.SetVisibleRows(visibleRows);
  return list;
}

TEST(ListModel, SelectingAnIndexItDoesNotHaveLeavesNothingSelected) {
  ListModel list = ListOf(2, 5);
  EXPECT_TRUE(list.Select(1));
  EXPECT_FALSE(list.Select(2));
  EXPECT_EQ(list.Selection(), ListModel::kNone);
  EXPECT_TRUE(list.Select(0));
  EXPECT_FALSE(list.Select(-1));
  EXPECT_EQ(list.Selection(), ListModel::kNone);
}

TEST(ListModel, InsertAndRemoveKeepTheSelectedItem) {
  ListModel list = ListOf(3, 5);
  list.Select(1);
  list.Insert(0, "first");
  // An insert before the selected item moves its index from 1 to 2, and Remove(0) moves it back to
  // 1. Removing the selected item itself clears the selection.
  EXPECT_EQ(list.Selection(), 2);
  EXPECT_EQ(list.Remove(0), 3);
  EXPECT_EQ(list.Selection(), 1);
  EXPECT_EQ(list.Remove(1), 2);
  EXPECT_EQ(list.Selection(), ListModel::kNone);
  EXPECT_EQ(list.Remove(7), ListModel::kNone);
  EXPECT_EQ(list.Insert(9, "x"), ListModel::kNone);
}

TEST(ListModel, TopIsClampedSoTheLastPageStaysFull) {
  ListModel list = ListOf(512, 10);
  list.SetTop(1000);
  // The highest top is 512 - 10 = 502, which leaves rows 502 to 511 on the page.
  EXPECT_EQ(list.Top(), 502);
  list.SetTop(-3);
  EXPECT_EQ(list.Top(), 0);
  ListModel shortList = ListOf(3, 10);
  shortList.SetTop(2);
  EXPECT_EQ(shortList.Top(), 0);
}

TEST(ListModel, EnsureVisibleScrollsTheLeastAmount) {
  ListModel list = ListOf(100, 10);
  list.EnsureVisible(15);
  // Row 15 becomes the last of ten visible rows, 6 to 15. Row 10 is already among them, so nothing
  // moves, while row 2 lies above and becomes the top.
  EXPECT_EQ(list.Top(), 6);
  list.EnsureVisible(10);
  EXPECT_EQ(list.Top(), 6);
  list.EnsureVisible(2);
  EXPECT_EQ(list.Top(), 2);
}

TEST(ListModel, NavigationKeys) {
  constexpr unsigned kUp = 0x26, kDown = 0x28, kPrior = 0x21, kNext = 0x22, kHome = 0x24,
                     kEnd = 0x23, kLetter = 'A';
  struct Case {
    int selection;
    unsigned key;
    int expected;
  };
  // A page key moves by one less than the ten visible rows, 50 to 59, and stops at the ends, 95 to
  // 99.
  const Case cases[] = {
      {5, kUp, 4},     {0, kUp, 0},      {5, kDown, 6},   {99, kDown, 99},
      {50, kNext, 59}, {95, kNext, 99},  {50, kPrior, 41}, {3, kPrior, 0},
      {50, kHome, 0},  {50, kEnd, 99},   {-1, kDown, 0},  {50, kLetter, ListModel::kNone},
  };
  for (const Case& c : cases) {
    ListModel list = ListOf(100, 10);
    list.Select(c.selection);
    EXPECT_EQ(list.IndexAfterKey(c.key), c.expected) << c.selection << " key " << c.key;
  }
  EXPECT_EQ(ListModel().IndexAfterKey(kDown), ListModel::kNone);
}

TEST(ListModel, FindIgnoresCaseAndWrapsAround) {
  ListModel list;
  list.Insert(-1, "C:");
  list.Insert(-1, "D:");
  list.Insert(-1, "cdrom");
  EXPECT_EQ(list.Find(-1, "c", false), 0);
  // The search begins after the given index, so from 0 it passes "C:" and finds "cdrom" at 2.
  EXPECT_EQ(list.Find(0, "c", false), 2);
  EXPECT_EQ(list.Find(2, "c", false), 0);
  EXPECT_EQ(list.Find(-1, "c", true), ListModel::kNone);
  EXPECT_EQ(list.Find(-1, "d:", true), 1);
}

}  // namespace
}  // namespace platform::controls
