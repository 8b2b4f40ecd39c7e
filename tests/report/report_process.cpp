/*
 * Forks a child, rearranges its descriptors, limits, user and signals, execs the tool in it, and
 * reads back what the tool wrote from files in the scratch folder. Argument and environment arrays
 * are built before the fork because allocating in the child is not async-signal-safe. A failed
 * setup step in the child travels back as an exit status, since parent and child no longer share
 * memory. The field readers then pick the captured JSON apart by its line layout, without a JSON
 * parser.
 */
#include "report_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/support/run_as_ordinary_user.h"

extern char** environ;

namespace report::testing {
namespace {

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same here.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Ends a child that could not be prepared, with `why` on its standard error. Async-signal-safe.
[[noreturn]] void NotStarted(const char* why) {
  if (write(STDERR_FILENO, why, std::strlen(why)) < 0) {
    // Nothing more to tell with.
  }
  // _exit skips exit handlers and stdio flushing, which would otherwise repeat output the test
  // process had buffered before the fork.
  _exit(kNotStartedStatus);
}

}  // namespace

ProcessResult RunReport(const std::vector<std::string>& arguments, const std::string& scratchFolder,
                        const RunOptions& options) {
  const std::string outPath = scratchFolder + "/stdout";
  const std::string errPath = scratchFolder + "/stderr";

  std::vector<std::string> argumentTexts = {SIZORAMA_REPORT_PATH};
  argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers refer into argumentTexts, which must not grow or be changed between here and
  // execve.
  for (std::string& text : argumentTexts) argv.push_back(text.data());
  argv.push_back(nullptr);

  std::vector<std::string> environment = options.environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // The name keeps its '=', so an added "PATH=..." replaces the parent's PATH but not a PATH_X
    // entry.
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& added : options.environment) replaced |= added.rfind(name, 0) == 0;
    if (!replaced) environment.push_back(text);
  }
  std::vector<char*> envp;
  for (std::string& text : environment) envp.push_back(text.data());
  envp.push_back(nullptr);

  int pipeEnds[2] = {-1, -1};
  if (options.output == OutputTo::kPipeWithoutReader && pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
  ProcessResult result;
  const pid_t child = fork();
  if (child < 0) return result;
  if (child == 0) {
    // Only async-signal-safe calls from here to exec.
    // Opened close-on-exec: the tool gets its three standard descriptors and nothing more, which
    // counts under a descriptor limit.
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (in < 0 || err < 0) _exit(kNotStartedStatus);
    // dup2 copies do not inherit close-on-exec, so descriptors 0 and 2 survive the exec while the
    // originals close.
    dup2(in, STDIN_FILENO);
    dup2(err, STDERR_FILENO);
    int out = -1;
    switch (options.output) {
      case OutputTo::kFile:
        out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        break;
      case OutputTo::kClosed:
        break;
      case OutputTo::kFullDevice:
        out = open("/dev/full", O_WRONLY | O_CLOEXEC);
        break;
      case OutputTo::kPipeWithoutReader:
        close(pipeEnds[0]);
        out = pipeEnds[1];
        break;
    }
    if (options.output == OutputTo::kClosed) {
      close(STDOUT_FILENO);
    } else if (out < 0 || dup2(out, STDOUT_FILENO) < 0) {
      NotStarted("cannot open the standard output\n");
    }
    // Nor any descriptor this process inherited from whatever runs the tests.
    close_range(3, ~0U, 0);
    // Limits come after the opens above, which a low descriptor limit could make fail, and before
    // root is given up, since raising a hard limit needs privilege.
    for (const auto& [resource, value] : options.limits) {
      const rlimit limit{value, value};
      if (setrlimit(resource, &limit) != 0) NotStarted("cannot set a resource limit\n");
    }
    if (options.asOrdinaryUser && geteuid() == 0 && !test_support::BecomeOrdinaryUser()) {
      NotStarted("cannot become the ordinary user\n");
    }
    // Ignored signals and the signal mask both survive exec, so what the test runner set would
    // otherwise change how the tool reacts.
    signal(SIGINT, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    sigset_t mask;
    sigemptyset(&mask);
    if (options.interruptAtStart) {
      // A Ctrl+C that waits, blocked, for the tool to take it.
      sigaddset(&mask, SIGINT);
      sigprocmask(SIG_SETMASK, &mask, nullptr);
      // Being blocked, the signal stays pending, and a pending signal is kept across execve.
      raise(SIGINT);
    } else {
      sigprocmask(SIG_SETMASK, &mask, nullptr);
    }
    execve(argv[0], argv.data(), envp.data());
    NotStarted("cannot run the tool\n");
  }
  // Without a reader from the start: the tool's first write finds the pipe broken.
  if (pipeEnds[0] >= 0) close(pipeEnds[0]);
  if (pipeEnds[1] >= 0) close(pipeEnds[1]);
  if (options.whileRunning) options.whileRunning(child);

  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.endSignal = WTERMSIG(status);
  // The other modes write no such file, and one left by an earlier run in the same folder would be
  // mistaken for this run's output.
  if (options.output == OutputTo::kFile) result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

bool StillRunning(pid_t pid) {
  // waitid with WNOWAIT looks without reaping, so the caller can still wait for the status.
  siginfo_t info{};
  // With WNOHANG, waitid also returns 0 when the child has not ended, leaving si_pid at 0; that
  // tells the two cases apart.
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

std::vector<std::pair<std::string, std::string>> TopLevelFields(const std::string& json) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::size_t start = 0;
  while (start < json.size()) {
    std::size_t end = json.find('\n', start);
    if (end == std::string::npos) end = json.size();
    std::string line = json.substr(start, end - start);
    start = end + 1;
    // Deeper lines have a third space where this expects the quote, so they are passed over. For `
    // "fileCount": 5,` the key starts at 3 and keyEnd is 12, giving "fileCount" and, once the
    // comma is dropped, "5" from position 15.
    if (line.rfind("  \"", 0) != 0) continue;
    const std::size_t keyEnd = line.find("\": ", 3);
    if (keyEnd == std::string::npos) continue;
    if (!line.empty() && line.back() == ',') line.pop_back();
    fields.emplace_back(line.substr(3, keyEnd - 3), line.substr(keyEnd + 3));
  }
  return fields;
}

// Returns the first match as written, so a JSON string keeps its quotes and callers must compare
// with them included.
std::string Field(const std::string& json, const std::string& name) {
  for (const auto& [key, value] : TopLevelFields(json)) {
    if (key == name) return value;
  }
  return "<missing>";
}

}  // namespace report::testing
