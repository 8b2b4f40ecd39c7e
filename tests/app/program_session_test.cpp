// The desktop program in the headless display: start-up, the commands, the scan command and
// the ways a run ends, each run in a fresh process.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/globals.h"
#include "app/milestone_trace.h"
#include "app/scan_command.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "survey/size_list.h"
#include "tests/app/program_run.h"
#include "views/command_ids.h"
#include "views/drive_chooser.h"
#include "views/graph_range_dialog.h"
#include "views/power_chart.h"
#include "views/statistics_dialog.h"
#include "views/histogram_chart.h"

namespace app_test {
namespace {

using platform::testing::kAlt;
using platform::testing::PressKey;

constexpr COLORREF kRed = 0x0000FF;

// File sizes of a small survey: bins 0 (three files, one empty), 1 (two) and 10 (one), and one
// file over 1 MB.
const std::vector<unsigned long long> kSmallSurvey = {0, 100, 2047, 2048, 4095, 20480, 2000000};

// A tree whose walk lasts long enough for the walk's pump to read input queued before it began
// (the pump reads the display only every few milliseconds).
std::vector<unsigned long long> LongSurvey() { return std::vector<unsigned long long>(20000, 1); }
constexpr int32_t kLongSurveyFiles = 20000;

HWND Frame() { return app::mainFrame.hwnd; }
HWND Button(int index) { return app::buttonBar.buttons[index].hwnd; }

// The frame is the active window: no dialog or box is open.
void ExpectNothingOpen() { EXPECT_EQ(ActiveWindow(), Frame()) << WindowText(ActiveWindow()); }

void ExpectResultCommands(int enabled) {
  for (int command : {views::command_ids::kData, views::command_ids::kMiscInfo,
                      views::command_ids::kSlackSpace, views::command_ids::kStatistics}) {
    EXPECT_EQ(app::buttonBar.IsCommandEnabled(command) != 0, enabled != 0) << command;
  }
}

// In the open drive chooser at its first opening, with no C: listed: the first drive is
// preselected; presses "Scan drive".
void ChooseTheOnlyDrive() {
  HWND chooser = ActiveWindow();
  ASSERT_EQ(WindowText(chooser), "Choose drive");
  EXPECT_EQ(SendDlgItemMessageA(chooser, 1005, CB_GETCURSEL, 0, 0), 0);
  PressKey(VK_RETURN);
}

void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(ProgramSession, StartsWithTheEmptyChartAndResultCommandsDisabled) {
  const Session session{
      nullptr,
      {[] {
         EXPECT_TRUE(IsWindowVisible(Frame()));
         EXPECT_EQ(WindowText(Frame()), "Sizorama");
         // The workspace holds the whole chart: the widest last label ("1024k" centred on
         // x 574) and the x caption's line.
         RECT client{};
         GetClientRect(app::workSpace.hwnd, &client);
         EXPECT_GE(client.right, 574 + 5 * app::chart.charWidth / 2);
         EXPECT_GE(client.bottom, 368 + app::chart.lineHeight);
         EXPECT_EQ(app::buttonBar.count, 8);
         ExpectResultCommands(0);
         EXPECT_EQ(app::chart.hasData, 0);
         EXPECT_EQ(app::chart.binsShown, 256);
         EXPECT_STREQ(app::workSpace.driveSurvey.rootPath, "C:\\");
         // The x axis is painted; no bar is.
         EXPECT_EQ(platform::testing::PixelAt(app::workSpace.hwnd, 61, 345), 0x000000u);
         EXPECT_NE(platform::testing::PixelAt(app::workSpace.hwnd, 62, 344), kRed);
         PressKey('D', kAlt);  // the result commands wait for the first scan
       },
       [] {
         ExpectNothingOpen();
         PressKey('M', kAlt);
       },
       [] {
         ExpectNothingOpen();
         PressKey('L', kAlt);
       },
       [] {
         ExpectNothingOpen();
         PressKey('X', kAlt);
       }},
      [](int exitCode) {
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(app::chart.bins, nullptr) << "the chart's bins are released at exit";
      }};
  EXPECT_PROGRAM_RUN(session);
}

TEST(ProgramSession, ScanFillsTheChartAndEnablesTheResultCommands) {
  const Session session{
      [] { MapOnlyDrive(MakeTree(kSmallSurvey)); },
      {[] { PressKey('S', kAlt); },
       ChooseTheOnlyDrive,
       [] {
         ExpectNothingOpen();
         EXPECT_FALSE(app::ScanRunning());
         const views::HistogramChart& chart = app::chart;
         EXPECT_EQ(chart.hasData, 1);
         EXPECT_STREQ(chart.title, "AMOUNT OF FILES BY SIZE - Drive D:");
         EXPECT_EQ(chart.titleX, 180);
         EXPECT_EQ(chart.titleY, 2);
         EXPECT_EQ(chart.axisTop, 10);
         EXPECT_EQ(chart.bins[0], 3);
         EXPECT_EQ(chart.bins[1], 2);
         EXPECT_EQ(chart.bins[10], 1);
         EXPECT_EQ(app::workSpace.driveSurvey.fileCount, 7);
         EXPECT_EQ(app::workSpace.driveSurvey.filesOver1Meg, 1);
         EXPECT_EQ(app::workSpace.driveSurvey.zeroByteFiles, 1);
         ExpectResultCommands(1);
         // Bin 0 (3 of 10) rises 96 rows over columns 0 and 1; the empty bin 2 keeps its
         // baseline pixel.
         HWND workspace = app::workSpace.hwnd;
         EXPECT_EQ(platform::testing::PixelAt(workspace, 62, 344 - 96), kRed);
         EXPECT_NE(platform::testing::PixelAt(workspace, 62, 344 - 97), kRed);
         EXPECT_EQ(platform::testing::PixelAt(workspace, 63, 344 - 96), kRed);
         EXPECT_EQ(platform::testing::PixelAt(workspace, 66, 344), kRed);
         EXPECT_NE(platform::testing::PixelAt(workspace, 66, 343), kRed);
         PressKey('X', kAlt);
       }},
      [](int exitCode) {
        EXPECT_EQ(exitCode, 0);
        EXPECT_NE(ReadFile(SettingsFile()).find("\ndrive=D:\n"), std::string::npos)
            << "the drive scanned is remembered";
      }};
  EXPECT_PROGRAM_RUN(session);
}

TEST(ProgramSession, CancelInTheChooserChangesNothing) {
  const Session session{
      [] { MapOnlyDrive(MakeTree(kSmallSurvey)); },
      {[] { PressKey('S', kAlt); },
       [] {
         EXPECT_EQ(WindowText(ActiveWindow()), "Choose drive");
         PressKey(VK_ESCAPE);
       },
       [] {
         ExpectNothingOpen();
         EXPECT_EQ(app::chart.hasData, 0);
         EXPECT_EQ(app::chart.title, nullptr);
         EXPECT_STREQ(app::workSpace.driveSurvey.rootPath, "C:\\");
         EXPECT_EQ(app::progressWindow.hwnd, nullptr);
         ExpectResultCommands(0);
         PressKey('X', kAlt);
       }},
      [](int exitCode) { EXPECT_EQ(exitCode, 0); }};
  EXPECT_PROGRAM_RUN(session);
}

// `sizorama TARGET`: the chooser opens with the target chosen, and "Scan drive" surveys it.
TEST(ProgramSession, TheCommandLinesTargetIsChosenWhenTheChooserFirstOpens) {
  struct Case {
    bool folder;  // a folder given by its path, else drive D: given as "d:"
    const char* shown;
  };
  for (const Case& c : {Case{true, nullptr}, Case{false, "D:"}}) {
    static std::string surveyed;
    static Case current;
    current = c;
    const Session session{
        [] {
          const std::string empty = MakeTree({});
          surveyed = MakeTree(kSmallSurvey);
          platform::testing::SetDriveTable("C=" + empty + ",fixed;D=" + (current.folder ? empty : surveyed) +
                                           ",fixed");
          ASSERT_EQ(app::ChooseAtStart(current.folder ? surveyed : "d:"), "");
        },
        {[] { PressKey('S', kAlt); },
         [] {
           HWND chooser = ActiveWindow();
           ASSERT_EQ(WindowText(chooser), "Choose drive");
           EXPECT_EQ(WindowText(GetDlgItem(chooser, 1005)), current.folder ? surveyed : current.shown);
           PressKey(VK_RETURN);
         },
         [] {
           ExpectNothingOpen();
           EXPECT_EQ(app::workSpace.driveSurvey.fileCount, 7);
           EXPECT_STREQ(app::chart.title, current.folder ? "AMOUNT OF FILES BY SIZE - Drive E:"
                                                         : "AMOUNT OF FILES BY SIZE - Drive D:");
           PressKey('X', kAlt);
         }},
        [](int exitCode) { EXPECT_EQ(exitCode, 0); }};
    EXPECT_PROGRAM_RUN(session) << (c.folder ? "folder" : "drive letter");
  }
}

TEST(ProgramSession, StartDuringAScanIsRefused) {
  const Session session{
      [] { MapOnlyDrive(MakeTree(LongSurvey())); },
      {[] { PressKey('S', kAlt); },
       [] {
         // The click on Start waits in the input queue behind "Scan drive": the scan's first
         // pump delivers it. Were it accepted, a second chooser would now wait for input.
         ChooseTheOnlyDrive();
         ClickWindow(Button(0));
       },
       [] {
         ExpectNothingOpen();
         EXPECT_EQ(app::chart.hasData, 1);
         EXPECT_EQ(app::workSpace.driveSurvey.fileCount, kLongSurveyFiles);
         EXPECT_EQ(app::chart.bins[0], kLongSurveyFiles) << "the records mix two walks";
         PressKey('X', kAlt);
       }},
      [](int exitCode) { EXPECT_EQ(exitCode, 0); }};
  EXPECT_PROGRAM_RUN(session);
}

TEST(ProgramSession, ExitDuringAScanEndsTheRunCleanly) {
  const Session session{
      [] { MapOnlyDrive(MakeTree(LongSurvey())); },
      {[] { PressKey('S', kAlt); },
       [] {
         ChooseTheOnlyDrive();
         ClickWindow(Button(6));  // Exit, delivered by the scan's first pump
       }},
      [](int exitCode) {
        EXPECT_EQ(exitCode, 0);
        EXPECT_LT(app::workSpace.driveSurvey.fileCount, kLongSurveyFiles) << "the walk was not cut short";
        EXPECT_EQ(survey::sizeList.sizes, nullptr) << "the size list is released with the workspace";
        EXPECT_FALSE(IsWindow(app::workSpace.hwnd));
      }};
  EXPECT_PROGRAM_RUN(session);
}

TEST(ProgramSession, ClosingTheWindowDuringAScanEndsTheRunCleanly) {
  const Session session{
      [] { MapOnlyDrive(MakeTree(LongSurvey())); },
      {[] { PressKey('S', kAlt); },
       [] {
         ChooseTheOnlyDrive();
         PostMessageA(Frame(), WM_SYSCOMMAND, SC_CLOSE, 0);  // what the close box sends
       }},
      [](int exitCode) {
        EXPECT_EQ(exitCode, 0);
        EXPECT_LT(app::workSpace.driveSurvey.fileCount, kLongSurveyFiles) << "the walk was not cut short";
        EXPECT_FALSE(IsWindow(app::workSpace.hwnd));
      }};
  EXPECT_PROGRAM_RUN(session);
}

std::string StatusText() {
  char text[256] = {};
  SendMessageA(app::statusBar.hwnd, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
  return text;
}

TEST(ProgramSession, EscapeDuringAScanStopsTheWalkAndAStartLaterScansAfresh) {
  const Session session{
      [] { MapOnlyDrive(MakeTree(LongSurvey())); },
      {[] { PressKey('S', kAlt); },
       [] {
         ChooseTheOnlyDrive();
         PressKey(VK_ESCAPE);  // delivered by the scan's first pumps
       },
       [] {
         // The program goes on with what the walk had: shown as after a scan, marked partial.
         ExpectNothingOpen();
         EXPECT_FALSE(app::ScanRunning());
         EXPECT_EQ(app::progressWindow.hwnd, nullptr);
         const int32_t recorded = app::workSpace.driveSurvey.fileCount;
         EXPECT_LT(recorded, kLongSurveyFiles) << "the walk was not stopped";
         EXPECT_EQ(survey::sizeList.sizeCount, recorded);
         EXPECT_EQ(app::chart.hasData, 1);
         EXPECT_EQ(app::chart.bins[0], recorded);
         EXPECT_STREQ(app::chart.title, "AMOUNT OF FILES BY SIZE - Drive D:");
         ExpectResultCommands(1);
         EXPECT_EQ(StatusText().rfind("  Stopped - partial survey:", 0), 0u) << StatusText();
         PressKey('S', kAlt);
       },
       ChooseTheOnlyDrive,
       [] {
         ExpectNothingOpen();
         EXPECT_EQ(app::workSpace.driveSurvey.fileCount, kLongSurveyFiles);
         EXPECT_EQ(app::chart.bins[0], kLongSurveyFiles);
         EXPECT_EQ(StatusText().find("Stopped"), std::string::npos) << StatusText();
         PressKey(VK_ESCAPE);  // no walk runs: nothing happens
       },
       [] {
         ExpectNothingOpen();
         EXPECT_EQ(app::workSpace.driveSurvey.fileCount, kLongSurveyFiles);
         PressKey('X', kAlt);
       }},
      [](int exitCode) { EXPECT_EQ(exitCode, 0); }};
  EXPECT_PROGRAM_RUN(session);
}

// With SIZORAMA_TRACE naming a file, each survey writes when it starts and, once its results
// are painted, the text its status line ends on; a survey cut short by the program's end
// writes no status line.
TEST(ProgramSession, TheTraceTellsEachSurveyAndTheTextItsStatusLineEndsOn) {
  static std::string tracePath;
  static std::vector<std::string> shown;
  const Session session{
      [] {
        MapOnlyDrive(MakeTree(LongSurvey()));
        tracePath = MakeTree({}) + "/trace";
        setenv(app::kTraceVariable, tracePath.c_str(), 1);
      },
      {[] { PressKey('S', kAlt); },
       [] {
         ChooseTheOnlyDrive();
         PressKey(VK_ESCAPE);
       },
       [] {
         shown.push_back(StatusText());
         PressKey('S', kAlt);
       },
       ChooseTheOnlyDrive,
       [] {
         shown.push_back(StatusText());
         PressKey('S', kAlt);
       },
       [] {
         ChooseTheOnlyDrive();
         ClickWindow(Button(6));  // Exit, delivered by the scan's first pump
       }},
      [](int exitCode) {
        EXPECT_EQ(exitCode, 0);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].rfind("  Stopped - partial survey:", 0), 0u) << shown[0];
        EXPECT_EQ(shown[1].rfind("  Total files:  " + std::to_string(kLongSurveyFiles) + "  ", 0), 0u) << shown[1];
        EXPECT_EQ(ReadFile(tracePath), "scan started\nstatus shown: " + shown[0] + "\nscan started\nstatus shown: " +
                                           shown[1] + "\nscan started\n");
      }};
  EXPECT_PROGRAM_RUN(session);
}

// The graph range chosen in one run is the one the next run starts with; what it does not know
// (the other keys) it keeps as they were.
TEST(ProgramSession, StartsWithTheRememberedRangeAndWritesTheLastOneAtExit) {
  const Session session{
      [] { WriteFile(SettingsFile(), "drive=/no/such/folder\nrange=1024\nsave-folder=/tmp/saved\n"); },
      {[] {
         EXPECT_EQ(app::chart.binsShown, 512) << "the remembered 1024 KB range";
         EXPECT_EQ(views::RangeChoice, 0);
         EXPECT_EQ(views::DriveTyped, "/no/such/folder")
             << "the chooser opens on the remembered folder";
         PressKey('G', kAlt);
       },
       [] {
         HWND dialog = ActiveWindow();
         ASSERT_EQ(WindowText(dialog), "Graph range");
         SendMessageA(GetDlgItem(dialog, 1003), BM_CLICK, 0, 0);  // "256k"
         PressKey(VK_RETURN);
       },
       [] {
         EXPECT_EQ(app::chart.binsShown, 128);
         PressKey('X', kAlt);
       }},
      [](int exitCode) {
        EXPECT_EQ(exitCode, 0);
        const std::string written = ReadFile(SettingsFile());
        EXPECT_NE(written.find("\nrange=256\n"), std::string::npos) << written;
        EXPECT_NE(written.find("\ndrive=/no/such/folder\n"), std::string::npos) << written;
        EXPECT_NE(written.find("\nsave-folder=/tmp/saved\n"), std::string::npos) << written;
      }};
  EXPECT_PROGRAM_RUN(session);
}

TEST(ProgramSession, AGarbledSettingsFileStartsWithTheDefaults) {
  const Session session{
      [] { WriteFile(SettingsFile(), "range=1024\nthis line is garbage\n"); },
      {[] {
         EXPECT_TRUE(IsWindowVisible(Frame()));
         EXPECT_EQ(app::chart.binsShown, 256) << "the default 512 KB range";
         PressKey('X', kAlt);
       }},
      [](int exitCode) {
        EXPECT_EQ(exitCode, 0);
        EXPECT_NE(ReadFile(SettingsFile()).find("\nrange=512\n"), std::string::npos)
            << "the defaults are written back in place of the garbled file";
      }};
  // The start says why the file was not used.
  EXPECT_EXIT(::app_test::RunInThisProcess(session), ::testing::ExitedWithCode(0),
              "settings not used .*line 2: not key=value");
}

int CountColour(const platform::testing::Snapshot& shot, const RECT& area, COLORREF colour) {
  int count = 0;
  for (int y = std::max<int>(0, area.top); y < std::min<int>(shot.height, area.bottom); ++y) {
    for (int x = std::max<int>(0, area.left); x < std::min<int>(shot.width, area.right); ++x) {
      count += shot.At(x, y) == colour;
    }
  }
  return count;
}

// Statistics after a scan: Alt+T opens it; its figures and the chart of the size classes are
// drawn, Ctrl+C copies the Distribution section as the report tool writes it, Save... writes
// the survey, asking before it replaces a file.
TEST(ProgramSession, StatisticsShowsTheFiguresCopiesThemAndSavesTheSurvey) {
  static std::string saveFolder;
  const Session session{
      [] {
        MapOnlyDrive(MakeTree(kSmallSurvey));
        saveFolder = MakeTree({});
        std::filesystem::create_directory(saveFolder + "/taken.txt");
      },
      {[] { PressKey('S', kAlt); },
       ChooseTheOnlyDrive,
       [] { PressKey('T', kAlt); },
       [] {
         HWND dialog = ActiveWindow();
         ASSERT_EQ(WindowText(dialog), "Statistics");
         const platform::testing::Snapshot shot = platform::testing::CaptureWindow(dialog);
         platform::testing::WritePng(dialog, ::testing::TempDir() + "sizorama-statistics.png");
         const RECT chart = views::StatisticsChartArea(dialog);
         EXPECT_GT(CountColour(shot, chart, views::kPowerChartFiles), 0) << "no file bars";
         EXPECT_GT(CountColour(shot, chart, views::kPowerChartBytes), 0) << "no byte bars";
         EXPECT_GT(CountColour(shot, RECT{0, 0, shot.width, chart.top}, 0x000000), 500) << "no figures";
         PressKey('C', platform::testing::kControl);
       },
       [] {
         const std::string copied = platform::testing::ClipboardText();
         EXPECT_EQ(copied.rfind("Distribution\nFiles: 7  Bytes: 2028770", 0), 0u) << copied;
         EXPECT_NE(copied.find("p50"), std::string::npos);
         PressKey('S', kAlt);  // Save...
       },
       [] {
         HWND save = ActiveWindow();
         ASSERT_EQ(WindowText(save), "Save survey");
         SetDlgItemTextA(save, 1008, saveFolder.c_str());
         SetDlgItemTextA(save, 1009, "survey.json");
         PressKey(VK_RETURN);
       },
       [] {
         // Written, and back in the Statistics dialog; the chart's picture next.
         EXPECT_EQ(WindowText(ActiveWindow()), "Statistics");
         EXPECT_NE(ReadFile(saveFolder + "/survey.json").find("\"fileCount\": 7"), std::string::npos);
         PressKey('S', kAlt);
       },
       [] {
         HWND save = ActiveWindow();
         ASSERT_EQ(WindowText(save), "Save survey");
         SetDlgItemTextA(save, 1009, "chart.PNG");
         PressKey(VK_RETURN);
       },
       [] {
         // The workspace's own pixels: a PNG of its client size. A second save of the same
         // name asks first.
         EXPECT_EQ(WindowText(ActiveWindow()), "Statistics");
         const std::string png = ReadFile(saveFolder + "/chart.PNG");
         ASSERT_GT(png.size(), 24u);
         EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
         RECT client{};
         GetClientRect(app::workSpace.hwnd, &client);
         const auto big = [&png](size_t at) {
           return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
                  (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
         };
         EXPECT_EQ(big(16), static_cast<unsigned>(client.right));
         EXPECT_EQ(big(20), static_cast<unsigned>(client.bottom));
         PressKey('S', kAlt);
       },
       [] {
         HWND save = ActiveWindow();
         ASSERT_EQ(WindowText(save), "Save survey");
         char folder[512] = {};
         GetDlgItemTextA(save, 1008, folder, sizeof folder);
         EXPECT_EQ(std::string(folder), saveFolder) << "the last folder is offered again";
         SetDlgItemTextA(save, 1009, "survey.json");
         PressKey(VK_RETURN);
       },
       [] {
         EXPECT_EQ(WindowText(ActiveWindow()), "Sizorama") << "no question before replacing";
         PressKey('N');  // No: back to the save dialog
       },
       [] {
         // A write that fails (a folder stands where the file would go) says so.
         HWND save = ActiveWindow();
         ASSERT_EQ(WindowText(save), "Save survey");
         SetDlgItemTextA(save, 1009, "taken.txt");
         PressKey(VK_RETURN);
       },
       [] {
         EXPECT_EQ(WindowText(ActiveWindow()), "Sizorama") << "no question before replacing";
         PressKey('Y');
       },
       [] {
         HWND box = ActiveWindow();
         EXPECT_EQ(WindowText(box), "Sizorama") << "the failed write is not said";
         PressKey(VK_RETURN);
       },
       [] {
         HWND save = ActiveWindow();
         ASSERT_EQ(WindowText(save), "Save survey");
         SetDlgItemTextA(save, 1008, (saveFolder + "/no-such-folder").c_str());
         SetDlgItemTextA(save, 1009, "survey.txt");
         PressKey(VK_RETURN);
       },
       [] {
         EXPECT_EQ(WindowText(ActiveWindow()), "Sizorama") << "a bad folder is not said";
         PressKey(VK_RETURN);
       },
       [] {
         ASSERT_EQ(WindowText(ActiveWindow()), "Save survey");
         PressKey(VK_ESCAPE);
       },
       [] {
         EXPECT_EQ(WindowText(ActiveWindow()), "Statistics");
         PressKey(VK_ESCAPE);
       },
       [] {
         ExpectNothingOpen();
         std::error_code ignored;
         int entries = 0;
         for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(saveFolder, ignored)) ++entries;
         EXPECT_EQ(entries, 3) << "a half or temporary file was left";
         EXPECT_TRUE(std::filesystem::is_directory(saveFolder + "/taken.txt"));
         PressKey('X', kAlt);
       }},
      [](int exitCode) {
        EXPECT_EQ(exitCode, 0);
        EXPECT_NE(ReadFile(SettingsFile()).find("save-folder=" + saveFolder + "\n"), std::string::npos);
      }};
  EXPECT_PROGRAM_RUN(session);
}

// Two scans: a small one that enables the result commands, then a long one whose walk meets a
// command queued before it began.
Session SecondScanMeets(HWND (*button)(), std::vector<Step> whileWalking) {
  // Static: the steps outlive this function, and each run has a process of its own.
  static std::string firstTree;
  static std::string secondTree;
  Session session;
  session.prepare = [] {
    firstTree = MakeTree(kSmallSurvey);
    secondTree = MakeTree(LongSurvey());
    platform::testing::SetDriveTable("D=" + firstTree + ",fixed;E=" + secondTree + ",fixed");
  };
  session.steps = {[] { PressKey('S', kAlt); },
                   ChooseTheOnlyDrive,  // the first item, D:
                   [] { PressKey('S', kAlt); },
                   [button] {
                     // The chooser preselects D: again; the next item is E:.
                     HWND chooser = ActiveWindow();
                     SetFocus(GetDlgItem(chooser, 1005));
                     PressKey(VK_DOWN);
                     PressKey(VK_RETURN);
                     ClickWindow(button());
                   }};
  for (Step& step : whileWalking) {
    session.steps.push_back(std::move(step));
  }
  session.steps.push_back([] {
    ExpectNothingOpen();
    EXPECT_FALSE(app::ScanRunning());
    EXPECT_EQ(app::workSpace.driveSurvey.fileCount, kLongSurveyFiles);
    EXPECT_STREQ(app::chart.title, "AMOUNT OF FILES BY SIZE - Drive E:");
    PressKey('X', kAlt);
  });
  session.after = [](int exitCode) { EXPECT_EQ(exitCode, 0); };
  return session;
}

TEST(ProgramSession, SlackSpaceDuringALaterScanShowsTheRecordsAsTheyStand) {
  const Session session = SecondScanMeets([] { return Button(4); }, {[] {
    HWND dialog = ActiveWindow();
    EXPECT_EQ(WindowText(dialog), "Slack Space");
    EXPECT_TRUE(app::ScanRunning());
    // The walk is halfway: the previous total stands beside the new partial list.
    EXPECT_LT(app::workSpace.driveSurvey.fileCount, kLongSurveyFiles);
    EXPECT_STREQ(app::workSpace.driveSurvey.totalBytes, "2028770");
    platform::testing::CaptureWindow(dialog);  // paints the estimate of the partial list
    PressKey(VK_ESCAPE);
  }});
  EXPECT_PROGRAM_RUN(session);
}

TEST(ProgramSession, GraphDuringAScanChangesTheRangeAndTheWalkGoesOn) {
  Session session = SecondScanMeets([] { return Button(1); }, {[] {
    HWND dialog = ActiveWindow();
    EXPECT_EQ(WindowText(dialog), "Graph range");
    EXPECT_TRUE(app::ScanRunning());
    SendMessageA(GetDlgItem(dialog, 1001), BM_CLICK, 0, 0);  // "1024k"
    PressKey(VK_RETURN);
  }});
  session.after = [](int exitCode) {
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(app::chart.binsShown, 512);
  };
  EXPECT_PROGRAM_RUN(session);
}

// While the walk runs, the status line names a folder it reads (a search pattern of drive E:)
// and the progress window is up.
TEST(ProgramSession, TheStatusLineNamesAFolderOfTheWalkWhileItRuns) {
  const Session session = SecondScanMeets([] { return Button(1); }, {[] {
    EXPECT_EQ(WindowText(ActiveWindow()), "Graph range");
    EXPECT_TRUE(app::ScanRunning());
    const std::string status = StatusText();
    EXPECT_EQ(status.rfind("E:\\", 0), 0u) << status;
    EXPECT_TRUE(status.ends_with("\\*.*")) << status;
    EXPECT_NE(app::progressWindow.hwnd, nullptr);
    PressKey(VK_ESCAPE);  // closes the dialog; the walk goes on
  }});
  EXPECT_PROGRAM_RUN(session);
}

TEST(ProgramSession, TooManyFilesIsAWarningOwnedByTheFrame) {
  const Session session{
      [] { MapOnlyDrive(MakeTree(kSmallSurvey)); },
      {[] { PressKey('S', kAlt); },
       [] {
         platform::testing::FailNthAllocation(1);  // the size list's first block
         ChooseTheOnlyDrive();
       },
       [] {
         HWND box = ActiveWindow();
         EXPECT_EQ(WindowText(box), "Sizorama");
         EXPECT_EQ(GetWindow(box, GW_OWNER), Frame());
         EXPECT_TRUE(app::ScanRunning()) << "the warning comes from inside the walk";
         PressKey(VK_RETURN);
       },
       [] {
         ExpectNothingOpen();
         // The rest of that folder went unrecorded; later folders grew the list again.
         const int32_t recorded = app::workSpace.driveSurvey.fileCount;
         EXPECT_GT(recorded, 0);
         EXPECT_LT(recorded, 7);
         EXPECT_EQ(survey::sizeList.sizeCount, recorded);
         PressKey('X', kAlt);
       }},
      [](int exitCode) { EXPECT_EQ(exitCode, 0); }};
  EXPECT_PROGRAM_RUN(session);
}

TEST(ProgramSession, NotEnoughMemoryAtStartUpShowsAWarningAndEndsTheRun) {
  const Session session{
      [] { platform::testing::FailNthAllocation(1); },  // the chart's bins
      {[] {
        HWND box = ActiveWindow();
        EXPECT_EQ(WindowText(box), "Sizorama");
        EXPECT_EQ(GetWindow(box, GW_OWNER), Frame());
        EXPECT_FALSE(IsWindowVisible(Frame()));
        PressKey(VK_RETURN);
      }},
      [](int exitCode) {
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(app::chart.bins, nullptr);
      }};
  EXPECT_PROGRAM_RUN(session);
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

// Where the frame's three children lie, in its client coordinates.
struct FrameLayout {
  RECT client{};
  RECT bar{}, workspace{}, status{};
};

FrameLayout LayoutNow() {
  FrameLayout layout;
  GetClientRect(Frame(), &layout.client);
  auto inFrame = [](HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, Frame(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  layout.bar = inFrame(app::buttonBar.hwnd);
  layout.workspace = inFrame(app::workSpace.hwnd);
  layout.status = inFrame(app::statusBar.hwnd);
  return layout;
}

// Bar across the top, status bar along the bottom, workspace between them, all full width.
void ExpectLaidOut(const FrameLayout& layout) {
  const LONG width = layout.client.right;
  for (const RECT* r : {&layout.bar, &layout.workspace, &layout.status}) {
    EXPECT_EQ(r->left, 0);
    EXPECT_EQ(r->right, width);
  }
  EXPECT_EQ(layout.bar.top, 0);
  EXPECT_EQ(layout.workspace.top, layout.bar.bottom);
  EXPECT_EQ(layout.workspace.bottom, layout.status.top);
  EXPECT_EQ(layout.status.bottom, layout.client.bottom);
}

TEST(ProgramSession, MaximisingAndRestoringTheFrameLaysOutItsChildren) {
  static FrameLayout normal;
  const Session session{
      nullptr,
      {[] {
         normal = LayoutNow();
         ExpectLaidOut(normal);
         SendMessageA(Frame(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
         EXPECT_TRUE(IsZoomed(Frame()));
         const FrameLayout maximised = LayoutNow();
         EXPECT_GT(maximised.client.right, normal.client.right);
         EXPECT_GT(maximised.client.bottom, normal.client.bottom);
         ExpectLaidOut(maximised);
         SendMessageA(Frame(), WM_SYSCOMMAND, SC_RESTORE, 0);
         const FrameLayout restored = LayoutNow();
         EXPECT_EQ(restored.client.right, normal.client.right);
         EXPECT_EQ(restored.client.bottom, normal.client.bottom);
         ExpectLaidOut(restored);
         PressKey('X', kAlt);
       }},
      [](int exitCode) { EXPECT_EQ(exitCode, 0); }};
  EXPECT_PROGRAM_RUN(session);
}

}  // namespace
}  // namespace app_test
