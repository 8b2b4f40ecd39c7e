#include "platform/kernel/reads_at_once.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(ReadsAtOnceTest, AReadMoreWhileTheWalkerMostlyWaitsAndOneFewerWhileItKeepsUp) {
  struct Case {
    size_t current, busyReads, readers;
    uint64_t waited, elapsed;
    size_t expected;
  };
  const Case cases[] = {
      {8, 8, 14, 80, 100, 9},     // the walker mostly waits: a cold cache
      {13, 8, 14, 80, 100, 14},   //
      {14, 8, 14, 80, 100, 14},   // no more than there are readers
      {10, 8, 14, 40, 100, 10},   // between the two shares: as it is
      {10, 8, 14, 10, 100, 9},    // the walker keeps up: a warm cache
      {8, 8, 14, 0, 100, 8},      // never fewer than the busy reads
      {9, 8, 14, 50, 0, 9},       // no time has passed
      {1, 1, 1, 100, 100, 1},     // one reader is all there is
      {0, 0, 4, 0, 100, 1},       // at least one
      {3, 3, 2, 100, 100, 3},     // fewer readers than busy reads: the busy reads stand
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " now, " + std::to_string(c.busyReads) + " busy, " +
                 std::to_string(c.readers) + " readers, waited " + std::to_string(c.waited) + " of " +
                 std::to_string(c.elapsed));
    EXPECT_EQ(platform::ReadsAtOnce(c.current, c.busyReads, c.readers, c.waited, c.elapsed), c.expected);
  }
}

}  // namespace
