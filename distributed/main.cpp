// sizorama-report-mpi: the report tool's survey, shared out over the ranks of an MPI run
// (mpirun -n N sizorama-report-mpi [options] TARGET). Every rank walks part of the tree with the
// survey's own walk and file layer; rank 0 writes the report of the whole, as sizorama-report
// would write it.
#include <mpi.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "distributed/cpu_share.h"
#include "distributed/figure_reduction.h"
#include "distributed/launcher.h"
#include "distributed/linked_files.h"
#include "distributed/mpi_options.h"
#include "distributed/survey_reduction.h"
#include "distributed/work_sharing.h"
#include "platform/kernel/folder_read_ahead.h"
#include "platform/kernel/heap_arenas.h"
#include "report/exit_status.h"
#include "report/report_options.h"
#include "report/report_output.h"
#include "report/stop_signals.h"
#include "report/report_writers.h"
#include "report/unreadable_folders.h"
#include "survey/drive_geometry.h"
#include "survey/running_total.h"
#include "survey/size_list.h"
#include "survey/survey_target.h"

namespace {

namespace exit_status = report::exit_status;

int rank = 0;

void Say(const std::string& message) {
  std::fprintf(stderr, "sizorama-report-mpi: %s\n", message.c_str());
}

// Ends every rank of the run at once: what a rank does when another fails it.
[[noreturn]] void FailRun(const std::string& why) {
  Say("rank " + std::to_string(rank) + ": " + why + "; the run failed");
  std::fflush(stderr);
  MPI_Abort(MPI_COMM_WORLD, exit_status::kFailed);
  std::_Exit(exit_status::kFailed);
}

// Whether every rank answers true.
bool AllAgree(bool mine) {
  int local = mine ? 1 : 0, all = 0;
  if (MPI_Allreduce(&local, &all, 1, MPI_INT, MPI_MIN, MPI_COMM_WORLD) != MPI_SUCCESS) {
    FailRun("the ranks could not agree on the command line");
  }
  return all != 0;
}

int Finish(int status) {
  MPI_Finalize();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  platform::ShareHeapArenas();
  // The launcher runs mpirun, and is no rank: it never starts MPI.
  if (argc > 1 && std::string_view(argv[1]) == "--launch") return distributed::RunLaunched(argv + 2);

  // A stop signal stops the walk, and the partial survey is written, which a further one does
  // not cut short: SIGINT, or the SIGTERM that mpirun sends the ranks when it is interrupted
  // itself (its abort), or SIGUSR1, which mpirun forwards to every rank and leaves the run to
  // end with their status (what --launch sends it on Ctrl+C). Caught from the start, so that one
  // taken while the ranks start still ends the run that way.
  report::CatchStopSignals({SIGINT, SIGTERM, SIGUSR1}, report::RepeatedStop::kAsksAgain);
  int provided = 0;
  // Only the main thread calls MPI; the read-ahead's threads never do.
  MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
  MPI_Comm_set_errhandler(MPI_COMM_WORLD, MPI_ERRORS_RETURN);
  MPI_Comm_rank(MPI_COMM_WORLD, &rank);
  int ranks = 1;
  MPI_Comm_size(MPI_COMM_WORLD, &ranks);

  const distributed::MpiOptions parsed = distributed::ParseMpiOptions(argc, argv);
  const report::ReportOptions& options = parsed.report;
  if (!parsed.error.empty()) {
    if (rank == 0) Say(parsed.error + " (see --help)");
    return Finish(exit_status::kUsage);
  }
  if (options.help || options.version) {
    if (rank == 0) {
      std::cout << (options.help ? distributed::MpiUsageText() : "sizorama-report-mpi " SIZORAMA_VERSION "\n");
    }
    return Finish(std::cout.flush() ? exit_status::kComplete : exit_status::kFailed);
  }

  // Every rank resolves the target itself: the folders sent between ranks are relative to it.
  const survey::ResolvedTarget target = survey::ResolveTarget(options.target);
  if (!AllAgree(target.letter != 0)) {
    if (rank == 0) Say(target.letter != 0 ? "the target cannot be reached from every rank" : target.error);
    return Finish(exit_status::kUsage);
  }

  // Ranks on one host split its CPUs, rather than each sizing its read-ahead for all of them.
  std::size_t cpuShare = 0;
  std::string failure;
  if (!distributed::TakeHostCpuShare(MPI_COMM_WORLD, parsed.rankTimeout, cpuShare, failure)) FailRun(failure);

  report::SurveyResult result;
  survey::SetDriveLetter(result.drive, target.letter);
  survey::ReadDriveGeometry(result.drive);
  survey::sizeList.sizeCount = 0;
  survey::runningTotal = survey::DigitString{};
  survey::FromDecimalText("0", survey::runningTotal);

  // The tally needs the drive's cluster size to tell sparse files, so it starts after the geometry.
  std::optional<survey::AllocationTally> allocation =
      survey::StartAllocationTally(survey::DriveClusterSize(result.drive));
  report::UnreadableFolders unreadable(stderr, target.root);
  distributed::RankPart part;
  distributed::LinkedFiles linkedFiles;
  distributed::SharingTraffic traffic;
  {
    distributed::WorkSharing sharing(MPI_COMM_WORLD, parsed.rankTimeout);
    const std::string root = result.drive.rootPath;
    survey::ScanServices services;
    services.pump = [&sharing] {
      if (report::StopRequested()) sharing.RequestStop();
      return sharing.Pump();
    };
    services.showStatus = [](std::string_view) {};
    services.warn = [](std::string_view text) { Say("rank " + std::to_string(rank) + ": " + std::string(text)); };
    services.handOff = [&sharing, &root](std::string_view folderPath) {
      return sharing.HandOff(folderPath.substr(root.size()));
    };
    services.allocation = &*allocation;
    services.excluded = report::ExcludedNames(options);
    services.unreadable = [&unreadable](std::string_view folderPath, DWORD error) {
      unreadable.Add(folderPath, error);
    };
    services.takeLinkedFile = [&linkedFiles](std::uint64_t size, const platform::FoundEntryDetails& details) {
      linkedFiles.Take(size, details);
    };
    // One read-ahead for all of this rank's subtrees: each new one restarts it there.
    platform::FolderReadAhead readAhead;
    survey::ScanRules rules;
    rules.skipHiddenFolders = options.skipHidden;
    const bool ran = sharing.Run([&](const std::string& folder) {
      if (report::StopRequested()) sharing.RequestStop();
      const survey::ScanSummary walked = survey::ScanSubtree(result.drive, root + folder, services, rules);
      survey::AddSummary(part.summary, walked);
      return !walked.interrupted;
    });
    if (!ran) FailRun(sharing.Failure());
    if (!sharing.Complete() || report::StopRequested()) part.summary.interrupted = true;
    traffic = sharing.Traffic();
  }

  unreadable.Finish();
  if (!linkedFiles.Settle(MPI_COMM_WORLD, parsed.rankTimeout, part.summary, &*allocation, failure)) {
    FailRun(failure);
  }
  if (!distributed::ReduceSurvey(MPI_COMM_WORLD, part, parsed.rankTimeout, result, failure)) FailRun(failure);
  const std::span<const unsigned> unitShifts =
      options.unitShifts.empty() ? std::span<const unsigned>(survey::kDefaultUnitShifts)
                                 : std::span<const unsigned>(options.unitShifts);
  survey::SurveyFigures figures;
  distributed::ReduceFigures(MPI_COMM_WORLD, parsed.rankTimeout, result.drive, unitShifts, allocation,
                             [](const std::string& why) { FailRun(why); }, figures);
  result.allocation = figures.allocation;

  const survey::ScanSummary& summary = result.summary;
  int status = summary.interrupted         ? exit_status::kInterrupted
               : !summary.complete          ? exit_status::kIncomplete
               : summary.unreadableFolders ? exit_status::kUnreadable
                                            : exit_status::kComplete;
  if (rank == 0) {
    const bool written = report::WriteReportOutputs(options, target, result, figures, "sizorama-report-mpi");
    if (!written && status == exit_status::kComplete) {
      status = exit_status::kFailed;
    } else if (status == exit_status::kIncomplete) {
      Say("the survey is incomplete: " + std::to_string(summary.foldersLeftOut) + " folders and " +
          std::to_string(summary.filesLeftOut) + " files were left out for want of memory or file descriptors");
    }
  }
  if (parsed.traffic) {
    std::fprintf(stderr,
                 "rank %d: walked %llu folders, gave %llu, asked %llu times, sent %llu messages, %llu bytes; "
                 "its share of the host's CPUs %zu\n",
                 rank, static_cast<unsigned long long>(traffic.foldersWalked),
                 static_cast<unsigned long long>(traffic.foldersGiven),
                 static_cast<unsigned long long>(traffic.stealsAsked),
                 static_cast<unsigned long long>(traffic.messagesSent),
                 static_cast<unsigned long long>(traffic.bytesSent), cpuShare);
  }
  survey::FreeSizes();
  return Finish(status);
}
