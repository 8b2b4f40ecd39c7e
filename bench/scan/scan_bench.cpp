// Times sizorama-report against du, find, ncdu and gdu on the same tree, in the same run, and
// prints one table: each tool's median time, its ratio to sizorama-report, and its peak memory
// per file of the tree. MODE says how the runs are made:
//   warm       all cores, after one run of each tool that brings the tree into the cache; the
//              table is followed by the report tool's memory growth per file, from its peaks on
//              the tree and on a smaller one made by the same generator, and the fixed amount;
//   cold       the page cache dropped before every run (root only: otherwise it says the cold
//              runs were skipped);
//   two-cores  warm, with every tool bound to CPUs 0 and 1 (as `taskset -c 0,1` binds it).
//
//   scan_bench MODE REPORT_TOOL TREE RUNS FILE_COUNT SMALL_TREE SMALL_FILE_COUNT
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/page_cache.h"

namespace {

struct Tool {
  std::string label;
  std::vector<std::string> argv;
  std::vector<double> seconds;
  long peakKilobytes = 0;
};

struct RunOutcome {
  double seconds = 0;
  long peakKilobytes = 0;
  int status = -1;
};

// Runs `argv` with its output thrown away; wall time and the child's peak resident set.
// With `twoCores`, the child runs on CPUs 0 and 1 alone, as under `taskset -c 0,1`.
RunOutcome RunOnce(const std::vector<std::string>& argv, bool twoCores = false) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  RunOutcome outcome;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (twoCores) {
      cpu_set_t cpus;
      CPU_ZERO(&cpus);
      CPU_SET(0, &cpus);
      CPU_SET(1, &cpus);
      if (sched_setaffinity(0, sizeof cpus, &cpus) != 0) _exit(126);
    }
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.peakKilobytes = usage.ru_maxrss;
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: %s warm|cold|two-cores REPORT_TOOL TREE RUNS FILE_COUNT SMALL_TREE SMALL_FILE_COUNT\n",
                 argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  if (mode != "warm" && mode != "cold" && mode != "two-cores") {
    std::fprintf(stderr, "scan_bench: unknown mode %s\n", mode.c_str());
    return 2;
  }
  const bool cold = mode == "cold";
  const bool twoCores = mode == "two-cores";
  const std::string report = argv[2];
  const std::string tree = argv[3];
  const int runs = std::max(1, std::atoi(argv[4]));
  const double fileCount = std::atof(argv[5]);
  const std::string smallTree = argv[6];
  const double smallFileCount = std::atof(argv[7]);

  std::vector<Tool> tools = {
      {"sizorama-report --json", {report, "--json", tree}, {}},
      {"du -sx --apparent-size", {"du", "-sx", "--apparent-size", tree}, {}},
      {"find -xdev -type f -printf '%s\\n'", {"find", tree, "-xdev", "-type", "f", "-printf", "%s\n"}, {}},
      {"ncdu -x -o /dev/null", {"ncdu", "-x", "-o", "/dev/null", tree}, {}},
      {"gdu -n -p", {"gdu", "-n", "-p", tree}, {}},
  };

  if (cold && !bench_support::DropPageCache()) {
    std::printf("cold: skipped (dropping the page cache needs root)\n");
    return 0;
  }
  // One run of each first: it brings the tree's metadata into the cache for all alike, and
  // shows that every tool is there and works.
  for (Tool& tool : tools) {
    const RunOutcome first = RunOnce(tool.argv, twoCores);
    if (first.status != 0) {
      std::fprintf(stderr, "%s failed (status %d)\n", tool.label.c_str(), first.status);
      return 1;
    }
  }
  // Interleaved, so that a slow moment of the machine is shared by all.
  for (int run = 0; run < runs; ++run) {
    for (Tool& tool : tools) {
      if (cold && !bench_support::DropPageCache()) {
        std::fprintf(stderr, "scan_bench: the page cache could not be dropped\n");
        return 1;
      }
      const RunOutcome outcome = RunOnce(tool.argv, twoCores);
      tool.seconds.push_back(outcome.seconds);
      tool.peakKilobytes = std::max(tool.peakKilobytes, outcome.peakKilobytes);
    }
  }

  const double reportMedian = Median(tools[0].seconds);
  std::printf("%-36s %10s %10s %12s %12s\n", "tool", "median s", "ratio", "peak RSS MiB", "peak B/file");
  for (const Tool& tool : tools) {
    const double median = Median(tool.seconds);
    std::printf("%-36s %10.3f %10.2f %12.1f %12.1f\n", tool.label.c_str(), median, median / reportMedian,
                tool.peakKilobytes / 1024.0, tool.peakKilobytes * 1024.0 / fileCount);
  }
  std::printf("(%d runs each, interleaved, after one run of each%s; ratio = median / sizorama-report's median)\n",
              runs, cold ? "; the page cache dropped before every run" : "");
  if (mode != "warm") return 0;

  // The peak of a run moves a little with what the read-ahead holds at its fullest moment: the
  // highest of several runs is taken for both trees alike.
  long smallPeakKilobytes = 0;
  for (int run = 0; run < runs; ++run) {
    smallPeakKilobytes = std::max(smallPeakKilobytes, RunOnce({report, "--json", smallTree}).peakKilobytes);
  }
  const double peakBytes = tools[0].peakKilobytes * 1024.0;
  const double smallPeakBytes = smallPeakKilobytes * 1024.0;
  const double bytesPerFile = (peakBytes - smallPeakBytes) / (fileCount - smallFileCount);
  std::printf("sizorama-report peak memory: %.1f MiB for %.0f files, %.1f MiB for %.0f files: "
              "%.1f bytes per file more, and a fixed amount of %.1f MiB\n",
              peakBytes / (1 << 20), fileCount, smallPeakBytes / (1 << 20), smallFileCount, bytesPerFile,
              (peakBytes - bytesPerFile * fileCount) / (1 << 20));
  return 0;
}
