// The figures beyond the result pages (percentiles, byte shares, power-of-two classes, units,
// measured allocation) for a survey whose sizes lie in the ranks' own size lists.
//
// The percentiles are found by the survey's own counting passes, each pass's table of cells
// summed over the ranks with one all-reduce, so every rank narrows its searches alike and no
// rank ever holds more than its own sizes. The other figures are made by each rank from its list
// and merged on rank 0 with the survey's merge functions.
#pragma once

#include <mpi.h>

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "survey/allocation_tally.h"
#include "survey/drive_survey.h"
#include "survey/survey_figures.h"

namespace distributed {

// Collective over `comm`: on rank 0 `figures` holds the figures of all ranks' sizes; on the others
// their own part. `fail` is called, and must not return, when a rank does not take part in time.
void ReduceFigures(MPI_Comm comm, std::chrono::milliseconds limit, const survey::DriveSurvey& drive,
                   std::span<const unsigned> unitShifts, const std::optional<survey::AllocationTally>& allocation,
                   const std::function<void(const std::string&)>& fail, survey::SurveyFigures& figures);

}  // namespace distributed
