#include "survey/slack_estimate.h"

#include <bit>
#include <cassert>
#include <charconv>
#include <cstring>
#include <string_view>

#include "survey/allocation_units.h"

namespace survey {

std::uint32_t DriveClusterSize(const DriveSurvey& survey) {
  return survey.bytesPerSector * survey.sectorsPerCluster;
}

namespace {

// A count of clusters wide enough for any list: at most 2^31 files of at most 2^55 clusters each.
using WideCount = unsigned __int128;

std::uint64_t Saturated(WideCount clusters) {
  return clusters > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(clusters);
}

}  // namespace

std::uint64_t CountClusters(const SizeList& list, std::uint32_t clusterSize) {
  assert(clusterSize != 0);
  if (std::has_single_bit(clusterSize)) {
    const unsigned shift = static_cast<unsigned>(std::countr_zero(clusterSize));
    WideCount clusters = 0;
    for (std::int32_t i = 0; i < list.sizeCount; ++i) clusters += UnitsFor(list.sizes[i], shift);
    return Saturated(clusters);
  }
  // An odd geometry's cluster (three 1000-byte sectors, say).
  WideCount clusters = 0;
  for (std::int32_t i = 0; i < list.sizeCount; ++i) {
    const std::uint64_t size = list.sizes[i];
    if (size != 0) clusters += (size - 1) / clusterSize + 1;
  }
  return Saturated(clusters);
}

SlackRows EstimateSlack(const DriveSurvey& survey, const SizeList& list) {
  // One pass for all five sizes.
  std::array<WideCount, kSlackRowCount> wide{};
  for (std::int32_t i = 0; i < list.sizeCount; ++i) {
    const std::uint64_t size = list.sizes[i];
    for (int k = 0; k < kSlackRowCount; ++k) wide[k] += UnitsFor(size, kFirstClusterShift + static_cast<unsigned>(k));
  }
  SlackClusters clusters{};
  for (int k = 0; k < kSlackRowCount; ++k) clusters[k] = Saturated(wide[k]);
  return SlackRowsFromClusters(survey, clusters);
}

SlackRows SlackRowsFromClusters(const DriveSurvey& survey, const SlackClusters& clusters) {
  const std::uint32_t driveClusterSize = DriveClusterSize(survey);
  // The length is bounded by the field's size, so the text need not end in a null within it.
  const std::string_view bytesInUse(survey.totalBytes, strnlen(survey.totalBytes, kTotalBytesSize));

  SlackRows rows;
  for (int k = 0; k < kSlackRowCount; ++k) {
    SlackRow& row = rows[k];
    row.shift = kFirstClusterShift + static_cast<unsigned>(k);
    row.clusterSize = std::uint32_t{1} << row.shift;
    row.clusters = clusters[k];
    row.isDriveSize = row.clusterSize == driveClusterSize;

    char clusterText[24];
    const auto written = std::to_chars(clusterText, clusterText + sizeof clusterText, row.clusters);
    DigitString allocated;
    // Doubling the count `shift` times multiplies it by the cluster size: 3 clusters at shift 11
    // give 6144 bytes. On failure the row keeps its cluster count but has neither allocated nor
    // slack.
    if (!FromDecimalText(std::string_view(clusterText, written.ptr), allocated) ||
        !DoubleDigits(allocated, row.shift)) {
      continue;
    }
    row.allocated = allocated;

    // The subtraction has a result only when allocated is at least the bytes in use.
    DigitString inUse;
    if (!FromDecimalText(bytesInUse, inUse) || CompareDigits(allocated, inUse) < 0) continue;
    DigitString slack = allocated;
    SubtractDigits(slack, bytesInUse);
    row.slack = slack;
  }
  return rows;
}

}  // namespace survey
