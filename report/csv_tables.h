// The report's tables as CSV (RFC 4180: a header row, CRLF line ends, fields quoted when they hold
// a comma, a quote or a line break, quotes doubled inside).
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "report/report_options.h"
#include "survey/survey_figures.h"

namespace report {

std::string CsvField(std::string_view text);

// bins: one row per 2 KB range; power-of-two: one row per class; units: one row per unit.
void WriteCsvTable(std::ostream& out, const survey::SurveyFigures& figures, CsvTable table);

}  // namespace report
