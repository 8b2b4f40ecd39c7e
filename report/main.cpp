// sizorama-report: surveys a drive or folder as the desktop program does and prints the result
// pages and the size distribution as text, one JSON object or a CSV table; can draw the chart.
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <new>
#include <span>
#include <string>

#include "platform/kernel/heap_arenas.h"
#include "report/exit_status.h"
#include "report/merge_command.h"
#include "report/progress_line.h"
#include "report/report_output.h"
#include "report/report_options.h"
#include "report/stop_signals.h"
#include "survey/survey_target.h"
#include "report/report_writers.h"
#include "report/survey_run.h"
#include "report/unreadable_folders.h"
#include "survey/size_list.h"
#include "survey/survey_figures.h"

namespace {

namespace exit_status = report::exit_status;

int Fail(const std::string& message) {
  std::fprintf(stderr, "sizorama-report: %s\n", message.c_str());
  return exit_status::kUsage;
}

int RunReport(int argc, char** argv) {
  const report::ParsedOptions parsed = report::ParseReportOptions(argc, argv);
  if (!parsed.error.empty()) return Fail(parsed.error + " (see --help)");
  const report::ReportOptions& options = parsed.options;
  if (options.help) {
    std::cout << report::UsageText();
    return std::cout.flush() ? exit_status::kComplete : exit_status::kFailed;
  }
  if (options.version) {
    std::cout << "sizorama-report " SIZORAMA_VERSION "\n";
    return std::cout.flush() ? exit_status::kComplete : exit_status::kFailed;
  }

  const survey::ResolvedTarget target = survey::ResolveTarget(options.target);
  if (target.letter == 0) return Fail(target.error);

  // The first Ctrl+C makes the pump answer "quitting"; a second one ends the process at once.
  report::CatchStopSignals({SIGINT}, report::RepeatedStop::kEndsProcess);
  report::ProgressLine progress(stderr);
  report::UnreadableFolders unreadable(stderr, target.root);
  report::SurveyResult result;
  survey::ScanServices services;
  services.pump = [&progress, &result] {
    progress.Tick(result.drive.fileCount);
    return report::StopRequested();
  };
  services.showStatus = [&progress](std::string_view text) { progress.SetFolder(text); };
  services.warn = [&progress](std::string_view text) {
    progress.Clear();
    std::fprintf(stderr, "sizorama-report: %.*s\n", static_cast<int>(text.size()), text.data());
  };
  services.unreadable = [&progress, &unreadable](std::string_view folderPath, DWORD error) {
    progress.Clear();
    unreadable.Add(folderPath, error);
  };
  services.excluded = report::ExcludedNames(options);
  survey::ScanRules rules;
  rules.skipHiddenFolders = options.skipHidden;
  report::RunSurvey(target.letter, services, result, rules);
  progress.Clear();
  unreadable.Finish();

  const std::span<const unsigned> unitShifts =
      options.unitShifts.empty() ? std::span<const unsigned>(survey::kDefaultUnitShifts)
                                 : std::span<const unsigned>(options.unitShifts);
  const survey::SurveyFigures figures =
      survey::ComputeFigures(result.drive, survey::sizeList, unitShifts, result.allocation);

  const bool written = report::WriteReportOutputs(options, target, result, figures, "sizorama-report");
  survey::FreeSizes();
  const survey::ScanSummary& summary = result.summary;
  if (summary.interrupted) return exit_status::kInterrupted;
  if (!summary.complete) {
    std::fprintf(stderr,
                 "sizorama-report: the survey is incomplete: for want of memory or file descriptors, "
                 "%d folders were not read and at least %d files not recorded\n",
                 summary.foldersLeftOut, summary.filesLeftOut);
    return exit_status::kIncomplete;
  }
  if (!written) return exit_status::kFailed;
  return summary.unreadableFolders > 0 ? exit_status::kUnreadable : exit_status::kComplete;
}

}  // namespace

int main(int argc, char** argv) {
  platform::ShareHeapArenas();
  try {
    if (argc > 1 && std::string_view(argv[1]) == "merge") return report::RunMerge(argc - 1, argv + 1);
    return RunReport(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "sizorama-report: out of memory: the survey is incomplete\n");
    return exit_status::kIncomplete;
  }
}
