// Runs the sizorama-report executable as a child process and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace report::testing {

struct ProcessResult {
  int exitCode = -1;  // -1 when the process did not exit normally
  std::string out;
  std::string err;
};

struct RunOptions {
  std::vector<std::string> environment;  // NAME=value entries added to the parent's
  bool interruptAtStart = false;         // a Ctrl+C is pending when the tool starts
};

// Runs the tool with `arguments`; its output goes through files in `scratchFolder`.
ProcessResult RunReport(const std::vector<std::string>& arguments, const std::string& scratchFolder,
                        const RunOptions& options = {});

}  // namespace report::testing
