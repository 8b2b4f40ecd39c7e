// Reduces the parts of a distributed survey, one per rank, into the survey of the whole tree.
//
// Every figure that adds up over files or folders (counts, the bins, the byte total, the
// clusters of each size) is made by the survey's own functions from each rank's size list and
// summed with one all-reduce; the figures drawn from those sums (the count axis' top, the slack
// rows) come from the survey's functions again, so they are those of one survey of the tree.
#pragma once

#include <mpi.h>

#include <chrono>
#include <string>

#include "report/survey_run.h"
#include "survey/drive_scan.h"

namespace distributed {

// One rank's part: its walks' summaries added up (survey::AddSummary). `interrupted` when a walk
// was cut short or work was dropped; `complete` is not read (the reduction makes it from the sums).
struct RankPart {
  survey::ScanSummary summary;
};

// Collective over `comm`. Reads this rank's size list; `result.drive` comes in with the drive's
// root, type and geometry, and leaves with the tree's figures, as do the rest of `result` and
// its summary, on every rank. False, with `failure`,
// when not every rank took part within `limit`.
bool ReduceSurvey(MPI_Comm comm, const RankPart& part, std::chrono::milliseconds limit,
                  report::SurveyResult& result, std::string& failure);

}  // namespace distributed
