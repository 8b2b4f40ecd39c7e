// The figures of a survey made in parts (the ranks of a distributed walk, each with a size list
// of its own): merged part by part, or combined pass by pass for the percentiles, they are the
// figures of one list holding every size.
#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "survey/size_percentiles.h"
#include "survey/survey_figures.h"

namespace survey {
namespace {

// The list is built on the vector's own storage, with its length as both the signed and the
// unsigned count. The vector must therefore outlive the list and must not be resized while the
// list is in use.
SizeList ListOf(std::vector<std::uint64_t>& sizes) {
  return SizeList{sizes.data(), static_cast<std::int32_t>(sizes.size()),
                  static_cast<std::uint32_t>(sizes.size())};
}

// One inner vector is one part's sizes, and it may be empty. The name is only there to tell the
// shapes apart in failure messages.
struct Shape {
  const char* name;
  std::vector<std::vector<std::uint64_t>> parts;
};

std::vector<Shape> Shapes() {
  // The fixed seed makes a run repeatable, so a failing shape can be reproduced.
  std::mt19937_64 random(20261218);
  std::lognormal_distribution<double> logNormal(8.0, 2.6);
  std::vector<std::uint64_t> a, b, c;
  for (int i = 0; i < 3000; ++i) a.push_back(static_cast<std::uint64_t>(logNormal(random)));
  // The cast drops the fraction before the multiplication, so these sizes are whole multiples of
  // 7, drawn on a larger scale than those of the first part.
  for (int i = 0; i < 1000; ++i) b.push_back(static_cast<std::uint64_t>(logNormal(random)) * 7);
  // A small part of edge values: a repeated zero, a 5 GiB size that does not fit in 32 bits, and
  // an odd size of 1.
  c = {0, 0, 5ull << 30, 1, 4096};
  return {
      {"uneven parts, one empty", {a, {}, b, c}},
      {"all sizes alike", {std::vector<std::uint64_t>(50, 2048), std::vector<std::uint64_t>(7, 2048)}},
      {"every size in one part", {{}, a, {}}},
      {"empty files only", {{0, 0}, {0}}},
      {"no files", {{}, {}}},
  };
}

// Runs ComputePercentiles on every part at once, one thread a part, with a combiner that sums
// each pass's cells over the parts as an all-reduce would.
std::vector<SizePercentiles> CombinedPercentiles(std::vector<std::vector<std::uint64_t>>& parts) {
  const std::size_t partCount = parts.size();
  std::vector<std::span<PercentileCell>> offered(partCount);
  std::vector<PercentileCell> sums;
  // The barrier expects every thread at each meeting. A part that called the combiner fewer times
  // than the others, an empty one included, would leave them waiting forever.
  std::barrier meet(static_cast<std::ptrdiff_t>(partCount));
  std::vector<SizePercentiles> results(partCount);
  std::vector<std::thread> threads;
  for (std::size_t p = 0; p < partCount; ++p) {
    // The index is captured by value because the loop goes on changing it while the thread runs;
    // the rest is shared by reference.
    threads.emplace_back([&, p] {
      PercentileCombiner combine = [&, p](std::span<PercentileCell> cells) {
        offered[p] = cells;
        // Thread 0 may read the other parts' cells only once every thread has stored its span and
        // filled its cells.
        meet.arrive_and_wait();
        if (p == 0) {
          sums.assign(cells.size(), PercentileCell{});
          for (const auto& part : offered) {
            // The sums take their length from part 0, so in a given pass every part has to offer
            // at least that many cells.
            for (std::size_t i = 0; i < sums.size(); ++i) {
              sums[i].files += part[i].files;
              sums[i].bytes += part[i].bytes;
            }
          }
        }
        // The threads other than 0 come straight here and wait, so nobody copies sums that are
        // still being added up.
        meet.arrive_and_wait();
        std::copy(sums.begin(), sums.end(), cells.begin());
        // No part leaves the combiner before all have taken their copy, so a pass ends for all of
        // them together.
        meet.arrive_and_wait();
      };
      // Each thread writes its own slot of a vector sized beforehand, so no lock is needed.
      results[p] = ComputePercentiles(ListOf(parts[p]), combine);
    });
  }
  // The threads hold references to this function's locals, so they must end before it returns.
  for (std::thread& thread : threads) thread.join();
  return results;
}

// The figures that add up part by part (shares, units and the histogram) are the same in both.
void ExpectSameAddedFigures(const SurveyFigures& gotFigures, const SurveyFigures& expected, const char* name) {
  const SizeShares& got = gotFigures.shares;
  EXPECT_EQ(got.fileCount, expected.shares.fileCount) << name;
  EXPECT_TRUE(got.totalBytes == expected.shares.totalBytes) << name;
  EXPECT_EQ(got.binFiles, expected.shares.binFiles) << name;
  EXPECT_EQ(got.binBytes, expected.shares.binBytes) << name;
  EXPECT_EQ(got.filesBelow, expected.shares.filesBelow) << name;
  EXPECT_TRUE(got.bytesBelow == expected.shares.bytesBelow) << name;
  for (int k = 0; k < kPowerOfTwoClassCount; ++k) {
    EXPECT_EQ(got.powerOfTwo[k].files, expected.shares.powerOfTwo[k].files) << name << k;
    EXPECT_TRUE(got.powerOfTwo[k].bytes == expected.shares.powerOfTwo[k].bytes) << name << k;
  }
  ASSERT_EQ(gotFigures.units.size(), expected.units.size());
  for (std::size_t k = 0; k < expected.units.size(); ++k) {
    EXPECT_TRUE(gotFigures.units[k].clusters == expected.units[k].clusters) << name << k;
    EXPECT_TRUE(gotFigures.units[k].allocated == expected.units[k].allocated) << name << k;
    EXPECT_TRUE(gotFigures.units[k].slack == expected.units[k].slack) << name << k;
  }
  EXPECT_EQ(gotFigures.histogram.counts, expected.histogram.counts) << name;
}

TEST(FiguresInPartsTest, PercentilesCombinedPassByPassAreThoseOfTheWholeList) {
  for (Shape& shape : Shapes()) {
    std::vector<std::uint64_t> whole;
    for (const auto& part : shape.parts) whole.insert(whole.end(), part.begin(), part.end());
    const SizePercentiles expected = ComputePercentiles(ListOf(whole));
    // Every part's result is compared, not just one, since each part works out the final figures
    // for itself from the summed cells.
    for (const SizePercentiles& got : CombinedPercentiles(shape.parts)) {
      EXPECT_EQ(got.values, expected.values) << shape.name;
      EXPECT_EQ(got.byteMedian, expected.byteMedian) << shape.name;
      // The mean is compared for exact equality, with no tolerance for rounding that depends on
      // how the files were split.
      EXPECT_EQ(got.mean, expected.mean) << shape.name;
    }
  }
}

TEST(FiguresInPartsTest, MergedFiguresOfThePartsAreThoseOfTheWholeList) {
  const unsigned shifts[] = {9, 12, 16, 20, 26};
  for (Shape& shape : Shapes()) {
    std::vector<std::uint64_t> whole;
    AllocationTally wholeTally = StartAllocationTally(4096);
    std::optional<SurveyFigures> merged;
    DriveSurvey drive;
    drive.bytesPerSector = 512;
    drive.sectorsPerCluster = 8;
    for (auto& part : shape.parts) {
      AllocationTally tally = StartAllocationTally(4096);
      for (std::uint64_t size : part) {
        // Every other file sparse, to give the tally both kinds.
        const std::uint64_t blocks = (size & 1) ? 0 : (size + 511) / 512;
        TallyFile(tally, size, blocks);
        TallyFile(wholeTally, size, blocks);
      }
      whole.insert(whole.end(), part.begin(), part.end());
      const SurveyFigures figures = ComputeFigures(drive, ListOf(part), shifts, tally);
      if (merged) {
        MergeFigures(*merged, figures);
      } else {
        merged = figures;
      }
    }
    const SurveyFigures expected = ComputeFigures(drive, ListOf(whole), shifts, wholeTally);
    ExpectSameAddedFigures(*merged, expected, shape.name);
    ASSERT_TRUE(merged->allocation.has_value());
    EXPECT_TRUE(merged->allocation->allocatedBytes == expected.allocation->allocatedBytes) << shape.name;
    EXPECT_EQ(merged->allocation->sparseFiles, expected.allocation->sparseFiles) << shape.name;
    EXPECT_TRUE(merged->allocation->denseEstimatedBytes == expected.allocation->denseEstimatedBytes)
        << shape.name;
  }
}

// A list large enough to be tallied in parts over the worker pool: its figures are those of one
// pass over the whole list, with the largest sizes and empty files at the edges of the parts.
TEST(FiguresInPartsTest, ALargeListTalliedOnSeveralThreadsHasTheFiguresOfOnePass) {
  std::mt19937_64 random(20261231);
  std::lognormal_distribution<double> logNormal(9.0, 3.0);
  std::vector<std::uint64_t> sizes(1 << 19);
  for (std::uint64_t& size : sizes) size = static_cast<std::uint64_t>(logNormal(random));
  sizes.front() = UINT64_MAX;
  sizes.back() = UINT64_MAX;
  sizes[sizes.size() / 2] = 0;
  const unsigned shifts[] = {9, 12, 16, 20, 26};
  DriveSurvey drive;
  drive.bytesPerSector = 512;
  drive.sectorsPerCluster = 8;
  const SizeList list = ListOf(sizes);
  const SurveyFigures got = ComputeFigures(drive, list, shifts, std::nullopt);
  SurveyFigures onePass;
  onePass.shares = ComputeSizeShares(list);
  onePass.units = EstimateUnits(list, shifts, 4096);
  onePass.histogram = ComputeSizeHistogram(list);
  ExpectSameAddedFigures(got, onePass, "half a million sizes");
  EXPECT_EQ(got.percentiles.values, ComputePercentiles(list).values);
}

}  // namespace
}  // namespace survey
