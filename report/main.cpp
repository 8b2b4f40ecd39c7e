// sizorama-report: surveys a drive or folder as the desktop program does and prints the result
// pages as text or one JSON object.
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <new>
#include <string>

#include "report/progress_line.h"
#include "report/report_options.h"
#include "survey/survey_target.h"
#include "report/report_writers.h"
#include "report/survey_run.h"
#include "survey/size_list.h"

namespace {

constexpr int kExitComplete = 0;
constexpr int kExitOutputFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitIncomplete = 3;  // memory or descriptors ran out: figures short
constexpr int kExitInterrupted = 130;  // 128 + SIGINT, as shells report it

volatile sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// The first Ctrl+C makes the pump answer "quitting"; a second one ends the process at once.
// A run started with SIGINT ignored keeps ignoring it; one started with it blocked takes it
// from here on, a Ctrl+C already pending included.
void CatchInterrupt() {
  struct sigaction previous {};
  sigaction(SIGINT, nullptr, &previous);
  if (previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(SIG_UNBLOCK, &interrupt, nullptr);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "sizorama-report: %s\n", message.c_str());
  return kExitUsage;
}

int RunReport(int argc, char** argv) {
  const report::ParsedOptions parsed = report::ParseReportOptions(argc, argv);
  if (!parsed.error.empty()) return Fail(parsed.error + " (see --help)");
  const report::ReportOptions& options = parsed.options;
  if (options.help) {
    std::cout << report::UsageText();
    return std::cout.flush() ? kExitComplete : kExitOutputFailed;
  }
  if (options.version) {
    std::cout << "sizorama-report " SIZORAMA_VERSION "\n";
    return std::cout.flush() ? kExitComplete : kExitOutputFailed;
  }

  const survey::ResolvedTarget target = survey::ResolveTarget(options.target);
  if (target.letter == 0) return Fail(target.error);

  CatchInterrupt();
  report::ProgressLine progress(stderr);
  report::SurveyResult result;
  survey::ScanServices services;
  services.pump = [&progress, &result] {
    progress.Tick(result.drive.fileCount);
    return interrupted != 0;
  };
  services.showStatus = [&progress](std::string_view text) { progress.SetFolder(text); };
  services.warn = [&progress](std::string_view text) {
    progress.Clear();
    std::fprintf(stderr, "sizorama-report: %.*s\n", static_cast<int>(text.size()), text.data());
  };
  survey::ScanRules rules;
  rules.skipHiddenFolders = options.skipHidden;
  report::RunSurvey(target.letter, services, result, rules);
  progress.Clear();

  const report::ReportSubject subject{options.target, target.root};
  if (options.json) {
    report::WriteJsonReport(std::cout, subject, result);
  } else {
    report::WriteTextReport(std::cout, subject, result);
  }
  survey::FreeSizes();
  if (!std::cout.flush()) {
    std::fprintf(stderr, "sizorama-report: could not write the report\n");
    return kExitOutputFailed;
  }
  const survey::ScanSummary& summary = result.summary;
  if (summary.interrupted) return kExitInterrupted;
  if (!summary.complete) {
    std::fprintf(stderr,
                 "sizorama-report: the survey is incomplete: %d folders and %d files were left out for "
                 "want of memory or file descriptors\n",
                 summary.foldersLeftOut, summary.filesLeftOut);
    return kExitIncomplete;
  }
  return kExitComplete;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return RunReport(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "sizorama-report: out of memory: the survey is incomplete\n");
    return kExitIncomplete;
  }
}
