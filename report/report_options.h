// The command line of sizorama-report: [--json] [--skip-hidden] TARGET, --help, --version.
#pragma once

#include <string>

namespace report {

struct ReportOptions {
  bool json = false;
  bool skipHidden = false;  // leave out folders whose name begins with '.'
  bool help = false;
  bool version = false;
  std::string target;
};

struct ParsedOptions {
  ReportOptions options;
  std::string error;  // empty when the command line is good
};

ParsedOptions ParseReportOptions(int argc, const char* const* argv);

// The usage text of --help.
std::string UsageText();

}  // namespace report
