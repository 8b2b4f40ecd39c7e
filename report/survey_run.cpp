#include "report/survey_run.h"

#include "survey/drive_geometry.h"
#include "survey/size_list.h"

namespace report {

void RunSurvey(char letter, const survey::ScanServices& services, SurveyResult& result,
               const survey::ScanRules& rules) {
  survey::SetDriveLetter(result.drive, letter);
  survey::ReadDriveGeometry(result.drive);
  result.summary = survey::ScanDrive(result.drive, letter, services, rules);
  result.axisTop = survey::ComputeStatistics(result.drive, survey::SizeBins(result.bins));
  result.slack = survey::EstimateSlack(result.drive, survey::sizeList);
}

}  // namespace report
