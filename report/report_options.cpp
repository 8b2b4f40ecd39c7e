#include "report/report_options.h"

#include <string_view>

namespace report {

ParsedOptions ParseReportOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  ReportOptions& options = parsed.options;
  bool optionsEnded = false;
  int targets = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument == "--json") {
      options.json = true;
    } else if (!optionsEnded && argument == "--skip-hidden") {
      options.skipHidden = true;
    } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
      options.help = true;
    } else if (!optionsEnded && argument == "--version") {
      options.version = true;
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      parsed.error = "unknown option '" + std::string(argument) + "'";
      return parsed;
    } else {
      ++targets;
      options.target = argument;
    }
  }
  if (options.help || options.version) return parsed;
  if (targets == 0) {
    parsed.error = "no target given (a drive such as D: or a folder)";
  } else if (targets > 1) {
    parsed.error = "more than one target given";
  }
  return parsed;
}

std::string UsageText() {
  return "Usage: sizorama-report [--json] [--skip-hidden] TARGET\n"
         "\n"
         "Surveys the sizes of all files of a drive or folder: the drive's geometry, the files\n"
         "per 2 KB size range, and the space partly filled clusters would lose.\n"
         "\n"
         "TARGET   a drive letter (C:, d: or D:\\) or a folder, surveyed as a drive's root\n"
         "--json   print one JSON object instead of text\n"
         "--skip-hidden  do not enter folders whose name begins with '.'\n"
         "--help   show this text\n"
         "--version  show the version\n"
         "\n"
         "Exit status: 0 when the survey is complete, 2 for a bad command line or an unknown\n"
         "target, 3 when folders or files were left out for want of memory or file descriptors,\n"
         "130 when interrupted (the partial survey is printed in both cases).\n";
}

}  // namespace report
