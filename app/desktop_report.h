// The desktop's last survey handed to the report's writers: the page texts that Ctrl+C copies
// and the files that Save... writes are those the report tool writes for the same survey.
#pragma once

#include <string>

#include "report/survey_run.h"
#include "survey/survey_figures.h"
#include "views/page_copy.h"

namespace app {

// The records of the last survey (the workspace's, the chart's bins, the size list) as the
// report tool's result.
report::SurveyResult DesktopSurveyResult();
survey::SurveyFigures DesktopFigures(const report::SurveyResult& result);

// The text of a page as the report tool prints it; empty before the first survey.
std::string DesktopPageText(views::ResultPage page);

// Writes the survey to `path` in the form its extension names: .txt (the text report), .json,
// .csv (the 2 KB ranges) or .png (the chart as the workspace shows it). The file is written whole
// or not at all. Answers why it failed, or empty.
std::string SaveDesktopSurvey(const std::string& path);

// Whether `path` ends in an extension SaveDesktopSurvey knows.
bool IsSaveableName(const std::string& path);

}  // namespace app
