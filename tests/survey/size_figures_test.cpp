// The survey's figures beyond the pages (percentiles, byte shares, power-of-two classes,
// allocation units, measured allocation), each checked against values worked out here another
// way: by sorting a copy, or by plain sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "survey/allocation_tally.h"
#include "survey/allocation_units.h"
#include "survey/byte_count.h"
#include "survey/size_percentiles.h"
#include "survey/size_shares.h"
#include "survey_globals.h"

namespace survey {
namespace {

constexpr std::uint64_t kFiveGiB = 5ull << 30;

class SizeFiguresTest : public testing::SurveyGlobalsTest {
 protected:
  void SetList(const std::vector<std::uint64_t>& sizes) {
    sizeList.sizeCount = 0;
    for (std::uint64_t size : sizes) ASSERT_TRUE(AppendSize(size));
  }

  // The nearest-rank percentile by sorting: the value at rank ceil(p * n), at least rank 1.
  static std::uint64_t SortedPercentile(std::vector<std::uint64_t> sizes, unsigned tenths) {
    std::sort(sizes.begin(), sizes.end());
    const std::size_t n = sizes.size();
    std::size_t rank = (n * tenths + 999) / 1000;
    if (rank == 0) rank = 1;
    return sizes[rank - 1];
  }

  static std::uint64_t SortedByteMedian(std::vector<std::uint64_t> sizes) {
    std::sort(sizes.begin(), sizes.end());
    ByteCount total = 0;
    for (std::uint64_t s : sizes) total += s;
    ByteCount running = 0;
    for (std::uint64_t s : sizes) {
      running += s;
      if (2 * running >= total) return s;
    }
    return sizes.back();
  }

