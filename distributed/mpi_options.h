// The command line of sizorama-report-mpi: the report tool's options, and two of its own.
#pragma once

#include <chrono>
#include <string>

#include "report/report_options.h"

namespace distributed {

// How long a rank waits for another's answer by default before it fails the run: far longer
// than a live rank, answering between two entries of its walk, ever takes.
constexpr std::chrono::seconds kDefaultRankTimeout{120};

struct MpiOptions {
  report::ReportOptions report;
  std::chrono::milliseconds rankTimeout = kDefaultRankTimeout;
  bool traffic = false;  // each rank tells on standard error what it walked and sent
  std::string error;     // empty when the command line is good
};

// Takes --rank-timeout SECONDS and --traffic out, and the rest as sizorama-report does.
MpiOptions ParseMpiOptions(int argc, const char* const* argv);

std::string MpiUsageText();

}  // namespace distributed
