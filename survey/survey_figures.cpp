#include "survey/survey_figures.h"

#include "survey/slack_estimate.h"

namespace survey {

SurveyFigures ComputeFigures(const DriveSurvey& survey, const SizeList& list,
                             std::span<const unsigned> unitShifts,
                             const std::optional<AllocationTally>& allocation) {
  SurveyFigures figures;
  figures.driveClusterSize = DriveClusterSize(survey);
  figures.shares = ComputeSizeShares(list);
  figures.percentiles = ComputePercentiles(list);
  figures.units = EstimateUnits(list, unitShifts, figures.driveClusterSize);
  figures.allocation = allocation;
  return figures;
}

}  // namespace survey
