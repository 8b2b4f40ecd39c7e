// One survey of the union of several surveys written by --format json (from any machine, of any
// target): every figure that adds up over files or folders is summed exactly, the figures drawn
// from sums are made again by the survey's functions, and the percentiles come from the merged
// size histograms, marked approximate with their bound. The geometry is the first survey's.
#pragma once

#include <string>
#include <vector>

#include "report/report_writers.h"
#include "report/survey_run.h"
#include "survey/survey_figures.h"

namespace report {

struct SurveyFile {
  std::string name;  // as given, for messages
  std::string text;
};

struct MergedSurvey {
  SurveyResult result;
  survey::SurveyFigures figures;
  ReportSubject subject;
};

// False, with `error` one line naming the file and what is wrong, when a file is not a survey,
// is one of another format version, names a root that an earlier one names too, or was made for
// other allocation units than the first.
bool MergeSurveys(const std::vector<SurveyFile>& files, MergedSurvey& merged, std::string& error);

}  // namespace report
