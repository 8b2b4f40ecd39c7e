// Measures what pumping messages costs a long operation on the X11 display:
//   1. PeekMessageA on an empty queue against a plain loop doing nothing, per call;
//   2. the survey's scan of a file tree (ScanDrive, as the program runs it) without pumping, with
//      a PeekMessageA pump between every two entries, and pumping as the desktop's scan does.
// It starts its own Xvfb server, shows a window on it, and prints the ratios (target for the
// scan: within 5%). Without Xvfb it says so and measures nothing.
//
// With PUMP_BENCH_DESKTOP_ONLY set it measures the scans alone and prints one line: the desktop's
// way of pumping (progress window and status line kept up to date) against neither. With
// PUMP_BENCH_COLD set as well, the page cache is dropped before every scan (root only).
//
//   pump_bench [TREE_FOLDER]   (default: a seeded tree of 100000 files made in a temporary folder)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/scan_progress.h"
#include "bench/support/xvfb_server.h"
#include "bench/support/page_cache.h"
#include "framework/pump_pending.h"
#include "framework/scan_progress_window.h"
#include "framework/status_bar.h"
#include "platform/display/display.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "survey/drive_scan.h"
#include "survey/drive_survey.h"
#include "survey/size_list.h"

namespace {

constexpr long kPeekCalls = 20'000'000;
constexpr int kRuns = 5;  // the fastest of these runs counts, for each variant
constexpr long kDefaultFiles = 100'000;
constexpr int kFilesPerFolder = 50;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Surveys drive D:; answers the files found. With `pump`, pumps between entries. With
// `progress` and `status` as well, pumps as the desktop's scan does: it looks at the queue on one
// entry in app::PumpPacer::kStride, keeps that progress window's counts and time up to date, and
// shows the folder on that status line with them.
long Scan(bool pump, framework::ScanProgressWindow* progress = nullptr, app::WalkStatusLine* status = nullptr) {
  survey::DriveSurvey driveSurvey{};
  survey::SetDriveLetter(driveSurvey, 'D');
  survey::ScanServices services{
      pump ? std::function<bool()>([] { return framework::PumpPending() != 0; })
           : [] { return false; },
      [](std::string_view) {}, [](std::string_view) {}};
  app::ProgressPacer pacer(app::ProgressPacer::Clock::now());
  std::int32_t folders = 0;
  if (progress != nullptr && status != nullptr) {
    status->Restart();
    services.pump = [&, looks = app::PumpPacer{}]() mutable {
      if (pacer.Due([] { return app::ProgressPacer::Clock::now(); })) {
        progress->SetDetail(app::ProgressDetail(driveSurvey.fileCount, folders,
                                                pacer.Elapsed(app::ProgressPacer::Clock::now())));
        status->Flush();
      }
      return looks.Due() && framework::PumpPending() != 0;
    };
    services.countedFolders = [&folders](std::int32_t counted) { folders = counted; };
    services.showStatus = [status](std::string_view text) { status->Keep(text); };
  }
  survey::ScanDrive(driveSurvey, 'D', services);
  if (status != nullptr) status->Flush();
  survey::ResetSizeList();
  return driveSurvey.fileCount;
}

void MakeTree(const std::string& root, long files) {
  std::mt19937 random(20261218);
  std::filesystem::create_directories(root);
  for (long i = 0; i < files; ++i) {
    std::string folder = root + "/d" + std::to_string(i / kFilesPerFolder);
    if (i % kFilesPerFolder == 0) mkdir(folder.c_str(), 0755);
    std::string path = folder + "/f" + std::to_string(i);
    int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd >= 0) {
      if (ftruncate(fd, static_cast<off_t>(random() % 100000)) != 0) std::perror("ftruncate");
      close(fd);
    }
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  bench_support::XvfbServer server;
  if (!server.Started()) {
    std::printf("pump: skipped: Xvfb could not be started (is it installed?)\n");
    return 0;
  }
  setenv("DISPLAY", server.Display().c_str(), 1);
  auto display = platform::display::OpenX11Display();
  if (!display) {
    std::printf("pump: skipped: the X display %s cannot be opened\n", server.Display().c_str());
    return 0;
  }
  platform::display::UseDisplay(std::move(display));
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = "PumpBenchWindow";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, "PumpBenchWindow", "pump", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400,
                                300, nullptr, nullptr, nullptr, nullptr);
  if (!window) {
    std::printf("pump: skipped: no window\n");
    return 0;
  }
  framework::PumpPending();

  const bool desktopOnly = std::getenv("PUMP_BENCH_DESKTOP_ONLY") != nullptr;
  const bool cold = desktopOnly && std::getenv("PUMP_BENCH_COLD") != nullptr;
  if (cold && !bench_support::DropPageCache()) {
    std::printf("skipped (dropping the page cache needs root)\n");
    return 0;
  }

