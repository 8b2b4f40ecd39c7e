// The forms of the report: text (the result pages as the desktop program shows them, then the
// Distribution section) and one JSON object. Callers compute the figures once and hand them in.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/survey_run.h"
#include "survey/page_line.h"
#include "survey/survey_figures.h"

namespace report {

// The version of the JSON survey, written as its last key "formatVersion"; a merge reads only
// surveys of this version.
constexpr int kJsonFormatVersion = 1;

struct ReportSubject {
  std::string target;  // as given on the command line
  std::string root;    // the folder surveyed
  std::vector<std::string> mergedRoots = {};  // a merge of surveys: the root of each, in order
};

struct TextStyle {
  bool human = false;  // sizes of the Distribution section as 1.5K, 3.2M, 7.1G
};

// Without `figures` (a survey whose sizes this process does not hold), the pages' part alone is
// written, with the byte total of the result's digits.
void WriteTextReport(std::ostream& out, const ReportSubject& subject, const SurveyResult& result,
                     const survey::SurveyFigures* figures, const TextStyle& style = {});
void WriteJsonReport(std::ostream& out, const ReportSubject& subject, const SurveyResult& result,
                     const survey::SurveyFigures* figures);

// The report's pages one at a time, as the text report writes them (what the window copies).
void WriteMiscInfoText(std::ostream& out, const survey::DriveSurvey& drive);
void WriteSlackSpaceText(std::ostream& out, const survey::DriveSurvey& drive, const survey::SlackRows& slack);
void WriteDataText(std::ostream& out, std::span<const std::int32_t, survey::kBinCount> bins);

// Lays page lines out as text: one text row per line step of the desktop page, one column per
// average character width.
std::vector<std::string> PageAsText(const std::vector<survey::PageLine>& lines);

// `text` as a JSON string, quotes included. Bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace report
