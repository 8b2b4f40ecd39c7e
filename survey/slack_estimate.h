// How much space the surveyed files would lose to partly filled clusters at each cluster size
// from 2 KB to 32 KB. Works on the survey's results only: it touches no disk and no window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "survey/digit_string.h"
#include "survey/drive_survey.h"
#include "survey/size_list.h"

namespace survey {

constexpr int kSlackRowCount = 5;
constexpr unsigned kFirstClusterShift = 11;  // 2048 bytes

struct SlackRow {
  std::uint32_t clusterSize = 0;  // 2048, 4096, 8192, 16384 or 32768
  unsigned shift = 0;             // log2 of clusterSize
  std::uint64_t clusters = 0;     // clusters the surveyed files would occupy
  // The bytes those clusters hold; none when the figure does not fit a DigitString.
  std::optional<DigitString> allocated;
  // allocated minus the bytes in use; none when it cannot be computed, as when the estimate
  // runs in the middle of a later scan and allocated falls below the previous total.
  std::optional<DigitString> slack;
  bool isDriveSize = false;  // clusterSize is the drive's own cluster size
};

using SlackRows = std::array<SlackRow, kSlackRowCount>;

// bytesPerSector times sectorsPerCluster (low 32 bits); 0 when the geometry is unknown.
std::uint32_t DriveClusterSize(const DriveSurvey& survey);

// The clusters of `clusterSize` bytes that the listed files would occupy; an empty file takes
// none. Saturates at the top of the 64-bit range, which no real drive reaches.
std::uint64_t CountClusters(const SizeList& list, std::uint32_t clusterSize);

using SlackClusters = std::array<std::uint64_t, kSlackRowCount>;

// The five rows in ascending order of cluster size.
SlackRows EstimateSlack(const DriveSurvey& survey, const SizeList& list);

// The five rows from the clusters each size takes: CountClusters of one list at each size, or
// the sums of several lists' counts, whose survey's totalBytes is the sum of their bytes.
SlackRows SlackRowsFromClusters(const DriveSurvey& survey, const SlackClusters& clusters);

}  // namespace survey
