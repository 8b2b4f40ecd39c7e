#include "survey/slack_estimate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "survey_globals.h"

namespace survey {
namespace {

class SlackEstimateTest : public testing::SurveyGlobalsTest {
 protected:
  // The total is kept as decimal text in a fixed array, so the text and its terminator must fit
  // there.
  void SetTotal(const char* total) { std::strcpy(survey.totalBytes, total); }

  // An absent value becomes "null", which no number can equal, so one string comparison checks
  // both presence and digits.
  static std::string Text(const std::optional<DigitString>& value) {
    return value ? ToDecimalText(*value) : "null";
  }

  DriveSurvey survey;
};

TEST_F(SlackEstimateTest, WorkedExample) {
  SetSizes({1, 2048, 2049, 0});
  SetTotal("4098");
  // With 2048-byte clusters the sizes take 1, 1, 2 and 0 clusters: 4 * 2048 = 8192 allocated, less
  // the total of 4098, leaves 4094. From 4096 bytes up each non-empty file fits in one cluster, so
  // the count stays at 3.
  const SlackRows rows = EstimateSlack(survey, sizeList);
  const struct {
    std::uint32_t clusterSize;
    std::uint64_t clusters;
    const char* allocated;
    const char* slack;
  } expected[] = {{2048, 4, "8192", "4094"},
                  {4096, 3, "12288", "8190"},
                  {8192, 3, "24576", "20478"},
                  {16384, 3, "49152", "45054"},
                  {32768, 3, "98304", "94206"}};
  for (int k = 0; k < kSlackRowCount; ++k) {
    EXPECT_EQ(rows[k].clusterSize, expected[k].clusterSize);
    // The shift is the power of two of the cluster size: 2^11 = 2048 in row 0, 2^15 = 32768 in row
    // 4.
    EXPECT_EQ(rows[k].shift, 11u + k);
    EXPECT_EQ(rows[k].clusters, expected[k].clusters);
    EXPECT_EQ(Text(rows[k].allocated), expected[k].allocated);
    EXPECT_EQ(Text(rows[k].slack), expected[k].slack);
  }
}

// Surveys made in parts (the ranks of a distributed walk) add their cluster counts: the rows from
// the sums are the rows of the whole list.
TEST_F(SlackEstimateTest, RowsFromSummedClusterCountsEqualTheWholeListsRows) {
  // 512 * 8 = 4096 marks row 1 as the drive's own size, so the comparison of isDriveSize below
  // covers a marked row as well as unmarked ones.
  survey.bytesPerSector = 512;
  survey.sectorsPerCluster = 8;
  SetTotal("4102");
  SetSizes({1, 2048, 2049, 0, 4});
  const SlackRows whole = EstimateSlack(survey, sizeList);

  SlackClusters sums{};
  for (const auto part : {std::initializer_list<std::uint64_t>{1, 2048}, {2049, 0, 4}}) {
    // SetSizes replaces the list's content, so each pass counts one part alone.
    SetSizes(part);
    for (int k = 0; k < kSlackRowCount; ++k) sums[k] += CountClusters(sizeList, 2048u << k);
  }
  const SlackRows fromSums = SlackRowsFromClusters(survey, sums);
  for (int k = 0; k < kSlackRowCount; ++k) {
    EXPECT_EQ(fromSums[k].clusters, whole[k].clusters);
    EXPECT_EQ(Text(fromSums[k].allocated), Text(whole[k].allocated));
    EXPECT_EQ(Text(fromSums[k].slack), Text(whole[k].slack));
    EXPECT_EQ(fromSums[k].isDriveSize, whole[k].isDriveSize);
  }
  // The sizes take 1 + 1 + 2 + 0 + 1 = 5 clusters, and 5 * 2048 - 4102 = 6138.
  EXPECT_EQ(Text(fromSums[0].slack), "6138");
}

TEST_F(SlackEstimateTest, NoFilesOrOnlyEmptyFilesGiveZeroRows) {
  SetTotal("0");
  // The first pass uses the list as the fixture left it, with no entries at all.
  for (bool withEmptyFiles : {false, true}) {
    if (withEmptyFiles) SetSizes({0, 0, 0});
    for (const SlackRow& row : EstimateSlack(survey, sizeList)) {
      EXPECT_EQ(row.clusters, 0u);
      EXPECT_EQ(Text(row.allocated), "0");
      EXPECT_EQ(Text(row.slack), "0");
    }
  }
}

TEST_F(SlackEstimateTest, CountsClustersRoundedUp) {
  SetSizes({2048});
  EXPECT_EQ(CountClusters(sizeList, 2048), 1u);
  SetSizes({2049});
  EXPECT_EQ(CountClusters(sizeList, 2048), 2u);
  SetSizes({4294967295u});
  EXPECT_EQ(CountClusters(sizeList, 2048), 2097152u);
  EXPECT_EQ(CountClusters(sizeList, 32768), 131072u);
  // A geometry whose cluster is no power of two (three 1000-byte sectors).
  SetSizes({3000, 3001, 1});
  EXPECT_EQ(CountClusters(sizeList, 3000), 4u);
}

TEST_F(SlackEstimateTest, ClusterCountsDoNotWrapAt32Bits) {
  SetSizes({5ull << 30, 5ull << 30});  // two 5 GiB files
  SetTotal("10737418240");
  const SlackRows rows = EstimateSlack(survey, sizeList);
  // Each file takes 2,621,440 clusters. A size cut to 32 bits would shrink to 1 GiB and give only
  // 524,288.
  EXPECT_EQ(rows[0].clusters, 2 * (5ull << 30) / 2048);
  EXPECT_EQ(Text(rows[0].allocated), "10737418240");
  EXPECT_EQ(Text(rows[0].slack), "0");

  // Two sparse files of the largest size: their allocation needs more than 19 digits.
  const std::uint64_t largest = 9223372036854775807ull;
  SetSizes({largest, largest});
  // Each file rounds up to 2^52 clusters, so the count of 2^53 still fits although the bytes it
  // stands for do not.
  EXPECT_EQ(CountClusters(sizeList, 2048), 2 * ((largest - 1) / 2048 + 1));
  const SlackRows huge = EstimateSlack(survey, sizeList);
  EXPECT_FALSE(huge[0].allocated.has_value());  // 2^64 bytes need 20 digits
  EXPECT_FALSE(huge[0].slack.has_value());
}

TEST_F(SlackEstimateTest, AnAllocationBelowTheTotalHasNoSlack) {
  // As met in the middle of a later scan: the list holds few sizes, the total is the last scan's.
  SetSizes({100});
  SetTotal("1000000");
  const SlackRows rows = EstimateSlack(survey, sizeList);
  EXPECT_EQ(Text(rows[0].allocated), "2048");
  // One 2048-byte cluster is less than the total, so the difference would be negative. The slack
  // is left out while the allocation is still reported.
  EXPECT_FALSE(rows[0].slack.has_value());
  EXPECT_EQ(Text(rows[4].allocated), "32768");
  EXPECT_FALSE(rows[4].slack.has_value());
}

TEST_F(SlackEstimateTest, MarksTheDrivesOwnClusterSize) {
  // The product of the two fields picks the row: 512 * 8 = 4096 is row 1 and 4096 * 8 = 32768 is
  // row 4. Products of 512 and 1024 lie below the smallest row, 65536 above the largest, and 0
  // means no known geometry.
  const struct {
    std::uint32_t bytesPerSector;
    std::uint32_t sectorsPerCluster;
    int markedRow;  // -1: none
  } cases[] = {{512, 8, 1}, {512, 4, 0}, {4096, 8, 4}, {512, 1, -1}, {512, 2, -1},
               {512, 128, -1}, {0, 0, -1}};
  SetTotal("0");
  for (const auto& c : cases) {
    survey.bytesPerSector = c.bytesPerSector;
    survey.sectorsPerCluster = c.sectorsPerCluster;
    const SlackRows rows = EstimateSlack(survey, sizeList);
    for (int k = 0; k < kSlackRowCount; ++k) {
      EXPECT_EQ(rows[k].isDriveSize, k == c.markedRow)
          << c.bytesPerSector << " x " << c.sectorsPerCluster << " row " << k;
    }
  }
  survey.bytesPerSector = 512;
  survey.sectorsPerCluster = 8;
  EXPECT_EQ(DriveClusterSize(survey), 4096u);
}

TEST_F(SlackEstimateTest, SmallerClustersNeverCountFewerAndAllocationCoversTheTotal) {
  SetSizes({0, 1, 511, 2047, 2048, 2049, 40000, 65536, 1'000'001, 7'777'777'777ull});
  // This is the exact sum of the sizes above. Slack is present only if the allocation reaches it,
  // so the check on each row proves that the total is covered.
  SetTotal("7778889970");
  const SlackRows rows = EstimateSlack(survey, sizeList);
  for (int k = 0; k < kSlackRowCount; ++k) {
    ASSERT_TRUE(rows[k].slack.has_value()) << k;
    if (k > 0) {
      EXPECT_GE(rows[k - 1].clusters, rows[k].clusters);
    }
  }
}

}  // namespace
}  // namespace survey
