#include "distributed/survey_reduction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "distributed/collective_wait.h"
#include "survey/byte_count.h"
#include "survey/digit_string.h"
#include "survey/size_list.h"
#include "survey/slack_estimate.h"
#include "survey/survey_statistics.h"

namespace distributed {
namespace {

// The byte total travels as four 32-bit limbs in 64-bit slots: their sums over any number of
// ranks below 2^32 cannot overflow, and the carries are made after the reduction.
constexpr int kTotalLimbs = 4;

// Slots of the one vector that is summed over the ranks.
enum Slot : int {
  kFileCount,
  kZeroByteFiles,
  kFilesOver1Meg,
  kInterruptedRanks,
  kOverflowedRanks,
  kTotalLimb0,
  kClusters0 = kTotalLimb0 + kTotalLimbs,
  kBin0 = kClusters0 + survey::kSlackRowCount,
  kSummaryCount0 = kBin0 + survey::kBinCount,  // survey::kSummaryCounts, in their order
  kSlotCount = kSummaryCount0 + static_cast<int>(std::size(survey::kSummaryCounts)),
};

using Total = survey::ByteCount;

std::vector<std::uint64_t> LocalSlots(const RankPart& part) {
  std::vector<std::uint64_t> slots(kSlotCount, 0);
  survey::DriveSurvey counts;
  std::array<std::int32_t, survey::kBinCount> bins{};
  survey::ComputeStatistics(counts, survey::SizeBins(bins));

  Total total = 0;
  for (std::int32_t i = 0; i < survey::sizeList.sizeCount; ++i) total += survey::sizeList.sizes[i];

  const survey::ScanSummary& summary = part.summary;
  slots[kFileCount] = static_cast<std::uint64_t>(survey::sizeList.sizeCount);
  for (std::size_t c = 0; c < std::size(survey::kSummaryCounts); ++c) {
    slots[kSummaryCount0 + c] = static_cast<std::uint64_t>(summary.*survey::kSummaryCounts[c]);
  }
  slots[kZeroByteFiles] = static_cast<std::uint64_t>(counts.zeroByteFiles);
  slots[kFilesOver1Meg] = static_cast<std::uint64_t>(counts.filesOver1Meg);
  slots[kInterruptedRanks] = summary.interrupted ? 1 : 0;
  slots[kOverflowedRanks] = summary.totalOverflowed ? 1 : 0;
  for (int limb = 0; limb < kTotalLimbs; ++limb) {
    slots[kTotalLimb0 + limb] = static_cast<std::uint64_t>(total >> (32 * limb)) & 0xFFFFFFFFu;
  }
  for (int k = 0; k < survey::kSlackRowCount; ++k) {
    slots[kClusters0 + k] =
        survey::CountClusters(survey::sizeList, std::uint32_t{1} << (survey::kFirstClusterShift + k));
  }
  for (int j = 0; j < survey::kBinCount; ++j) slots[kBin0 + j] = static_cast<std::uint64_t>(bins[j]);
  return slots;
}

// Sums are 64 bits wide but the survey's counts are 32-bit signed, so a larger sum is held at
// INT32_MAX instead of wrapping to a negative count.
std::int32_t Count(std::uint64_t value) {
  return static_cast<std::int32_t>(std::min<std::uint64_t>(value, INT32_MAX));
}

}  // namespace

bool ReduceSurvey(MPI_Comm comm, const RankPart& part, std::chrono::milliseconds limit,
                  report::SurveyResult& result, std::string& failure) {
  const std::vector<std::uint64_t> local = LocalSlots(part);
  std::vector<std::uint64_t> sums(kSlotCount, 0);
  MPI_Request request = MPI_REQUEST_NULL;
  if (MPI_Iallreduce(local.data(), sums.data(), kSlotCount, MPI_UINT64_T, MPI_SUM, comm, &request) !=
          MPI_SUCCESS ||
      !WaitWithin(request, limit)) {
    failure = "not every rank took part in the final reduction within " +
              std::to_string(limit.count() / 1000) + " s";
    return false;
  }

  survey::DriveSurvey& drive = result.drive;
  drive.fileCount = Count(sums[kFileCount]);
  drive.zeroByteFiles = Count(sums[kZeroByteFiles]);
  drive.filesOver1Meg = Count(sums[kFilesOver1Meg]);

  Total total = 0;
  for (int limb = kTotalLimbs - 1; limb >= 0; --limb) total = (total << 32) + sums[kTotalLimb0 + limb];
  const std::string totalText = survey::DecimalText(total);
  const bool totalFits = totalText.size() <= survey::kMaxDigits;
  if (totalFits) std::memcpy(drive.totalBytes, totalText.c_str(), totalText.size() + 1);

  survey::ScanSummary& summary = result.summary;
  for (std::size_t c = 0; c < std::size(survey::kSummaryCounts); ++c) {
    summary.*survey::kSummaryCounts[c] = Count(sums[kSummaryCount0 + c]);
  }
  summary.totalOverflowed = sums[kOverflowedRanks] != 0 || !totalFits;
  summary.interrupted = sums[kInterruptedRanks] != 0;
  summary.complete = !summary.interrupted && summary.foldersLeftOut == 0 && summary.filesLeftOut == 0;

  for (int j = 0; j < survey::kBinCount; ++j) result.bins[j] = Count(sums[kBin0 + j]);
  result.axisTop = survey::RoundAxisTop(
      *std::max_element(result.bins.begin(), result.bins.begin() + survey::kAxisBinCount));

  survey::SlackClusters clusters{};
  for (int k = 0; k < survey::kSlackRowCount; ++k) clusters[k] = sums[kClusters0 + k];
  result.slack = survey::SlackRowsFromClusters(drive, clusters);
  return true;
}

}  // namespace distributed
