/*
 * Fills the bins and two counters of a survey from the global size list and returns a rounded top
 * for the chart's axis. Everything is cleared first, so a repeated call does not add to earlier
 * counts.
 */
#include "survey/survey_statistics.h"

#include <algorithm>
#include <cstdint>

#include "survey/size_list.h"

namespace survey {
namespace {

// Rounds up to a multiple of `step`; a count near the top of the 32-bit range stays in it.
std::int32_t RoundUp(std::int32_t value, std::int32_t step) {
  // Widened to 64 bits so that adding step - 1 cannot overflow.
  const std::int64_t rounded = (std::int64_t{value} + step - 1) / step * step;
  return static_cast<std::int32_t>(std::min<std::int64_t>(rounded, INT32_MAX));
}

}  // namespace

// The step grows with the value: 437 gives 440, 501 gives 600 and 12345 gives 13000.
std::int32_t RoundAxisTop(std::int32_t largest) {
  if (largest < 500) return RoundUp(largest, 10);
  if (largest >= 10000) return RoundUp(largest, 1000);
  return RoundUp(largest, 100);
}

std::int32_t ComputeStatistics(DriveSurvey& survey, SizeBins bins) {
  std::fill(bins.begin(), bins.end(), 0);
  survey.zeroByteFiles = 0;
  survey.filesOver1Meg = 0;
  for (std::int32_t i = 0; i < sizeList.sizeCount; ++i) {
    const std::uint64_t size = sizeList.sizes[i];
    if (size == 0) ++survey.zeroByteFiles;
    if (size >= kOneMeg) ++survey.filesOver1Meg;
    const std::uint64_t bin = size >> kBinShift;
    if (bin < kBinCount) ++bins[bin];
  }
  // Only the first kAxisBinCount bins set the axis; a later bin may hold more than the value
  // returned.
  const std::int32_t largest = *std::max_element(bins.begin(), bins.begin() + kAxisBinCount);
  return RoundAxisTop(largest);
}

}  // namespace survey
