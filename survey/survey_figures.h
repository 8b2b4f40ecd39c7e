// Every figure of a survey beyond the result pages, computed once from the records: what the
// report tool writes, and what the window's Statistics page and a merged survey read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "survey/allocation_tally.h"
#include "survey/allocation_units.h"
#include "survey/drive_survey.h"
#include "survey/size_histogram.h"
#include "survey/size_list.h"
#include "survey/size_percentiles.h"
#include "survey/size_shares.h"

namespace survey {

struct SurveyFigures {
  std::uint32_t driveClusterSize = 0;  // 0 when the geometry is unknown
  SizeShares shares;
  SizePercentiles percentiles;
  std::vector<UnitRow> units;
  std::optional<AllocationTally> allocation;  // none when the walk measured no allocation
  SizeHistogram histogram;  // what surveys merged later read their percentiles from
  // None when the percentiles are exact; for a merge of surveys, read from the histogram, the
  // share of the exact values within which they lie.
  std::optional<double> percentileBound;
};

// `unitShifts` name the allocation units to estimate (kDefaultUnitShifts for the page's five).
// With `combine`, the percentiles are those of all the processes' lists together (see
// ComputePercentiles), and every process of the survey calls this at once; the other figures are
// this list's, for MergeFigures.
SurveyFigures ComputeFigures(const DriveSurvey& survey, const SizeList& list,
                             std::span<const unsigned> unitShifts,
                             const std::optional<AllocationTally>& allocation,
                             const PercentileCombiner& combine = nullptr);

// Adds the figures of another part of the same survey, made for the same units: shares, units,
// allocation and the histogram add up; the percentiles are left as they are, since parts' percentiles do not.
void MergeFigures(SurveyFigures& into, const SurveyFigures& part);

}  // namespace survey
