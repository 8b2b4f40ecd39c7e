// Handles of destroyed objects, and handles of another table, are refused.
#include "platform/base/handle_table.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(HandleTable, StaleHandleIsRefusedAfterSlotReuse) {
  HandleTable<int> table(HandleKind::Window);
  uintptr_t first = table.Add(1);
  ASSERT_TRUE(table.Remove(first));
  uintptr_t second = table.Add(2);  // reuses the slot with a new generation
  EXPECT_NE(first, second);
  EXPECT_EQ(table.Find(first), nullptr);
  EXPECT_FALSE(table.Remove(first));
  ASSERT_NE(table.Find(second), nullptr);
  EXPECT_EQ(*table.Find(second), 2);
}

TEST(HandleTable, HandlesOfAnotherKindAndJunkAreRefused) {
  HandleTable<int> windows(HandleKind::Window);
  HandleTable<int> fonts(HandleKind::GdiObject);
  uintptr_t window = windows.Add(7);
  fonts.Add(8);
  EXPECT_EQ(fonts.Find(window), nullptr);
  for (uintptr_t junk : {uintptr_t{0}, ~uintptr_t{0}, uintptr_t{1}, window + 1}) {
    EXPECT_EQ(windows.Find(junk), nullptr) << junk;
  }
  EXPECT_NE(window, 0u);
  EXPECT_NE(window, ~uintptr_t{0});
}

}  // namespace
}  // namespace platform
