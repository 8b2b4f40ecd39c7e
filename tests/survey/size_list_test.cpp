/*
 * Exercises the growable global list of file sizes through its append and free calls: growth by a
 * fixed step, failed allocations, and reuse of the storage. The fixture resets the list around
 * each test, so each one starts without storage. Tests fill exactly one step of 10,000 entries
 * when they need the next append to allocate, then look at the pointer, count and capacity
 * directly.
 */
#include "survey/size_list.h"

#include <gtest/gtest.h>

#include "survey_globals.h"

namespace survey {
namespace {

using SizeListTest = testing::SurveyGlobalsTest;

TEST_F(SizeListTest, GrowsInStepsAndKeepsItsEntries) {
  for (std::uint64_t i = 0; i < kSizeListStep; ++i) ASSERT_TRUE(AppendSize(i * 3));
  EXPECT_EQ(sizeList.sizeCapacity, kSizeListStep);

  ASSERT_TRUE(AppendSize(5'000'000'000ull));  // the 10,001st, and over 4 GiB
  EXPECT_EQ(sizeList.sizeCapacity, 2 * kSizeListStep);
  EXPECT_EQ(sizeList.sizeCount, 10001);
  for (std::int32_t i = 0; i < 10000; ++i) ASSERT_EQ(sizeList.sizes[i], std::uint64_t(i) * 3);
  EXPECT_EQ(sizeList.sizes[10000], 5'000'000'000ull);
  // The grown part is zero-filled.
  EXPECT_EQ(sizeList.sizes[10001], 0u);
  // Two steps make a capacity of 20,000, so this is entry 19,999, the last one allocated.
  EXPECT_EQ(sizeList.sizes[2 * kSizeListStep - 1], 0u);
}

TEST_F(SizeListTest, AFailedGrowthChangesNothingAndTheNextAppendTriesAgain) {
  for (std::uint64_t i = 0; i < kSizeListStep; ++i) ASSERT_TRUE(AppendSize(i));
  const std::uint64_t* before = sizeList.sizes;

  // The list is full here, so the next append has to allocate. The failure applies once, which is
  // why the same append succeeds further down.
  platform::testing::FailNthAllocation(1);
  EXPECT_FALSE(AppendSize(42));
  EXPECT_EQ(sizeList.sizes, before);
  EXPECT_EQ(sizeList.sizeCount, 10000);
  EXPECT_EQ(sizeList.sizeCapacity, kSizeListStep);

  ASSERT_TRUE(AppendSize(42));
  EXPECT_EQ(sizeList.sizeCount, 10001);
  EXPECT_EQ(sizeList.sizes[9999], 9999u);
  EXPECT_EQ(sizeList.sizes[10000], 42u);
}

TEST_F(SizeListTest, AFailedFirstAllocationLeavesTheListEmpty) {
  platform::testing::FailNthAllocation(1);
  EXPECT_FALSE(AppendSize(1));
  EXPECT_EQ(sizeList.sizes, nullptr);
  EXPECT_EQ(sizeList.sizeCount, 0);
  EXPECT_TRUE(AppendSize(1));
}

TEST_F(SizeListTest, ARestartedListReusesItsStorageAndFreeSizesEmptiesIt) {
  for (std::uint64_t i = 0; i < kSizeListStep + 1; ++i) ASSERT_TRUE(AppendSize(i));
  // Only the count goes back to 0. The block of 20,000 entries stays, and the next append
  // overwrites entry 0.
  sizeList.sizeCount = 0;  // as a new scan does
  ASSERT_TRUE(AppendSize(7));
  EXPECT_EQ(sizeList.sizeCapacity, 2 * kSizeListStep);
  EXPECT_EQ(sizeList.sizes[0], 7u);

  FreeSizes();
  EXPECT_EQ(sizeList.sizes, nullptr);
  EXPECT_EQ(sizeList.sizeCount, 0);
  ASSERT_TRUE(AppendSize(8));
  EXPECT_EQ(sizeList.sizes[0], 8u);
}

}  // namespace
}  // namespace survey
