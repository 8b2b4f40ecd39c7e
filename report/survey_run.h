// One survey of one drive, in the steps of the desktop program's scan command: geometry, walk,
// statistics. The slack estimate is made from the records when the report is written.
#pragma once

#include <array>
#include <cstdint>

#include "survey/drive_scan.h"
#include "survey/drive_survey.h"
#include "survey/survey_statistics.h"

namespace report {

struct SurveyResult {
  survey::DriveSurvey drive;
  survey::ScanSummary summary;
  std::array<std::int32_t, survey::kBinCount> bins{};
  std::int32_t axisTop = 0;
};

// Surveys drive `letter`; the size list and running total hold its sizes afterwards.
void RunSurvey(char letter, const survey::ScanServices& services, SurveyResult& result,
               const survey::ScanRules& rules = {});

}  // namespace report
