// Where the recorded sizes lie: exact nearest-rank percentiles of file size, the mean, and the
// byte-weighted median. Worked out by counting passes over the size list, never a sorted copy
// of it, so the memory stays the list's 8 bytes a file plus a fixed amount.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "survey/byte_count.h"
#include "survey/size_list.h"

namespace survey {

struct PercentilePoint {
  std::string_view name;     // as the reports name it
  unsigned tenthsOfPercent;  // 0 is the minimum, 1000 the maximum
};

inline constexpr std::array<PercentilePoint, 12> kPercentilePoints = {{
    {"min", 0}, {"p1", 10}, {"p5", 50}, {"p10", 100}, {"p25", 250}, {"p50", 500},
    {"p75", 750}, {"p90", 900}, {"p95", 950}, {"p99", 990}, {"p99.9", 999}, {"max", 1000},
}};
constexpr std::size_t kPercentileCount = kPercentilePoints.size();

struct SizePercentiles {
  // By kPercentilePoints: the smallest recorded size such that at least that share of the
  // recorded files is no larger. None when no file was recorded.
  std::array<std::optional<std::uint64_t>, kPercentileCount> values;
  std::optional<double> mean;  // none when no file was recorded
  // The smallest recorded size such that the files no larger hold at least half of all bytes.
  // None when the recorded files hold no byte.
  std::optional<std::uint64_t> byteMedian;
};

// The nearest rank (1 to count) of a share given in tenths of a percent: ceil(share * count),
// at least 1. `count` must not be 0.
std::uint64_t NearestRank(std::uint64_t count, unsigned tenthsOfPercent);

// One cell of the counting passes: the files of a range of sizes and the bytes they hold.
struct PercentileCell {
  std::uint64_t files = 0;
  ByteCount bytes = 0;
};

// For a survey whose sizes lie in several lists, one per process (the ranks of a distributed
// walk): sums each cell over all the lists, in place, alike in every process. Each process then
// narrows its searches the same way and reaches the percentiles of all the sizes together.
using PercentileCombiner = std::function<void(std::span<PercentileCell> cells)>;

// With `combine`, a collective step: every process of the survey calls it at once.
SizePercentiles ComputePercentiles(const SizeList& list, const PercentileCombiner& combine = nullptr);

}  // namespace survey
