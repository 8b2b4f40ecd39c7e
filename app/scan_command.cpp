#include "app/scan_command.h"

#include <chrono>
#include <span>
#include <string>
#include <string_view>

#include "app/globals.h"
#include "app/milestone_trace.h"
#include "app/scan_progress.h"
#include "framework/app_instance.h"
#include "framework/pump_pending.h"
#include "survey/drive_geometry.h"
#include "survey/drive_scan.h"
#include "survey/size_list.h"
#include "survey/slack_estimate.h"
#include "survey/survey_statistics.h"
#include "views/command_ids.h"
#include "views/dialog_ids.h"
#include "views/drive_chooser.h"
#include "views/workspace_chart.h"

namespace app {

namespace {

constexpr COLORREF kProgressText = 0x000000;        // black
constexpr COLORREF kProgressBackground = 0x00FF00;  // green
constexpr LPCSTR kProgressMessage = "Scanning...";
constexpr int kProgressNotModal = 0;  // the frame and its buttons stay enabled
constexpr int kStatusPart = 0;

bool scanRunning = false;
LastScan lastScan;
// Escape asked the running walk to stop; the survey goes on with what it has.
bool stopRequested = false;
// The pump saw the quit: the program is ending, not stopping a walk.
bool quitSeen = false;

// The status line of the running survey.
WalkStatusLine scanStatus(statusBar, kStatusPart);

// Marks a survey as running for as long as the command lasts.
class RunningMark {
 public:
  RunningMark() { scanRunning = true; }
  ~RunningMark() { scanRunning = false; }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;
};

// Escape pressed in the frame (or any of its children) or in the progress window while the walk
// runs: taken from the queue and turned into a stop.
bool TakeStopKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE) return false;
  const HWND frame = mainFrame.hwnd;
  const HWND progress = progressWindow.hwnd;
  const bool ours = message.hwnd != nullptr &&
                    (message.hwnd == frame || message.hwnd == progress ||
                     (frame != nullptr && IsChild(frame, message.hwnd)) ||
                     (progress != nullptr && IsChild(progress, message.hwnd)));
  if (!ours) return false;
  stopRequested = true;
  return true;
}

// The counts and time under "Scanning...", and with them the folder on the status line, drawn
// again at most about 30 times a second.
class ProgressDisplay {
  using Clock = ProgressPacer::Clock;

 public:
  explicit ProgressDisplay(const survey::DriveSurvey& survey) : survey_(survey), pacer_(Clock::now()) {}
  void Tick() {
    Clock::time_point now;
    if (!pacer_.Due([&now] { return now = Clock::now(); })) return;
    progressWindow.SetDetail(ProgressDetail(survey_.fileCount, folders_, pacer_.Elapsed(now)));
    scanStatus.Flush();
  }
  void CountFolders(std::int32_t folders) { folders_ = folders; }

 private:
  const survey::DriveSurvey& survey_;
  ProgressPacer pacer_;
  std::int32_t folders_ = 0;
};

survey::ScanServices DesktopServices(ProgressDisplay& progress) {
  survey::ScanServices services;
  services.pump = [&progress, pacer = PumpPacer{}]() mutable {
    if (stopRequested || quitSeen) return true;
    progress.Tick();  // its pacer counts every entry; what it draws is painted at the next look
    if (!pacer.Due()) return false;
    quitSeen = framework::PumpPending(TakeStopKey) != 0;
    return stopRequested || quitSeen;
  };
  services.countedFolders = [&progress](std::int32_t folders) { progress.CountFolders(folders); };
  services.showStatus = [](std::string_view text) { scanStatus.Keep(text); };
  services.warn = [](std::string_view text) {
    MessageBoxA(mainFrame.hwnd, std::string(text).c_str(), "Sizorama", MB_ICONWARNING);
  };
  return services;
}

void ShowResults(survey::DriveSurvey& driveSurvey) {
  const int32_t axisTop = survey::ComputeStatistics(
      driveSurvey, survey::SizeBins(chart.bins, static_cast<size_t>(survey::kBinCount)));
  views::ChartTitle[views::kChartTitleLetter] = driveSurvey.rootPath[0];
  views::ShowSurveyOnChart(chart, axisTop, views::ChartTitle);
}

// The status line of a walk that Escape stopped.
std::string StoppedText(const survey::DriveSurvey& survey, const survey::ScanSummary& summary) {
  return "  Stopped - partial survey:  Files:  " + std::to_string(survey.fileCount) +
         "  Folders:  " + std::to_string(summary.folderCount);
}

}  // namespace

bool ScanRunning() { return scanRunning; }

const LastScan& LastScanResult() { return lastScan; }

void RunScanCommand() {
  if (scanRunning) {
    return;
  }
  const RunningMark running;
  survey::DriveSurvey& driveSurvey = workSpace.driveSurvey;

  const INT_PTR choice = DialogBoxParamA(
      framework::AppInstance, MAKEINTRESOURCEA(views::dialog_ids::kChooseDrive), workSpace.hwnd,
      views::ChooseDriveProc, reinterpret_cast<LPARAM>(&driveSurvey));
  if (choice == IDCANCEL) {
    return;
  }
  TraceMilestone("scan started");
  stopRequested = false;
  quitSeen = false;
  scanStatus.Restart();
  ProgressDisplay progress(driveSurvey);
  progressWindow.SetColors(kProgressText, kProgressBackground);
  progressWindow.SetDetail(ProgressDetail(0, 0, std::chrono::seconds{0}));
  progressWindow.Show(workSpace.hwnd, kProgressMessage, kProgressNotModal);

  survey::ReadDriveGeometry(driveSurvey);
  // The tally tells sparse files by the drive's cluster size, so it starts after the geometry.
  lastScan.allocation = survey::StartAllocationTally(survey::DriveClusterSize(driveSurvey));
  survey::ScanServices services = DesktopServices(progress);
  services.allocation = &*lastScan.allocation;
  // Exit or closing the frame during the walk empties the size list and quits; the walk stops
  // at its next pump and the steps below then work on what it left, and on windows that are
  // gone, which the platform refuses without harm. Escape stops the walk the same way, and the
  // results of what it walked are shown as those of a whole survey, marked partial.
  const survey::ScanSummary summary = survey::ScanDrive(driveSurvey, driveSurvey.rootPath[0], services);
  lastScan.summary = summary;
  scanStatus.Flush();
  if (summary.interrupted && !quitSeen) {
    scanStatus.ShowNow(StoppedText(driveSurvey, summary));
  }
  ShowResults(driveSurvey);

  buttonBar.EnableCommand(views::command_ids::kData, 1);
  buttonBar.EnableCommand(views::command_ids::kMiscInfo, 1);
  buttonBar.EnableCommand(views::command_ids::kSlackSpace, 1);
  buttonBar.EnableCommand(views::command_ids::kStatistics, 1);
  progressWindow.Destroy();
  InvalidateRect(workSpace.hwnd, nullptr, TRUE);
  if (quitSeen) return;
  // The results are painted now, not at the message loop's next turn, so that the status line's
  // last text is on the screen when the trace says so.
  UpdateWindow(mainFrame.hwnd);
  TraceMilestone("status shown: " + scanStatus.Shown());
}

}  // namespace app
