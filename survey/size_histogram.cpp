/*
 * Sorts file sizes into buckets of steadily growing width and reads approximate percentiles back
 * out of the counts. HistogramBucketOf maps a size to its index, and the Low and High functions
 * invert that mapping, so the three must keep the same layout. Counts from one list or merged from
 * several are read alike by HistogramPercentile, which walks them in ascending order of size.
 */
#include "survey/size_histogram.h"

#include <bit>
#include <cassert>
#include <numeric>

#include "survey/size_percentiles.h"

namespace survey {
namespace {

constexpr int kFirstWideWidth = kHistogramSubBucketBits + 2;  // bit width of size 128

}  // namespace

std::size_t HistogramBucketOf(std::uint64_t size) {
  if (size < kHistogramExactSizes) return static_cast<std::size_t>(size);
  const int width = std::bit_width(size);
  const int shift = width - 1 - kHistogramSubBucketBits;
  // Subtracting 64 drops the leading one and leaves the next 6 bits. Size 1000 has width 10 and
  // shift 3, so sub is 125 - 64 = 61 and the bucket is 128 + (2 << 6) + 61 = 317.
  const std::uint64_t sub = (size >> shift) - (std::uint64_t{1} << kHistogramSubBucketBits);
  return kHistogramExactSizes + (static_cast<std::size_t>(width - kFirstWideWidth) << kHistogramSubBucketBits) + sub;
}

std::uint64_t HistogramBucketLow(std::size_t bucket) {
  if (bucket < kHistogramExactSizes) return bucket;
  const std::size_t wide = bucket - kHistogramExactSizes;
  const int width = static_cast<int>(wide >> kHistogramSubBucketBits) + kFirstWideWidth;
  const int shift = width - 1 - kHistogramSubBucketBits;
  // Puts the leading one back. Bucket 317 gives wide 189, width 10 and top 61 + 64 = 125, so its
  // low is 125 << 3 = 1000 and its high 1007.
  const std::uint64_t top =
      (wide & ((std::size_t{1} << kHistogramSubBucketBits) - 1)) + (std::uint64_t{1} << kHistogramSubBucketBits);
  return top << shift;
}

std::uint64_t HistogramBucketHigh(std::size_t bucket) {
  if (bucket < kHistogramExactSizes) return bucket;
  const std::size_t wide = bucket - kHistogramExactSizes;
  const int width = static_cast<int>(wide >> kHistogramSubBucketBits) + kFirstWideWidth;
  const int shift = width - 1 - kHistogramSubBucketBits;
  return HistogramBucketLow(bucket) + ((std::uint64_t{1} << shift) - 1);
}

SizeHistogram ComputeSizeHistogram(const SizeList& list) {
  SizeHistogram histogram;
  for (std::int32_t i = 0; i < list.sizeCount; ++i) ++histogram.counts[HistogramBucketOf(list.sizes[i])];
  return histogram;
}

// Buckets add up by index, so both histograms need the same bucket count.
void MergeSizeHistograms(SizeHistogram& into, const SizeHistogram& part) {
  assert(into.counts.size() == part.counts.size());
  for (std::size_t b = 0; b < into.counts.size(); ++b) into.counts[b] += part.counts[b];
}

std::optional<std::uint64_t> HistogramPercentile(const SizeHistogram& histogram, unsigned tenthsOfPercent) {
  const std::uint64_t files = std::accumulate(histogram.counts.begin(), histogram.counts.end(), std::uint64_t{0});
  if (files == 0) return std::nullopt;
  const std::uint64_t rank = NearestRank(files, tenthsOfPercent);
  std::uint64_t below = 0;
  for (std::size_t b = 0; b < histogram.counts.size(); ++b) {
    below += histogram.counts[b];
    if (below < rank) continue;
    const std::uint64_t low = HistogramBucketLow(b);
    // Halving the difference instead of the sum keeps the top buckets, which reach 2^64 - 1, from
    // overflowing.
    return low + (HistogramBucketHigh(b) - low) / 2;
  }
  return std::nullopt;  // not reached: the ranks lie within the files counted
}

}  // namespace survey
