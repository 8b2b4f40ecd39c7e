// What the report's figures beyond the pages cost: a survey of the benchmark tree with and
// without them (the allocation tally during the walk, then every figure), measured in the same
// run, and the time of the percentiles and of the chart picture on a million sizes.
//
//   figures_bench TREE
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "report/chart_picture.h"
#include "survey/drive_geometry.h"
#include "survey/drive_scan.h"
#include "survey/size_list.h"
#include "survey/size_percentiles.h"
#include "survey/slack_estimate.h"
#include "survey/survey_figures.h"
#include "survey/survey_statistics.h"
#include "survey/survey_target.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 9;
constexpr int kMillion = 1000000;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of the whole process (every thread), in seconds: on a busy machine it tells
// the work done more steadily than the wall clock does.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Timing {
  double wall = 1e9;
  double processor = 1e9;
};

survey::ScanServices QuietServices() {
  survey::ScanServices services;
  services.pump = [] { return false; };
  services.showStatus = [](std::string_view) {};
  services.warn = [](std::string_view) {};
  return services;
}

// One survey as the report tool makes it: with the additions, or with the pages' figures only.
// Keeps the least wall and processor time in `timing`.
void Survey(char letter, bool withAdditions, std::array<std::int32_t, survey::kBinCount>& bins, Timing& timing) {
  const auto start = Clock::now();
  const double processorStart = ProcessorSeconds();
  survey::DriveSurvey drive;
  survey::SetDriveLetter(drive, letter);
  survey::ReadDriveGeometry(drive);
  survey::ScanServices services = QuietServices();
  survey::AllocationTally tally = survey::StartAllocationTally(survey::DriveClusterSize(drive));
  if (withAdditions) services.allocation = &tally;
  survey::ScanDrive(drive, letter, services);
  survey::ComputeStatistics(drive, survey::SizeBins(bins));
  survey::EstimateSlack(drive, survey::sizeList);
  if (withAdditions) {
    const survey::SurveyFigures figures =
        survey::ComputeFigures(drive, survey::sizeList, survey::kDefaultUnitShifts, tally);
    if (figures.shares.fileCount != static_cast<std::uint64_t>(drive.fileCount)) std::abort();
  }
  timing.wall = std::min(timing.wall, Seconds(start));
  timing.processor = std::min(timing.processor, ProcessorSeconds() - processorStart);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s TREE\n", argv[0]);
    return 2;
  }
  const survey::ResolvedTarget target = survey::ResolveTarget(argv[1]);
  if (target.letter == 0) {
    std::fprintf(stderr, "figures: %s\n", target.error.c_str());
    return 1;
  }

  // 1. The survey with and without the additions, alternating, best of kRuns each.
  std::array<std::int32_t, survey::kBinCount> bins{};
  Timing warm;
  Survey(target.letter, true, bins, warm);  // warms the caches
  Timing plainTiming, addedTiming;
  // In the order ABBA, so that neither kind always runs on the caches the other left.
  for (int run = 0; run < kRuns; ++run) {
    const bool plainFirst = run % 2 == 0;
    if (plainFirst) Survey(target.letter, false, bins, plainTiming);
    Survey(target.letter, true, bins, addedTiming);
    if (!plainFirst) Survey(target.letter, false, bins, plainTiming);
  }
  const double plain = plainTiming.wall;
  std::printf("figures: survey of %d files: %.1f ms with the pages' figures, %.1f ms with every "
              "figure and the allocation tally: ratio %.3f (target at most 1.05); processor time "
              "%.1f ms and %.1f ms: ratio %.3f\n",
              survey::sizeList.sizeCount, plain * 1e3, addedTiming.wall * 1e3, addedTiming.wall / plain,
              plainTiming.processor * 1e3, addedTiming.processor * 1e3,
              addedTiming.processor / plainTiming.processor);

  // The figures alone, from the size list the last survey left.
  survey::DriveSurvey drive;
  survey::SetDriveLetter(drive, target.letter);
  survey::ReadDriveGeometry(drive);
  double figuresAlone = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    survey::ComputeFigures(drive, survey::sizeList, survey::kDefaultUnitShifts, std::nullopt);
    figuresAlone = std::min(figuresAlone, Seconds(start));
  }
  // The tally's share of the walk: the same calls for as many files, with sizes of the list.
  double tallyAlone = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    survey::AllocationTally tally = survey::StartAllocationTally(survey::DriveClusterSize(drive));
    const auto start = Clock::now();
    for (std::int32_t i = 0; i < survey::sizeList.sizeCount; ++i) {
      const std::uint64_t size = survey::sizeList.sizes[i];
      survey::TallyFile(tally, size, (size + 4095) / 4096 * 8);
    }
    tallyAlone = std::min(tallyAlone, Seconds(start));
    if (tally.files != static_cast<std::uint64_t>(survey::sizeList.sizeCount)) std::abort();
  }
  std::printf("figures: every figure from the size list alone: %.1f ms, the allocation tally of as many "
              "files: %.1f ms; together %.1f%% of the plain survey\n",
              figuresAlone * 1e3, tallyAlone * 1e3, (figuresAlone + tallyAlone) / plain * 100);

  // 2. Percentiles of a million sizes spread over every scale, and of the tree's own sizes.
  double treePercentiles = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    survey::ComputePercentiles(survey::sizeList);
    treePercentiles = std::min(treePercentiles, Seconds(start));
  }
  const std::int32_t treeFiles = survey::sizeList.sizeCount;
  survey::sizeList.sizeCount = 0;
  std::mt19937_64 random(20261218);
  for (int i = 0; i < kMillion; ++i) {
    if (!survey::AppendSize(random() >> (random() % 64))) return 1;
  }
  double spreadPercentiles = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    survey::ComputePercentiles(survey::sizeList);
    spreadPercentiles = std::min(spreadPercentiles, Seconds(start));
  }
  std::printf("figures: percentiles of %d sizes of the tree: %.1f ms; of a million sizes of every "
              "scale: %.1f ms (target under 100 ms)\n",
              treeFiles, treePercentiles * 1e3, spreadPercentiles * 1e3);

  // 3. The chart picture, drawn and written as --png does it.
  const std::string png =
      (std::filesystem::temp_directory_path() / ("sizorama-figures-" + std::to_string(getpid()) + ".png")).string();
  double picture = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    std::string error;
    const report::ChartPictureContent content{bins, survey::RoundAxisTop(*std::max_element(bins.begin(), bins.begin() + survey::kAxisBinCount)), 512,
                                              report::ChartPictureTitle(argv[1], target.letter, false)};
    if (!report::WriteChartPicture(png, content, error)) {
      std::fprintf(stderr, "figures: %s\n", error.c_str());
      return 1;
    }
    picture = std::min(picture, Seconds(start));
  }
  std::filesystem::remove(png);
  std::printf("figures: chart picture of the tree's survey, drawn and written: %.1f ms (target under 100 ms)\n",
              picture * 1e3);
  survey::FreeSizes();
  return 0;
}
