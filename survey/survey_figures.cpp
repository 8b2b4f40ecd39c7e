/*
 * Gathers the separate size analyses of one list into a single record and adds such records
 * together. Only the percentile step uses `combine`; the rest describes the given list alone until
 * MergeFigures sums it with other parts.
 */
#include "survey/survey_figures.h"

#include "survey/slack_estimate.h"

namespace survey {

SurveyFigures ComputeFigures(const DriveSurvey& survey, const SizeList& list,
                             std::span<const unsigned> unitShifts,
                             const std::optional<AllocationTally>& allocation,
                             const PercentileCombiner& combine) {
  SurveyFigures figures;
  figures.driveClusterSize = DriveClusterSize(survey);
  figures.shares = ComputeSizeShares(list);
  figures.percentiles = ComputePercentiles(list, combine);
  figures.units = EstimateUnits(list, unitShifts, figures.driveClusterSize);
  figures.allocation = allocation;
  figures.histogram = ComputeSizeHistogram(list);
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
