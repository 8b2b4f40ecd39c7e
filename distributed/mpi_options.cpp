#include "distributed/mpi_options.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace distributed {
namespace {

// A limit beyond a day is a mistake, not a wish.
constexpr long kLongestRankTimeoutSeconds = 86400;

}  // namespace

MpiOptions ParseMpiOptions(int argc, const char* const* argv) {
  MpiOptions parsed;
  // Slot 0 holds a program name even when argc is 0, so the report parser gets the usual argv
  // layout.
  std::vector<const char*> rest{argc > 0 ? argv[0] : "sizorama-report-mpi"};
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (optionsEnded) {
      rest.push_back(argv[i]);
    } else if (argument == "--") {
      // From here on arguments pass through untouched, so a target named --traffic can still be
      // given; the "--" goes along for the report parser.
      optionsEnded = true;
      rest.push_back(argv[i]);
    } else if (argument == "--traffic") {
      parsed.traffic = true;
    } else if (argument == "--rank-timeout") {
      long seconds = 0;
      const std::string_view value = i + 1 < argc ? argv[i + 1] : "";
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
      // from_chars stops at the first character it cannot use: "30s" gives 30 with end at the "s",
      // so the end test refuses it. A missing value arrives as an empty view and gets the same
      // message.
      if (value.empty() || error != std::errc{} || end != value.data() + value.size() || seconds < 1 ||
          seconds > kLongestRankTimeoutSeconds) {
        parsed.error = "--rank-timeout takes a number of seconds from 1 to " +
                       std::to_string(kLongestRankTimeoutSeconds);
        return parsed;
      }
      parsed.rankTimeout = std::chrono::seconds(seconds);
      // Steps over the value, which would otherwise be passed on as an argument of the report
      // tool.
      ++i;
    } else {
      rest.push_back(argv[i]);
    }
  }
  const report::ParsedOptions reportOptions =
      report::ParseReportOptions(static_cast<int>(rest.size()), rest.data());
  parsed.report = reportOptions.options;
  parsed.error = reportOptions.error;
  return parsed;
}

std::string MpiUsageText() {
  return "Usage: mpirun -n N sizorama-report-mpi [--rank-timeout SECONDS] [--traffic] [OPTIONS] TARGET\n"
         "       sizorama-report-mpi --launch mpirun [MPIRUN-OPTIONS] sizorama-report-mpi [OPTIONS] TARGET\n"
         "\n"
         "Surveys TARGET as sizorama-report does, with the walk shared out over the N ranks of an\n"
         "MPI run, and writes the same report.\n"
         "\n"
         "--launch COMMAND...     given first: runs the mpirun command so that Ctrl+C stops every\n"
         "                        rank, prints the partial report and ends with status 130 (mpirun\n"
         "                        itself takes Ctrl+C as an abort, status 1)\n"
         "--rank-timeout SECONDS  how long a rank waits for another before the run fails\n"
         "                        (default " +
         std::to_string(kDefaultRankTimeout.count()) +
         ")\n"
         "--traffic               each rank tells on standard error what it walked and sent, and\n"
         "                        its share of its host's CPUs\n"
         "\n"
         "The options of sizorama-report, which do the same here:\n\n" +
         report::UsageText();
}

}  // namespace distributed
