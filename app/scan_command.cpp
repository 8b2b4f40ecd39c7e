#include "app/scan_command.h"

#include <chrono>
#include <span>
#include <string>
#include <string_view>

#include "app/globals.h"
#include "framework/app_instance.h"
#include "framework/pump_pending.h"
#include "survey/drive_geometry.h"
#include "survey/drive_scan.h"
#include "survey/size_list.h"
#include "survey/survey_statistics.h"
#include "views/command_ids.h"
#include "views/dialog_ids.h"
#include "views/drive_chooser.h"

namespace {

constexpr COLORREF ProgressText = 0x000000;        // black
constexpr COLORREF ProgressBackground = 0x00FF00;  // green
constexpr LPCSTR ProgressMessage = "Scanning...";
constexpr int ProgressNotModal = 0;  // the frame and its buttons stay enabled
constexpr int StatusPart = 0;
constexpr std::chrono::milliseconds StatusRefreshInterval{16};  // about one new text per frame
constexpr int TitleX = 180;
constexpr int TitleY = 2;

bool scanRunning = false;

// The status line of a survey. Folders pass by far faster than anyone can read their names, and
// each new text costs a repaint of the bar, so the line takes a new text at most once every
// StatusRefreshInterval; Flush shows the last text given, so the line always ends on it.
class ScanStatus {
 public:
  void Show(std::string_view text) {
    pending_.assign(text);
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown_ >= StatusRefreshInterval) {
      lastShown_ = now;
      Flush();
    }
  }
  void Flush() {
    if (pending_.empty()) return;
    app::statusBar.SetPartText(StatusPart, pending_.c_str());
    pending_.clear();
  }

 private:
  std::string pending_;
  std::chrono::steady_clock::time_point lastShown_;
};

ScanStatus scanStatus;

// Marks a survey as running for as long as the command lasts.
class RunningMark {
 public:
  RunningMark() { scanRunning = true; }
  ~RunningMark() { scanRunning = false; }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;
};

survey::ScanServices DesktopServices() {
  survey::ScanServices services;
  services.pump = [] { return PumpPending() != 0; };
  services.showStatus = [](std::string_view text) { scanStatus.Show(text); };
  services.warn = [](std::string_view text) {
    MessageBoxA(app::mainFrame.hwnd, std::string(text).c_str(), "Sizorama", MB_ICONWARNING);
  };
  return services;
}

void ShowResults(survey::DriveSurvey& driveSurvey) {
  HistogramChart& chart = app::chart;
  const int32_t axisTop = survey::ComputeStatistics(
      driveSurvey, survey::SizeBins(chart.bins, static_cast<size_t>(survey::kBinCount)));
  chart.hasData = 1;
  chart.axisBottom = 0;
  chart.axisTop = axisTop;
  ChartTitle[ChartTitleLetter] = driveSurvey.rootPath[0];
  chart.titleX = TitleX;
  chart.titleY = TitleY;
  chart.title = ChartTitle;
}

}  // namespace

bool ScanRunning() { return scanRunning; }

void RunScanCommand() {
  if (scanRunning) {
    return;
  }
  const RunningMark running;
  GraphWorkSpace& workSpace = app::workSpace;
  survey::DriveSurvey& driveSurvey = workSpace.driveSurvey;

  const INT_PTR choice = DialogBoxParamA(AppInstance, MAKEINTRESOURCEA(dialog_ids::ChooseDrive),
                                         workSpace.hwnd, ChooseDriveProc,
                                         reinterpret_cast<LPARAM>(&driveSurvey));
  if (choice == IDCANCEL) {
    return;
  }
  app::progressWindow.SetColors(ProgressText, ProgressBackground);
  app::progressWindow.Show(workSpace.hwnd, ProgressMessage, ProgressNotModal);

  survey::ReadDriveGeometry(driveSurvey);
  // Exit or closing the frame during the walk empties the size list and quits; the walk stops
  // at its next pump and the steps below then work on what it left, and on windows that are
  // gone, which the platform refuses without harm.
  survey::ScanDrive(driveSurvey, driveSurvey.rootPath[0], DesktopServices());
  scanStatus.Flush();
  ShowResults(driveSurvey);

  app::buttonBar.EnableCommand(command_ids::Data, 1);
  app::buttonBar.EnableCommand(command_ids::MiscInfo, 1);
  app::buttonBar.EnableCommand(command_ids::SlackSpace, 1);
  app::progressWindow.Destroy();
  InvalidateRect(workSpace.hwnd, nullptr, TRUE);
}