  // 1. An empty PeekMessageA against a plain loop (not when the scans alone are measured).
  double plainBest = 1e9, peekBest = 1e9;
  for (int run = 0; run < (desktopOnly ? 0 : kRuns); ++run) {
    volatile long sink = 0;
    auto start = Clock::now();
    for (long i = 0; i < kPeekCalls; ++i) sink = sink + 1;
    plainBest = std::min(plainBest, Seconds(start));
    MSG message;
    long found = 0;
    start = Clock::now();
    for (long i = 0; i < kPeekCalls; ++i) found += PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    peekBest = std::min(peekBest, Seconds(start));
    if (found) framework::PumpPending();
  }
  double plainNs = plainBest * 1e9 / kPeekCalls, peekNs = peekBest * 1e9 / kPeekCalls;
  if (std::getenv("PUMP_BENCH_PEEK_ONLY")) {
    platform::display::UseDisplay(nullptr);
    std::printf("%.1f ns\n", peekBest * 1e9 / kPeekCalls);
    return 0;
  }
  if (!desktopOnly) std::printf("pump: empty PeekMessageA on X11 %s: %.1f ns per call; plain loop %.2f ns per pass; "
              "peek costs %.1f times a plain pass\n",
              server.Display().c_str(), peekNs, plainNs, peekNs / plainNs);

  // 2. A scan with and without pumping between entries.
  std::string tree;
  bool ownTree = argc < 2;
  if (ownTree) {
    tree = (std::filesystem::temp_directory_path() / ("sizorama-pump-" + std::to_string(getpid()))).string();
    if (!desktopOnly) std::printf("pump: making a tree of %ld files in %s ...\n", kDefaultFiles, tree.c_str());
    MakeTree(tree, kDefaultFiles);
  } else {
    tree = argv[1];
  }
  platform::testing::SetDriveTable("D=" + tree);
  double plainScan = 1e9, pumpedScan = 1e9, progressScan = 1e9;
  long files = 0;
  Scan(false);  // warms the caches
  framework::ScanProgressWindow progress;
  progress.SetColors(0x000000, 0x00FF00);
  progress.Show(window, "Scanning...", 0);
  framework::StatusBar statusBar;
  statusBar.ReserveParts(1);
  statusBar.AddPart(80, 0);
  statusBar.CreateStatus(window);
  app::WalkStatusLine status(statusBar, 0);
  // Cold, every scan starts with nothing cached.
  const auto dropWhenCold = [cold] {
    if (cold) bench_support::DropPageCache();
  };
  for (int run = 0; run < kRuns; ++run) {
    dropWhenCold();
    auto start = Clock::now();
    files = Scan(false);
    plainScan = std::min(plainScan, Seconds(start));
    dropWhenCold();
    start = Clock::now();
    Scan(true);
    pumpedScan = std::min(pumpedScan, Seconds(start));
    dropWhenCold();
    start = Clock::now();
    Scan(true, &progress, &status);
    progressScan = std::min(progressScan, Seconds(start));
  }
  // One redraw of the detail line on its own: what the scan pays at each, whatever the load.
  constexpr int kRedraws = 200;
  double redrawBest = 1e9;
  for (int run = 0; run < (desktopOnly ? 0 : kRuns); ++run) {
    const auto start = Clock::now();
    for (int i = 0; i < kRedraws; ++i) {
      progress.SetDetail(app::ProgressDetail(i, run, std::chrono::seconds{i}));
      framework::PumpPending();
    }
    redrawBest = std::min(redrawBest, Seconds(start) / kRedraws);
  }
  progress.Destroy();
  DestroyWindow(statusBar.hwnd);
  if (desktopOnly) {
    std::printf("%.1f ms against %.1f ms: ratio %.3f (target at most 1.05)\n", progressScan * 1e3, plainScan * 1e3,
                progressScan / plainScan);
  } else {
    const double perSecond = 1000.0 / static_cast<double>(app::ProgressPacer::kRefreshInterval.count());
    std::printf("pump: one redraw of the progress counts: %.1f us; at %.0f a second, %.2f%% of the scan's time\n",
                redrawBest * 1e6, perSecond, redrawBest * perSecond * 100.0);
    std::printf("pump: scan of %ld files: %.1f ms without pumping, %.1f ms pumping between entries: "
                "ratio %.3f (target at most 1.05)\n",
                files, plainScan * 1e3, pumpedScan * 1e3, pumpedScan / plainScan);
    std::printf("pump: as the desktop pumps (the queue looked at on one entry in %u, the progress window's "
                "counts and time, the status line's folder): %.1f ms, ratio %.3f to no pumping (target at most "
                "1.05)\n",
                app::PumpPacer::kStride, progressScan * 1e3, progressScan / plainScan);
  }
  platform::testing::ResetDriveTable();
  DestroyWindow(window);
  // The display closes before its server stops.
  platform::display::UseDisplay(nullptr);
  if (ownTree) std::filesystem::remove_all(tree);
  return 0;
}
