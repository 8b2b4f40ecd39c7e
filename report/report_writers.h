// The two forms of the report on standard output: text (the result pages as the desktop program
// shows them) and one JSON object.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "report/survey_run.h"
#include "survey/page_line.h"

namespace report {

struct ReportSubject {
  std::string target;  // as given on the command line
  std::string root;    // the folder surveyed
};

void WriteTextReport(std::ostream& out, const ReportSubject& subject, const SurveyResult& result);
void WriteJsonReport(std::ostream& out, const ReportSubject& subject, const SurveyResult& result);

// Lays page lines out as text: one text row per line step of the desktop page, one column per
// average character width.
std::vector<std::string> PageAsText(const std::vector<survey::PageLine>& lines);

// `text` as a JSON string, quotes included. Bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace report
