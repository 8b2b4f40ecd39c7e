// What the report tool's options ask to have written once the figures are made: the chart
// picture (--png) and the report in its form (--format, --csv-table, --human) on standard
// output or into --output's file. One place for sizorama-report and sizorama-report-mpi.
#pragma once

#include <functional>

#include "report/report_options.h"
#include "report/survey_run.h"
#include "survey/survey_figures.h"
#include "survey/survey_target.h"

namespace report {

// Writes them all; a failure is said on standard error, after `program` ("sizorama-report"), and
// makes the answer false. The report for a file is gathered first and replaces the file whole.
bool WriteReportOutputs(const ReportOptions& options, const survey::ResolvedTarget& target,
                        const SurveyResult& result, const survey::SurveyFigures& figures, const char* program);

// The walk's test for names that --exclude leaves out; empty when no pattern was given.
std::function<bool(const char* name)> ExcludedNames(const ReportOptions& options);

}  // namespace report
