// One survey of one drive, in the steps of the desktop program's scan command: geometry, walk,
// statistics, slack estimate, with the allocation the walk measured. The other figures are made
// from the records when the report is written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "survey/allocation_tally.h"
#include "survey/drive_scan.h"
#include "survey/drive_survey.h"
#include "survey/slack_estimate.h"
#include "survey/survey_statistics.h"

namespace report {

struct SurveyResult {
  survey::DriveSurvey drive;
  survey::ScanSummary summary;
  std::array<std::int32_t, survey::kBinCount> bins{};
  std::int32_t axisTop = 0;
  // Estimated once the walk is over; the writers only write what the result holds, so that a
  // survey whose sizes are not in this process's size list (a distributed one) is written alike.
  survey::SlackRows slack{};
  std::optional<survey::AllocationTally> allocation;  // what the walk measured
};

// Surveys drive `letter`; the size list and running total hold its sizes afterwards.
void RunSurvey(char letter, const survey::ScanServices& services, SurveyResult& result,
               const survey::ScanRules& rules = {});

}  // namespace report