  void ExpectPercentilesAsSorted(const std::vector<std::uint64_t>& sizes) {
    SetList(sizes);
    const SizePercentiles figures = ComputePercentiles(sizeList);
    for (std::size_t k = 0; k < kPercentileCount; ++k) {
      ASSERT_TRUE(figures.values[k].has_value());
      EXPECT_EQ(*figures.values[k], SortedPercentile(sizes, kPercentilePoints[k].tenthsOfPercent))
          << kPercentilePoints[k].name << " of " << sizes.size() << " sizes";
    }
    if (std::all_of(sizes.begin(), sizes.end(), [](std::uint64_t s) { return s == 0; })) {
      EXPECT_FALSE(figures.byteMedian.has_value());
      return;
    }
    ASSERT_TRUE(figures.byteMedian.has_value());
    EXPECT_EQ(*figures.byteMedian, SortedByteMedian(sizes));
  }
};

TEST_F(SizeFiguresTest, PercentilesAtTheEdges) {
  SetList({});
  const SizePercentiles none = ComputePercentiles(sizeList);
  for (const auto& value : none.values) EXPECT_FALSE(value.has_value());
  EXPECT_FALSE(none.mean.has_value());
  EXPECT_FALSE(none.byteMedian.has_value());

  SetList({4097});
  const SizePercentiles one = ComputePercentiles(sizeList);
  for (const auto& value : one.values) EXPECT_EQ(value, 4097u);
  EXPECT_EQ(one.byteMedian, 4097u);
  EXPECT_DOUBLE_EQ(*one.mean, 4097.0);

  SetList(std::vector<std::uint64_t>(1000, kFiveGiB));
  const SizePercentiles equal = ComputePercentiles(sizeList);
  for (const auto& value : equal.values) EXPECT_EQ(value, kFiveGiB);
  EXPECT_EQ(equal.byteMedian, kFiveGiB);

  // Only empty files: every percentile is 0 and there is no byte to take a median of.
  SetList({0, 0, 0});
  const SizePercentiles empty = ComputePercentiles(sizeList);
  for (const auto& value : empty.values) EXPECT_EQ(value, 0u);
  EXPECT_FALSE(empty.byteMedian.has_value());
  EXPECT_DOUBLE_EQ(*empty.mean, 0.0);
}

TEST_F(SizeFiguresTest, NearestRankIsTheSmallestSizeCoveringTheShare) {
  // Ten files 1..10: p25 is the 3rd (2.5 rounds up), p10 the 1st, p99.9 the 10th.
  SetList({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
  const SizePercentiles figures = ComputePercentiles(sizeList);
  const std::uint64_t expected[kPercentileCount] = {1, 1, 1, 1, 3, 5, 8, 9, 10, 10, 10, 10};
  for (std::size_t k = 0; k < kPercentileCount; ++k) {
    EXPECT_EQ(figures.values[k], expected[k]) << kPercentilePoints[k].name;
  }
  EXPECT_DOUBLE_EQ(*figures.mean, 5.5);
  // 55 bytes: sizes up to 7 hold 28, the first to reach half of them.
  EXPECT_EQ(figures.byteMedian, 7u);
  // A byte-weighted median follows the bytes: one big file outweighs many small ones.
  SetList({1, 1, 1, 1, kFiveGiB});
  EXPECT_EQ(ComputePercentiles(sizeList).byteMedian, kFiveGiB);
  EXPECT_EQ(ComputePercentiles(sizeList).values[5], 1u);
}

TEST_F(SizeFiguresTest, PercentilesMatchASortedCopyOnManyShapesOfList) {
  std::mt19937_64 random(13);
  const auto draw = [&random](int shape) -> std::uint64_t {
    switch (shape) {
      case 0: return random() % 5000;                          // small files, many ties
      case 1: return std::uint64_t{1} << (random() % 64);      // powers of two up to 2^63
      case 2: return random() >> (random() % 64);              // every scale
      case 3: return (1ull << 40) + random() % 3;              // close neighbours, far up
      case 4: return (1ull << 40) + random() % (1ull << 32);   // all in one wide range
      default: return random() % 2 == 0 ? 0 : UINT64_MAX - random() % 2;  // the extremes
    }
  };
  // 70001 sizes are more than a pass gathers for the next: those fall back on the whole list.
  for (int shape = 0; shape < 6; ++shape) {
    for (std::size_t count : {1u, 2u, 7u, 999u, 20001u, 70001u}) {
      std::vector<std::uint64_t> sizes(count);
      for (auto& size : sizes) size = draw(shape);
      ExpectPercentilesAsSorted(sizes);
    }
  }
}

TEST_F(SizeFiguresTest, BinBytesAndCumulativeShares) {
  // 2047 and 2048 sit in ranges 0 and 1; 1 MB and 5 GiB fall in no range but in every total.
  SetList({0, 10, 2047, 2048, 4096, 1048575, 1048576, kFiveGiB});
  const SizeShares shares = ComputeSizeShares(sizeList);
  EXPECT_EQ(shares.fileCount, 8u);
  EXPECT_EQ(DecimalText(shares.totalBytes), "5370814472");
  EXPECT_EQ(shares.binFiles[0], 3u);
  EXPECT_EQ(shares.binBytes[0], 2057u);
  EXPECT_EQ(shares.binBytes[1], 2048u);
  EXPECT_EQ(shares.binBytes[2], 4096u);
  EXPECT_EQ(shares.binBytes[511], 1048575u);
  EXPECT_EQ(shares.filesBelow[1], 4u);
  EXPECT_EQ(shares.filesBelow[511], 6u);
  EXPECT_DOUBLE_EQ(shares.FileShareBelow(1), 0.5);
  EXPECT_DOUBLE_EQ(shares.ByteShareBelow(1), 4105.0 / 5370814472.0);
  EXPECT_DOUBLE_EQ(shares.FileShareBelow(511), 0.75);

  SetList({});
  const SizeShares none = ComputeSizeShares(sizeList);
  EXPECT_EQ(none.FileShareBelow(511), 0.0);
  EXPECT_EQ(none.ByteShareBelow(511), 0.0);
}

TEST_F(SizeFiguresTest, PowerOfTwoClassesCoverTheWholeRange) {
  const struct {
    std::uint64_t size;
    int sizeClass;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {4095, 12}, {4096, 13},
               {kFiveGiB, 33}, {(1ull << 63) - 1, 63}, {1ull << 63, 64}, {UINT64_MAX, 64}};
  std::vector<std::uint64_t> sizes;
  for (const auto& c : cases) {
    EXPECT_EQ(PowerOfTwoClassOf(c.size), c.sizeClass) << c.size;
    sizes.push_back(c.size);
  }
  SetList(sizes);
  const SizeShares shares = ComputeSizeShares(sizeList);
  std::uint64_t files = 0;
  for (int k = 0; k < kPowerOfTwoClassCount; ++k) {
    const PowerOfTwoClass& c = shares.powerOfTwo[k];
    files += c.files;
    for (std::uint64_t size : sizes) {
      if (PowerOfTwoClassOf(size) == k) {
        EXPECT_GE(size, c.from);
        EXPECT_LE(size, c.to);
      }
    }
  }
  EXPECT_EQ(files, sizes.size());
  EXPECT_EQ(shares.powerOfTwo[2].files, 2u);
  EXPECT_EQ(DecimalText(shares.powerOfTwo[2].bytes), "5");
  EXPECT_EQ(shares.powerOfTwo[64].to, UINT64_MAX);
  EXPECT_EQ(DecimalText(shares.powerOfTwo[64].bytes), "27670116110564327423");  // 2^63 + 2^64 - 1
}

TEST_F(SizeFiguresTest, UnitsFrom512BytesTo64MiB) {
  SetList({0, 1, 512, 513, 65536, kFiveGiB});
  const std::uint64_t bytesInUse = 1 + 512 + 513 + 65536 + kFiveGiB;
  std::vector<unsigned> shifts;
  for (unsigned shift = kSmallestUnitShift; shift <= kLargestUnitShift; ++shift) shifts.push_back(shift);
  const std::vector<UnitRow> rows = EstimateUnits(sizeList, shifts, 4096);
  ASSERT_EQ(rows.size(), shifts.size());
  for (const UnitRow& row : rows) {
    const std::uint64_t unit = row.unitSize;
    std::uint64_t clusters = 0;
    for (std::uint64_t size : {std::uint64_t{1}, std::uint64_t{512}, std::uint64_t{513}, std::uint64_t{65536}, kFiveGiB}) clusters += (size + unit - 1) / unit;
    EXPECT_EQ(row.unitSize, std::uint64_t{1} << row.shift);
    EXPECT_EQ(DecimalText(row.clusters), std::to_string(clusters)) << unit;
    EXPECT_EQ(DecimalText(row.allocated), std::to_string(clusters * unit)) << unit;
    EXPECT_EQ(DecimalText(row.slack), std::to_string(clusters * unit - bytesInUse)) << unit;
    EXPECT_EQ(row.isDriveSize, unit == 4096) << unit;
  }
  EXPECT_EQ(DecimalText(rows.front().clusters), "10485892");  // 1 + 1 + 2 + 128 + 10 Mi
  EXPECT_EQ(DecimalText(rows.back().allocated), std::to_string(4 * 64ull * 1048576 + 80ull * 67108864));
}

TEST_F(SizeFiguresTest, MeasuredAllocationTellsSparseFilesAndRealSlack) {
  AllocationTally tally = StartAllocationTally(4096);
  TallyFile(tally, 0, 0);               // empty
  TallyFile(tally, 100, 8);             // one 4 KiB block for 100 bytes
  TallyFile(tally, 60, 0);              // inline data: no block at all
  TallyFile(tally, 8192, 0);            // allocated short by two clusters: sparse
  TallyFile(tally, 8192, 8);            // short by exactly one cluster: not sparse
  TallyFile(tally, kFiveGiB, 16);       // a 5 GiB hole with 8 KiB written: sparse
  EXPECT_EQ(tally.files, 6u);
  EXPECT_EQ(DecimalText(tally.allocatedBytes), std::to_string((8 + 8 + 16) * 512));
  EXPECT_EQ(tally.sparseFiles, 2u);
  EXPECT_EQ(DecimalText(tally.sparseApparentBytes), std::to_string(8192 + kFiveGiB));
  EXPECT_EQ(DecimalText(tally.sparseAllocatedBytes), "8192");
  EXPECT_EQ(tally.denseFiles, 4u);
  // As allocated: 4096 + 4096 blocks for 100 + 60 + 8192 bytes; as whole clusters: 1 + 1 + 2.
  EXPECT_EQ(SignedDecimalText(MeasuredSlack(tally)), std::to_string(8192 - 8352));
  EXPECT_EQ(SignedDecimalText(EstimatedSlack(tally)), std::to_string(4 * 4096 - 8352));

  AllocationTally merged = StartAllocationTally(4096);
  MergeTallies(merged, tally);
  MergeTallies(merged, tally);
  EXPECT_EQ(merged.sparseFiles, 4u);
  EXPECT_EQ(SignedDecimalText(MeasuredSlack(merged)), std::to_string(2 * (8192 - 8352)));

  // Unknown geometry: one block stands in for the cluster.
  AllocationTally unknown = StartAllocationTally(0);
  TallyFile(unknown, 1025, 0);
  EXPECT_EQ(unknown.sparseFiles, 1u);
}

TEST(ByteCountTest, DecimalTextOfWideValues) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(ByteCount{UINT64_MAX} + 1), "18446744073709551616");
  EXPECT_EQ(DecimalText(~ByteCount{0}), "340282366920938463463374607431768211455");
  EXPECT_EQ(SignedDecimalText(-160), "-160");
  EXPECT_EQ(SignedDecimalText(static_cast<SignedByteCount>(ByteCount{1} << 127)),
            "-170141183460469231731687303715884105728");
}

}  // namespace
}  // namespace survey
