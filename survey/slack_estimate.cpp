#include "survey/slack_estimate.h"

#include <bit>
#include <cassert>
#include <charconv>
#include <cstring>
#include <string_view>

namespace survey {

std::uint32_t DriveClusterSize(const DriveSurvey& survey) {
  return survey.bytesPerSector * survey.sectorsPerCluster;
}

std::uint64_t CountClusters(const SizeList& list, std::uint32_t clusterSize) {
  assert(clusterSize != 0);
  // Cluster sizes are powers of two but for odd geometries: a shift then, where a division per
  // file took most of the time of this pass.
  const bool powerOfTwo = std::has_single_bit(clusterSize);
  const int shift = std::countr_zero(clusterSize);
  std::uint64_t clusters = 0;
  for (std::int32_t i = 0; i < list.sizeCount; ++i) {
    const std::uint64_t size = list.sizes[i];
    if (size == 0) continue;
    const std::uint64_t taken = powerOfTwo ? ((size - 1) >> shift) + 1 : (size - 1) / clusterSize + 1;
    if (__builtin_add_overflow(clusters, taken, &clusters)) return UINT64_MAX;
  }
  return clusters;
}

SlackRows EstimateSlack(const DriveSurvey& survey, const SizeList& list) {
  SlackClusters clusters{};
  for (int k = 0; k < kSlackRowCount; ++k) {
    clusters[k] = CountClusters(list, std::uint32_t{1} << (kFirstClusterShift + k));
  }
  return SlackRowsFromClusters(survey, clusters);
}

SlackRows SlackRowsFromClusters(const DriveSurvey& survey, const SlackClusters& clusters) {
  const std::uint32_t driveClusterSize = DriveClusterSize(survey);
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
