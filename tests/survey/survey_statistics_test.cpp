/*
 * Checks the pass that turns the list of sizes into counts, a histogram of 2048-byte ranges up to
 * 1 MiB, and a rounded top for its axis. Compute runs it on the global size list, writes to the
 * fixture's survey and bins, and returns the axis top. Stale results must be overwritten, so a
 * test may fill them with rubbish first.
 */
#include "survey/survey_statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "survey_globals.h"

namespace survey {
namespace {

class SurveyStatisticsTest : public testing::SurveyGlobalsTest {
 protected:
  std::int32_t Compute() { return ComputeStatistics(survey, SizeBins(bins)); }

  DriveSurvey survey;
  std::array<std::int32_t, kBinCount> bins{};
};

TEST_F(SurveyStatisticsTest, AnEmptyListGivesNothing) {
  bins.fill(9);  // left over from an earlier scan
  survey.zeroByteFiles = 4;
  EXPECT_EQ(Compute(), 0);
  EXPECT_EQ(survey.zeroByteFiles, 0);
  EXPECT_EQ(survey.filesOver1Meg, 0);
  EXPECT_EQ(std::accumulate(bins.begin(), bins.end(), 0), 0);
}

TEST_F(SurveyStatisticsTest, SortsSizesIntoRangesAndCounts) {
  SetSizes({0, 0, 2047, 2048, 1'048'575, 1'048'576, 4'294'967'296ull, 4'294'967'297ull,
            5ull << 40});
  // The fullest bin holds 3 files, which rounds up to an axis top of 10.
  EXPECT_EQ(Compute(), 10);
  // 4,294,967,296 is 2^32, whose low 32 bits are all zero; a size cut to 32 bits would be counted
  // as empty here.
  EXPECT_EQ(survey.zeroByteFiles, 2);  // files of 4 GiB and more are not empty
  EXPECT_EQ(survey.filesOver1Meg, 4);
  EXPECT_EQ(bins[0], 3);  // two empty files and 2047
  EXPECT_EQ(bins[1], 1);
  EXPECT_EQ(bins[511], 1);
  // Every file below 1 MB is in a bin, the others in none.
  EXPECT_EQ(std::accumulate(bins.begin(), bins.end(), 0), sizeList.sizeCount - survey.filesOver1Meg);
}

TEST_F(SurveyStatisticsTest, RangesAboveTheAxisRangeDoNotRaiseTheAxis) {
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(AppendSize(1'030'000));
  EXPECT_EQ(Compute(), 0);
  // 1,030,000 / 2048 is 502 and a fraction. The bin is filled, yet the axis top stays 0.
  EXPECT_EQ(bins[502], 1000);
}

TEST(RoundAxisTopTest, RoundsToTheStepOfItsMagnitude) {
  const struct {
    std::int32_t largest;
    // 501 goes up to the next hundred and 10,001 to the next thousand. INT32_MAX stays as it is,
    // because the next step up would not fit the type.
    std::int32_t top;
  } cases[] = {{0, 0},       {1, 10},       {10, 10},      {499, 500},    {500, 500},
               {501, 600},   {9999, 10000}, {10000, 10000}, {10001, 11000},
               {INT32_MAX, INT32_MAX}};
  for (const auto& c : cases) EXPECT_EQ(RoundAxisTop(c.largest), c.top) << c.largest;
}

}  // namespace
}  // namespace survey
