// The mergeable size histogram: its buckets tile every size, percentiles read from it stay within
// the stated bound of the exact ones, and histograms of parts add up to the whole's.
#include "survey/size_histogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "survey/size_percentiles.h"

namespace survey {
namespace {

// The returned list borrows the vector's storage instead of copying it, so the vector must outlive
// the list and must not grow while it is in use. Both counts are the vector's size.
SizeList ListOf(std::vector<std::uint64_t>& sizes) {
  return SizeList{sizes.data(), static_cast<std::int32_t>(sizes.size()),
                  static_cast<std::uint32_t>(sizes.size())};
}

// The buckets have neither gap nor overlap: the first starts at 0, each next one starts one past
// the end of the last, and the final one ends at the largest 64-bit value.
TEST(SizeHistogramTest, BucketsTileEverySizeInOrder) {
  EXPECT_EQ(HistogramBucketLow(0), 0u);
  for (std::size_t b = 0; b < kHistogramBucketCount; ++b) {
    const std::uint64_t low = HistogramBucketLow(b), high = HistogramBucketHigh(b);
    ASSERT_LE(low, high) << b;
    ASSERT_EQ(HistogramBucketOf(low), b) << b;
    ASSERT_EQ(HistogramBucketOf(high), b) << b;
    // The last bucket has no successor, and its high end plus one would wrap to 0.
    if (b + 1 < kHistogramBucketCount) {
      ASSERT_EQ(HistogramBucketLow(b + 1), high + 1) << b;
    }
    // The bound holds for the widest spread within a bucket.
    ASSERT_LE(static_cast<double>(high - low) / 2, kHistogramRelativeBound * static_cast<double>(low) + 0.5) << b;
  }
  EXPECT_EQ(HistogramBucketHigh(kHistogramBucketCount - 1), UINT64_MAX);
}

TEST(SizeHistogramTest, PercentilesStayWithinTheBoundOfTheExactOnes) {
  // The fixed seed keeps the generator's sequence the same from run to run, so a failure can be
  // repeated.
  std::mt19937_64 random(7);
  std::lognormal_distribution<double> logNormal(9.0, 3.0);
  std::uniform_int_distribution<std::uint64_t> any(0, UINT64_MAX);
  // Uniform 64-bit values are nearly all huge. Shifting the i-th one right by i % 64 brings in
  // sizes of every magnitude, down to a single bit.
  const struct {
    const char* name;
    std::vector<std::uint64_t> sizes;
  } cases[] = {
      {"log-normal", [&] { std::vector<std::uint64_t> s; for (int i = 0; i < 20000; ++i) s.push_back(static_cast<std::uint64_t>(logNormal(random))); return s; }()},
      {"the whole 64-bit range", [&] { std::vector<std::uint64_t> s; for (int i = 0; i < 5000; ++i) s.push_back(any(random) >> (i % 64)); return s; }()},
      {"one file", {5ull << 30}},
      {"small sizes exact", {0, 1, 2, 3, 100, 127}},
  };
  for (const auto& c : cases) {
    // The cases are const but ListOf needs a modifiable vector, hence the copy.
    std::vector<std::uint64_t> sizes = c.sizes;
    const SizeList list = ListOf(sizes);
    const SizePercentiles exact = ComputePercentiles(list);
    const SizeHistogram histogram = ComputeSizeHistogram(list);
    for (std::size_t k = 0; k < kPercentileCount; ++k) {
      const std::optional<std::uint64_t> read = HistogramPercentile(histogram, kPercentilePoints[k].tenthsOfPercent);
      ASSERT_TRUE(read.has_value());
      const double want = static_cast<double>(*exact.values[k]);
      // The 0.5 leaves room for rounding to whole bytes. For an exact value of 0 it is the whole
      // allowance, so the reading must be 0 too.
      EXPECT_LE(std::abs(static_cast<double>(*read) - want), kHistogramRelativeBound * want + 0.5)
          << c.name << " " << kPercentilePoints[k].name;
      if (want < kHistogramExactSizes) {
        EXPECT_EQ(*read, *exact.values[k]) << c.name;
      }
    }
  }
  EXPECT_FALSE(HistogramPercentile(SizeHistogram{}, 500).has_value());
}

// Sizes chosen to fall on the edges of buckets, split into two surveys whose histograms are
// merged: every percentile read from the merged histogram lies in the bucket of the exact
// percentile of all the sizes together, so within the stated bound of it, with no slack.
TEST(SizeHistogramTest, MergedHalvesReadEachPercentileFromTheBucketOfTheExactOne) {
  EXPECT_LE(kHistogramRelativeBound, 0.01);
  const auto repeated = [](std::uint64_t size, int times) { return std::vector<std::uint64_t>(times, size); };
  const auto edges = [](bool highs) {
    std::vector<std::uint64_t> sizes;
    for (std::size_t b = kHistogramExactSizes - 3; b < kHistogramBucketCount; b += 37) {
      sizes.push_back(highs ? HistogramBucketHigh(b) : HistogramBucketLow(b));
    }
    sizes.push_back(highs ? HistogramBucketHigh(kHistogramBucketCount - 1) : HistogramBucketLow(kHistogramBucketCount - 1));
    return sizes;
  };
  const std::uint64_t largestLow = HistogramBucketLow(kHistogramBucketCount - 1);
  const std::size_t b4k = HistogramBucketOf(4096);
  const struct {
    const char* name;
    std::vector<std::uint64_t> first, second;
  } cases[] = {
      {"lows of buckets in one survey, highs in the other", edges(false), edges(true)},
      {"the last exact sizes and the first wide buckets", {0, 126, 127, 128}, {129, 130, 131, 255, 256}},
      {"the largest bucket", {largestLow, largestLow - 1, UINT64_MAX}, {UINT64_MAX, std::uint64_t{1} << 63}},
      {"empty files against the largest sizes", repeated(0, 500), repeated(UINT64_MAX, 500)},
      // The median's rank falls on the last file of one bucket, the next file opens the next.
      {"a rank on the last file of a bucket",
       repeated(HistogramBucketHigh(b4k), 500), repeated(HistogramBucketLow(b4k + 1), 500)},
      {"one bucket's two ends apart", repeated(HistogramBucketLow(b4k), 300), repeated(HistogramBucketHigh(b4k), 700)},
      {"one survey empty", {}, {1, 1000, 1000000, 1000000000}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint64_t> first = c.first, second = c.second, all = c.first;
    all.insert(all.end(), second.begin(), second.end());
    SizeHistogram merged = ComputeSizeHistogram(ListOf(first));
    MergeSizeHistograms(merged, ComputeSizeHistogram(ListOf(second)));
    const SizePercentiles exact = ComputePercentiles(ListOf(all));
    for (std::size_t k = 0; k < kPercentileCount; ++k) {
      const std::optional<std::uint64_t> read = HistogramPercentile(merged, kPercentilePoints[k].tenthsOfPercent);
      ASSERT_TRUE(read.has_value() && exact.values[k].has_value()) << c.name;
      const std::uint64_t want = *exact.values[k];
      EXPECT_EQ(HistogramBucketOf(*read), HistogramBucketOf(want)) << c.name << " " << kPercentilePoints[k].name;
      const std::uint64_t off = *read > want ? *read - want : want - *read;
      EXPECT_LE(static_cast<long double>(off), static_cast<long double>(want) * kHistogramRelativeBound)
          << c.name << " " << kPercentilePoints[k].name << ": read " << *read << ", exact " << want;
    }
  }
}

TEST(SizeHistogramTest, HistogramsOfPartsAddUpToTheWholes) {
  std::vector<std::uint64_t> a{0, 5, 300, 4096, 1ull << 40}, b{5, 5, 70000}, whole;
  whole.insert(whole.end(), a.begin(), a.end());
  whole.insert(whole.end(), b.begin(), b.end());
  SizeHistogram merged = ComputeSizeHistogram(ListOf(a));
  MergeSizeHistograms(merged, ComputeSizeHistogram(ListOf(b)));
  EXPECT_EQ(merged.counts, ComputeSizeHistogram(ListOf(whole)).counts);
  // Size 5 occurs once in the first part and twice in the second: 1 + 2 = 3.
  EXPECT_EQ(merged.counts[5], 3u);
}

}  // namespace
}  // namespace survey
