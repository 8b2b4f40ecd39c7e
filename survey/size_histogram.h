// A compact histogram of file sizes that surveys can carry and add up: logarithmic buckets fine
// enough that a percentile read from it lies within 1% of the exact one. Exact percentiles need
// every size; a merged survey (surveys of several machines, written apart) has only its parts'
// summaries, and this is the summary that keeps percentiles nearly exact.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "survey/size_list.h"

namespace survey {

// Sizes below 128 have a bucket each; above, each power-of-two class is split into 2^6 buckets by
// the 6 bits after its leading one, so a bucket spans less than 1/64 of its lowest size.
constexpr int kHistogramSubBucketBits = 6;
constexpr std::uint64_t kHistogramExactSizes = std::uint64_t{1} << (kHistogramSubBucketBits + 1);
constexpr std::size_t kHistogramBucketCount =
    kHistogramExactSizes + (64 - (kHistogramSubBucketBits + 1)) * (std::size_t{1} << kHistogramSubBucketBits);
// A value read from a bucket (its midpoint) is within this share of any size the bucket holds.
constexpr double kHistogramRelativeBound = 1.0 / 128;

struct SizeHistogram {
  std::vector<std::uint64_t> counts = std::vector<std::uint64_t>(kHistogramBucketCount, 0);
};

std::size_t HistogramBucketOf(std::uint64_t size);
// The lowest and highest size of a bucket.
std::uint64_t HistogramBucketLow(std::size_t bucket);
std::uint64_t HistogramBucketHigh(std::size_t bucket);

SizeHistogram ComputeSizeHistogram(const SizeList& list);
void MergeSizeHistograms(SizeHistogram& into, const SizeHistogram& part);

// The nearest-rank percentile (tenths of a percent, as kPercentilePoints) read from the
// histogram: the midpoint of the bucket that holds the rank, the size itself below 128. Within
// kHistogramRelativeBound of the exact percentile. None when the histogram holds no file.
std::optional<std::uint64_t> HistogramPercentile(const SizeHistogram& histogram, unsigned tenthsOfPercent);

}  // namespace survey
