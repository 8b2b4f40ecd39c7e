/*
 * Sends a finished survey to its destinations: an optional chart picture, then the report in the
 * chosen format, to a file or to standard output. WriteReportOutputs tries both even if the first
 * fails, and its result covers the two together. ExcludedNames is separate from that path: it
 * supplies the name filter used earlier, while the survey runs.
 */
#include "report/report_output.h"

#include <fnmatch.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "report/chart_picture.h"
#include "report/csv_tables.h"
#include "report/output_file.h"
#include "report/report_writers.h"

namespace report {

bool WriteReportOutputs(const ReportOptions& options, const survey::ResolvedTarget& target,
                        const SurveyResult& result, const survey::SurveyFigures& figures, const char* program) {
  bool written = true;
  if (!options.png.empty()) {
    const ChartPictureContent picture{result.bins, result.axisTop, options.rangeKb,
                                      ChartPictureTitle(options.target, target.letter, survey::IsDriveForm(options.target))};
    std::string error;
    // A failed picture is reported and remembered, but the report is still written.
    if (!WriteChartPicture(options.png, picture, error)) {
      std::fprintf(stderr, "%s: %s\n", program, error.c_str());
      written = false;
    }
  }

  const ReportSubject subject{options.target, target.root};
  // A report for a file is gathered first and written whole; one for standard output streams.
  std::unique_ptr<std::ostringstream> buffered;
  // The buffer exists exactly when an output file is named; the same condition below guards its
  // use. An error while the report is being built thus leaves an earlier file untouched.
  if (!options.output.empty()) buffered = std::make_unique<std::ostringstream>();
  std::ostream& out = buffered ? *buffered : std::cout;
  switch (options.format) {
    case ReportFormat::Json:
      WriteJsonReport(out, subject, result, &figures);
      break;
    case ReportFormat::Csv:
      WriteCsvTable(out, figures, options.csvTable);
      break;
    case ReportFormat::Text:
      WriteTextReport(out, subject, result, &figures, {options.human});
      break;
  }
  if (!options.output.empty()) {
    std::string error;
    if (!ReplaceFileContents(options.output, buffered->str(), error)) {
      std::fprintf(stderr, "%s: %s\n", program, error.c_str());
      written = false;
    }
  } else if (!std::cout.flush()) {
    // Reached when the flush fails, for instance because the disk behind a redirection is full.
    std::fprintf(stderr, "%s: could not write the report\n", program);
    written = false;
  }
  return written;
}

std::function<bool(const char* name)> ExcludedNames(const ReportOptions& options) {
  // With no patterns the function is empty, so it must be tested before it is called.
  if (options.excludes.empty()) return nullptr;
  // The filter refers to options instead of copying the patterns, so options must outlive it. A
  // name is left out as soon as one pattern matches.
  return [&options](const char* name) {
    for (const std::string& pattern : options.excludes) {
      // With no flags set, a wildcard also matches a leading dot: "*.o" matches "main.o", and "*"
      // matches ".cache" too.
      if (fnmatch(pattern.c_str(), name, 0) == 0) return true;
    }
    return false;
  };
}

}  // namespace report
