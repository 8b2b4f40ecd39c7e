#include "report/survey_run.h"

#include "survey/drive_geometry.h"
#include "survey/size_list.h"
#include "survey/slack_estimate.h"

namespace report {

void RunSurvey(char letter, const survey::ScanServices& services, SurveyResult& result,
               const survey::ScanRules& rules) {
  survey::SetDriveLetter(result.drive, letter);
  survey::ReadDriveGeometry(result.drive);
  // The tally needs the drive's cluster size to tell sparse files, so it starts after the geometry.
  result.allocation = survey::StartAllocationTally(survey::DriveClusterSize(result.drive));
  survey::ScanServices measuring = services;
  measuring.allocation = &*result.allocation;
  result.summary = survey::ScanDrive(result.drive, letter, measuring, rules);
  result.axisTop = survey::ComputeStatistics(result.drive, survey::SizeBins(result.bins));
  result.slack = survey::EstimateSlack(result.drive, survey::sizeList);
}

}  // namespace report
