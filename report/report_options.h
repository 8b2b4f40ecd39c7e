// The command line of sizorama-report: TARGET and the options of UsageText.
#pragma once

#include <string>
#include <vector>

namespace report {

enum class ReportFormat { Text, Json, Csv };
enum class CsvTable { Bins, PowerOfTwo, Units };

struct ReportOptions {
  ReportFormat format = ReportFormat::Text;
  CsvTable csvTable = CsvTable::Bins;
  bool human = false;       // sizes of the Distribution section as 1.5K, 3.2M, 7.1G
  std::string output;       // empty: standard output
  std::string png;          // empty: no chart picture
  int rangeKb = 512;        // the chart picture's range: 1024, 512 or 256
  std::vector<unsigned> unitShifts;  // allocation units as powers of two; empty: the page's five
  std::vector<std::string> excludes;  // name patterns of entries left out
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

// Reads "4k,64k,128k,1M" (suffixes k, M and G count in 1024s) into powers of two; false, with
// `error` saying why, for a size that is not a power of two from 512 bytes to 64 MiB.
bool ParseUnitSizes(const std::string& list, std::vector<unsigned>& shifts, std::string& error);

// The usage text of --help.
std::string UsageText();

}  // namespace report
