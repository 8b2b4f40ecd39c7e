// The line under "Scanning...": its wording, and how often it is drawn again.
#include "app/scan_progress.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The rows cover the singular at exactly 1, a count too large for 32 bits, and negative counts and
// times, which show as 0. Hours appear only once reached: 3723 seconds are 1 hour, 2 minutes and 3
// seconds, so 1:02:03, while 61 seconds stay 1:01.
TEST(ProgressDetail, GroupsTheCountsAndShowsMinutesThenHours) {
  struct Case {
    std::int64_t files, folders;
    seconds elapsed;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, seconds{0}, "0 files  0 folders  0:00"},
      {1, 1, seconds{59}, "1 file  1 folder  0:59"},
      {1234567, 8901, seconds{61}, "1,234,567 files  8,901 folders  1:01"},
      {5000000000, 2, seconds{3723}, "5,000,000,000 files  2 folders  1:02:03"},
      {-1, -5, seconds{-3}, "0 files  0 folders  0:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::ProgressDetail(c.files, c.folders, c.elapsed), c.text);
  }
}

TEST(ProgressPacer, DrawsAtMostOncePerIntervalAndLooksAtTheClockOncePerStride) {
  const app::ProgressPacer::Clock::time_point start{};
  app::ProgressPacer pacer(start);
  auto now = start;
  int clockReads = 0;
  auto clock = [&] {
    ++clockReads;
    return now;
  };
  int draws = 0;
  // One second of calls, one every 100 microseconds: 10000 calls.
  for (int i = 0; i < 10000; ++i) {
    now += std::chrono::microseconds{100};
    draws += pacer.Due(clock);
  }
  EXPECT_EQ(clockReads, 10000 / static_cast<int>(app::ProgressPacer::kClockStride));
  EXPECT_LE(draws, 1000 / app::ProgressPacer::kRefreshInterval.count());
  EXPECT_GE(draws, 20) << "about 30 a second";
  EXPECT_EQ(pacer.Elapsed(start + milliseconds{2500}), seconds{2});
}

}  // namespace
