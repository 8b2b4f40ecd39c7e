// Runs the sizorama-report executable as a child process and collects what it printed.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace report::testing {

struct ProcessResult {
  int exitCode = -1;    // -1 when the process did not exit normally
  int endSignal = 0;    // the signal that ended it, 0 when it exited
  std::string out;
  std::string err;
};

// Where the tool's standard output goes.
enum class OutputTo {
  kFile,              // a file read back into ProcessResult::out
  kClosed,            // no descriptor 1 at all
  kFullDevice,        // /dev/full: every write fails with "no space"
  kPipeWithoutReader, // a pipe whose reading end is closed: writes raise SIGPIPE
};

struct RunOptions {
  std::vector<std::string> environment;  // NAME=value entries added to the parent's
  bool interruptAtStart = false;         // a Ctrl+C is pending when the tool starts
  OutputTo output = OutputTo::kFile;
  // Resource limits (an RLIMIT_ resource and the value for both its soft and hard limit).
  std::vector<std::pair<int, rlim_t>> limits{};
  bool asOrdinaryUser = false;  // gives up root before the tool starts (see run_as_ordinary_user.h)
  // Called with the tool's process id once it is started and before it is waited for: to signal
  // it or change the tree under it. The tool may have ended already (see StillRunning).
  std::function<void(pid_t)> whileRunning{};
};

// The exit status of a child that could not be prepared as the options ask (a limit refused,
// root not given up); its standard error says why.
inline constexpr int kNotStartedStatus = 127;

// Runs the tool with `arguments`; its output goes through files in `scratchFolder`.
ProcessResult RunReport(const std::vector<std::string>& arguments, const std::string& scratchFolder,
                        const RunOptions& options = {});

// Whether child `pid` still runs (has not ended; a child ended but not yet waited for does not).
bool StillRunning(pid_t pid);

// The top-level fields of the tool's JSON object, in order, with their values as written: the
// tool writes each on its own line, indented by two spaces.
std::vector<std::pair<std::string, std::string>> TopLevelFields(const std::string& json);
// The value of top-level field `name`, or "<missing>".
std::string Field(const std::string& json, const std::string& name);

}  // namespace report::testing
