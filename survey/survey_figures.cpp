#include "survey/survey_figures.h"

#include <algorithm>
#include <new>

#include "platform/kernel/worker_pool.h"
#include "survey/slack_estimate.h"

namespace survey {
namespace {

// Lists of at least this many sizes have the figures that add up tallied in parts on the worker
// pool's threads, then merged: each such figure takes some milliseconds for a million sizes on
// one thread, where starting the pool takes some tenths of one.
constexpr std::int32_t kSizesTalliedInParts = 1 << 17;

// The figures of one part of a list that add up part by part.
struct PartFigures {
  SizeList list;
  SizeShares shares;
  std::vector<UnitRow> units;
  SizeHistogram histogram;
  bool tallied = false;  // false when the part had no memory for its figures
};

// The job's items: the percentiles of the whole list when they need no combiner (the longest
// item, so the first), then the parts.
struct PartsJob {
  const SizeList* list;
  std::optional<SizePercentiles>* percentiles;  // null when the caller computes them
  std::span<PartFigures> parts;
  std::span<const unsigned> unitShifts;
  std::uint32_t driveClusterSize;
};

// Runs on the pool's threads, which must not throw: an item without the memory is left undone.
void TallyParts(void* context, size_t begin, size_t end) {
  const PartsJob& job = *static_cast<const PartsJob*>(context);
  for (size_t item = begin; item < end; ++item) {
    if (job.percentiles != nullptr && item == 0) {
      try {
        *job.percentiles = ComputePercentiles(*job.list);
      } catch (const std::bad_alloc&) {
      }
      continue;
    }
    PartFigures& part = job.parts[item - (job.percentiles != nullptr ? 1 : 0)];
    try {
      part.shares = ComputeSizeShares(part.list);
      part.units = EstimateUnits(part.list, job.unitShifts, job.driveClusterSize);
      part.histogram = ComputeSizeHistogram(part.list);
      part.tallied = true;
    } catch (const std::bad_alloc&) {
    }
  }
}

// Shares, units and histogram of `list` tallied in parts over the worker pool, as one pass over
// the whole list makes them, and with `percentiles` the percentiles alongside (left empty when
// they lacked the memory); false, leaving `figures` as it was, when a part lacked the memory.
bool TallyInParts(const SizeList& list, std::span<const unsigned> unitShifts, SurveyFigures& figures,
                  std::optional<SizePercentiles>* percentiles) {
  platform::WorkerPool::Scope scope;
  const size_t partCount = platform::WorkerPool::Parallelism();
  if (partCount < 2) return false;
  std::vector<PartFigures> parts(partCount);
  const std::int32_t perPart = static_cast<std::int32_t>((list.sizeCount + partCount - 1) / partCount);
  for (size_t p = 0; p < partCount; ++p) {
    const std::int32_t begin = std::min(list.sizeCount, static_cast<std::int32_t>(p) * perPart);
    const std::int32_t count = std::min(perPart, list.sizeCount - begin);
    parts[p].list = SizeList{list.sizes + begin, count, static_cast<std::uint32_t>(count)};
  }
  PartsJob job{&list, percentiles, parts, unitShifts, figures.driveClusterSize};
  platform::WorkerPool::Run(partCount + (percentiles != nullptr ? 1 : 0), 1, &TallyParts, &job);
  if (!std::all_of(parts.begin(), parts.end(), [](const PartFigures& part) { return part.tallied; })) return false;
  for (size_t p = 1; p < partCount; ++p) {
    MergeSizeShares(parts[0].shares, parts[p].shares);
    MergeUnitRows(parts[0].units, parts[p].units);
    MergeSizeHistograms(parts[0].histogram, parts[p].histogram);
  }
  figures.shares = parts[0].shares;
  figures.units = std::move(parts[0].units);
  figures.histogram = std::move(parts[0].histogram);
  return true;
}

}  // namespace

SurveyFigures ComputeFigures(const DriveSurvey& survey, const SizeList& list,
                             std::span<const unsigned> unitShifts,
                             const std::optional<AllocationTally>& allocation,
                             const PercentileCombiner& combine) {
  SurveyFigures figures;
  figures.driveClusterSize = DriveClusterSize(survey);
  // With a combiner, the percentiles are computed on the calling thread, since every pass meets
  // the other processes'.
  std::optional<SizePercentiles> percentiles;
  if (list.sizeCount < kSizesTalliedInParts ||
      !TallyInParts(list, unitShifts, figures, combine ? nullptr : &percentiles)) {
    figures.shares = ComputeSizeShares(list);
    figures.units = EstimateUnits(list, unitShifts, figures.driveClusterSize);
    figures.histogram = ComputeSizeHistogram(list);
  }
  figures.percentiles = percentiles ? std::move(*percentiles) : ComputePercentiles(list, combine);
  figures.allocation = allocation;
  return figures;
}

// driveClusterSize, percentiles and percentileBound of `into` stay untouched. Once allocation is
// reset, later parts cannot bring it back.
void MergeFigures(SurveyFigures& into, const SurveyFigures& part) {
  MergeSizeShares(into.shares, part.shares);
  MergeUnitRows(into.units, part.units);
  MergeSizeHistograms(into.histogram, part.histogram);
  if (into.allocation && part.allocation) {
    MergeTallies(*into.allocation, *part.allocation);
  } else {
    into.allocation.reset();  // a part without the measure leaves the whole without it
  }
}

}  // namespace survey
