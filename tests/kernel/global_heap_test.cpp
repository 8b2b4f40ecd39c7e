/*
 * Exercises GlobalAlloc, GlobalReAlloc and GlobalFree on real blocks: new bytes must read as zero,
 * kept bytes must survive a resize, and a failed call must return null and leave the block it was
 * given as it was. Failures come from sizes that cannot be met or from a countdown set by
 * FailNthAllocation, which GlobalAlloc and GlobalReAlloc share. A resize that succeeds may move
 * the block, so the tests carry on with the returned pointer and free that one.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/testing.h"
#include "platform/win32.h"

namespace {

class GlobalHeapTest : public ::testing::Test {
 protected:
  // The countdown outlives a test that a failed ASSERT ends early; resetting it here keeps it from
  // hitting the next test's allocations.
  void TearDown() override { platform::testing::FailNthAllocation(0); }
};

bool AllZero(const unsigned char* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

TEST_F(GlobalHeapTest, AllocatesZeroFilledBlocks) {
  constexpr size_t kBytes = 40000;
  auto* block = static_cast<unsigned char*>(GlobalAlloc(GMEM_ZEROINIT, kBytes));
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(AllZero(block, kBytes));
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST_F(GlobalHeapTest, GrowthKeepsContentsAndZeroFillsTheNewPart) {
  constexpr size_t kOld = 10000 * sizeof(uint32_t);
  constexpr size_t kNew = 20000 * sizeof(uint32_t);
  auto* sizes = static_cast<uint32_t*>(GlobalAlloc(GPTR, kOld));
  ASSERT_NE(sizes, nullptr);
  // The values run from 1 to 69994 and are never zero, so a lost entry cannot pass for zero fill.
  for (uint32_t i = 0; i < 10000; ++i) sizes[i] = i * 7 + 1;

  auto* grown = static_cast<uint32_t*>(GlobalReAlloc(sizes, kNew, GMEM_MOVEABLE | GMEM_ZEROINIT));
  ASSERT_NE(grown, nullptr);
  for (uint32_t i = 0; i < 10000; ++i) ASSERT_EQ(grown[i], i * 7 + 1) << "entry " << i;
  EXPECT_TRUE(AllZero(reinterpret_cast<unsigned char*>(grown + 10000), kNew - kOld));
  EXPECT_EQ(GlobalFree(grown), nullptr);
}

TEST_F(GlobalHeapTest, ShrinkThenGrowZeroFillsWhatWasCutOff) {
  auto* bytes = static_cast<unsigned char*>(GlobalAlloc(GPTR, 64));
  ASSERT_NE(bytes, nullptr);
  std::memset(bytes, 0xAB, 64);
  bytes = static_cast<unsigned char*>(GlobalReAlloc(bytes, 16, GMEM_MOVEABLE));
  ASSERT_NE(bytes, nullptr);
  // Neither resize passes GMEM_ZEROINIT, yet bytes 16 to 63 must come back as zero and not as the
  // 0xAB written before the shrink.
  bytes = static_cast<unsigned char*>(GlobalReAlloc(bytes, 64, GMEM_MOVEABLE));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[15], 0xAB);
  EXPECT_TRUE(AllZero(bytes + 16, 48));
  GlobalFree(bytes);
}

TEST_F(GlobalHeapTest, TheNthCallFailsAndLeavesTheBlockIntact) {
  auto* first = static_cast<uint32_t*>(GlobalAlloc(GPTR, 16));
  ASSERT_NE(first, nullptr);
  first[3] = 99;

  platform::testing::FailNthAllocation(2);
  HGLOBAL second = GlobalAlloc(GPTR, 16);  // call 1 succeeds
  ASSERT_NE(second, nullptr);
  // Cleared first, so the error read below can only come from the failing resize.
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GlobalReAlloc(first, 32, GMEM_MOVEABLE), nullptr);  // call 2 fails
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  // After a failed resize the old pointer is still valid and still owned by the test, which is why
  // it can be resized again below.
  EXPECT_EQ(first[3], 99u);

  auto* grown = static_cast<uint32_t*>(GlobalReAlloc(first, 32, GMEM_MOVEABLE));  // and only that one
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown[3], 99u);
  GlobalFree(grown);
  GlobalFree(second);
}

TEST_F(GlobalHeapTest, FailingTheNextAllocationAnswersNull) {
  platform::testing::FailNthAllocation(1);
  EXPECT_EQ(GlobalAlloc(GPTR, 8), nullptr);
  HGLOBAL block = GlobalAlloc(GPTR, 8);
  EXPECT_NE(block, nullptr);
  GlobalFree(block);
}

TEST_F(GlobalHeapTest, ImpossibleSizesFailCleanly) {
  EXPECT_EQ(GlobalAlloc(GPTR, SIZE_MAX), nullptr);
  auto* block = static_cast<unsigned char*>(GlobalAlloc(GPTR, 8));
  ASSERT_NE(block, nullptr);
  block[0] = 5;
  // Adding more than four bytes of bookkeeping to this size would wrap round to a small number,
  // and a tiny block would then be handed out as a huge one.
  EXPECT_EQ(GlobalReAlloc(block, SIZE_MAX - 4, GMEM_MOVEABLE), nullptr);
  EXPECT_EQ(block[0], 5);
  GlobalFree(block);
}

TEST_F(GlobalHeapTest, FreeingNullIsHarmlessAndReAllocOfNullFails) {
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
  EXPECT_EQ(GlobalReAlloc(nullptr, 8, GMEM_MOVEABLE), nullptr);
}

}  // namespace
