// The desktop program end to end, as a person uses it: in a private X server, driven by key
// presses and mouse clicks, and checked on screenshots.
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "survey/drive_geometry.h"
#include "survey/drive_scan.h"
#include "survey/drive_survey.h"
#include "survey/survey_statistics.h"
#include "tests/e2e/dialog_layout.h"
#include "tests/e2e/screen_reading.h"
#include "tests/e2e/status_bar_picture.h"
#include "tests/e2e/x_session.h"
#include "tests/support/stand_in_opener.h"
#include "tests/support/temp_tree.h"
#include "views/data_dialog.h"
#include "views/dialog_ids.h"
#include "views/histogram_chart.h"
#include "views/misc_info_dialog.h"
#include "views/slack_space_dialog.h"

namespace e2e {

namespace dialog_ids = views::dialog_ids;

namespace {

constexpr double kWindowSeconds = 20;  // a window appears or goes
constexpr double kScanSeconds = 60;    // the survey of a fixture tree
constexpr double kExitSeconds = 20;

// The chart's geometry in the workspace's client area.
constexpr int kPlotLeft = 62;
constexpr int kBaseline = 344;
constexpr int kPlotWidth = 512;
constexpr int kPlotHeight = 320;

// The button bar: each button's left edge and width in the frame's client area; the bar is
// 28 pixels high and the workspace below it has a 2-pixel sunken edge.
struct BarButton {
  int left;
  int width;
};
constexpr BarButton kDataButton{128, 60};
constexpr BarButton kMiscInfoButton{191, 70};
constexpr BarButton kSlackSpaceButton{264, 90};
constexpr BarButton kAboutButton{357, 60};
constexpr BarButton kExitButton{420, 60};
constexpr int kBarHeight = 28;
constexpr int kClientEdge = 2;

constexpr const char* kProjectPage = "https://sizorama.example.org/";
constexpr Rgb kLinkColour{0, 0, 128};  // the About box's link text
constexpr Rgb kDialogFace{192, 192, 192};

Box WholeScreen(const Image& screen) { return Box{0, 0, screen.width, screen.height}; }

// Whether two screenshots differ anywhere inside `area`.
bool Differs(const Image& one, const Image& other, const Box& area) {
  for (int y = std::max(area.top, 0); y < std::min({area.bottom, one.height, other.height}); ++y) {
    for (int x = std::max(area.left, 0); x < std::min({area.right, one.width, other.width}); ++x) {
      if (!(one.At(x, y) == other.At(x, y))) return true;
    }
  }
  return false;
}

// The About box's link is underlined: the row with the most link-coloured pixels (the icon has
// a few of that colour too) is its underline. -1 while no row holds a link's worth of them.
int LinkUnderline(const Image& screen) {
  constexpr int kLinkPixels = 50;
  int underline = -1;
  int most = kLinkPixels;
  for (int y = 0; y < screen.height; ++y) {
    const int count = CountColour(screen, Box{0, y, screen.width, y + 1}, kLinkColour);
    if (count > most) {
      most = count;
      underline = y;
    }
  }
  return underline;
}

// A tree whose sizes follow a log-normal spread around 16 KB, as on a real disk, with some
// empty files and a few of several megabytes, in nested folders.
void MakeSurveyTree(const test_support::TempTree& tree) {
  std::mt19937 random(20261218);
  auto uniform = [&random] { return (static_cast<double>(random()) + 0.5) / 4294967296.0; };
  constexpr int kFileCount = 3000;
  for (int i = 0; i < kFileCount; ++i) {
    // Box-Muller, spelled out so that the tree is the same with every standard library.
    const double normal = std::sqrt(-2.0 * std::log(uniform())) * std::cos(2.0 * M_PI * uniform());
    const uint64_t size = i % 97 == 0 ? 0 : static_cast<uint64_t>(std::exp(std::log(16000.0) + 1.2 * normal));
    const std::string folder = "projects/p" + std::to_string(i % 7) + "/src" + std::to_string(i % 5) +
                               (i % 3 == 0 ? "/assets" : "");
    tree.AddFile(folder + "/file" + std::to_string(i), size);
  }
}

// The totals the status bar shows after a survey of `root`, counted here: every file, and
// every folder including the root itself.
std::string TotalsText(const std::string& root) {
  int files = 0;
  int folders = 1;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_directory()) {
      ++folders;
    } else {
      ++files;
    }
  }
  return "  Total files:  " + std::to_string(files) + "  Total folders:  " + std::to_string(folders);
}

// The same survey made in this process by the same code, for the expected pictures.
struct ReferenceSurvey {
  survey::DriveSurvey driveSurvey;
  std::array<int32_t, survey::kBinCount> bins{};
  views::HistogramChart chart;
};

void Survey(const std::string& root, ReferenceSurvey& reference) {
  platform::testing::SetDriveTable("D=" + root + ",fixed");
  survey::SetDriveLetter(reference.driveSurvey, 'D');
  survey::ReadDriveGeometry(reference.driveSurvey);
  survey::ScanServices quiet{[] { return false; }, [](std::string_view) {}, [](std::string_view) {}};
  survey::ScanDrive(reference.driveSurvey, 'D', quiet);
  reference.chart.bins = reference.bins.data();
  reference.chart.binCount = survey::kBinCount;
  reference.chart.axisTop = survey::ComputeStatistics(reference.driveSurvey, survey::SizeBins(reference.bins));
}

class DesktopSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x_.Ready()) << "Xvfb did not start";
  }

  // Starts the program and waits for its chart. With `oneCpu`, the program may run on one CPU
  // alone (as `taskset` does), for a test that must catch a walk while it runs: on all the CPUs a
  // walk of this size may end before the screen shows it running.
  void StartProgram(bool oneCpu = false) {
    const char* path = std::getenv("PATH");
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    if (oneCpu) {
      cpu_set_t first;
      CPU_ZERO(&first);
      for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
          CPU_SET(cpu, &first);
          break;
        }
      }
      ASSERT_EQ(sched_setaffinity(0, sizeof first, &first), 0);  // the program inherits it
    }
    program_ = x_.Start(SIZORAMA_PROGRAM,
                        {{"SIZORAMA_DRIVES", drives_.empty() ? "D=" + tree_.Root() + ",fixed" : drives_},
                         {"PATH", path != nullptr ? path : "/usr/bin:/bin"}});
    if (oneCpu) {
      ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
    }
    const auto id = x_.WaitForWindow("^Sizorama$", kWindowSeconds);
    ASSERT_TRUE(id.has_value()) << "the main window did not appear";
    mainId_ = *id;
    const auto geometry = x_.Geometry(*id);
    ASSERT_TRUE(geometry.has_value());
    main_ = *geometry;
    // A person's pointer rests on the window they work in.
    x_.Xdotool({"mousemove", std::to_string(main_.x + main_.width / 2),
                std::to_string(main_.y + main_.height / 2)});
    const auto screen = WaitForPaint("started", [this](const Image&) { return BoxOf(main_); },
                                     [this](const Image& shot) { return FindChart(shot, main_).has_value(); });
    ASSERT_TRUE(screen.has_value()) << "no chart axes on screen";
    workspace_ = *FindChart(*screen, main_);
  }

  void ClickBarButton(const BarButton& button) {
    const int frameClientLeft = workspace_.left - kClientEdge;
    const int barTop = workspace_.top - kClientEdge - kBarHeight;
    x_.Click(frameClientLeft + button.left + button.width / 2, barTop + kBarHeight / 2);
  }

  // The dialog titled `title`: waits for it and answers its screen position.
  WindowGeometry WaitForDialog(const std::string& title) {
    const auto id = x_.WaitForWindow("^" + title + "$", kWindowSeconds);
    EXPECT_TRUE(id.has_value()) << "no dialog " << title;
    if (!id) return {};
    // Placed (a window manager may move it after it appears) and painted: its geometry is the
    // same in two looks in a row, and the lower left corner of its client area shows the dialog
    // face. Only that corner is watched for stillness: a text field's caret blinks elsewhere.
    WindowGeometry placed = x_.Geometry(*id).value_or(WindowGeometry{});
    auto corner = [&] {
      return Box{placed.x + 4, placed.y + placed.height - 8, placed.x + 24, placed.y + placed.height - 4};
    };
    const auto painted = WaitForPaint(title, [&](const Image&) { return corner(); }, [&](const Image& shot) {
      const WindowGeometry now = x_.Geometry(*id).value_or(WindowGeometry{});
      const bool same = now.x == placed.x && now.y == placed.y && now.width == placed.width &&
                        now.height == placed.height;
      placed = now;
      const Box face = corner();
      return same && CountColour(shot, face, kDialogFace) == (face.right - face.left) * (face.bottom - face.top);
    });
    EXPECT_TRUE(painted.has_value()) << title << " did not come to rest on the screen";
    return painted ? placed : WindowGeometry{};
  }

  void ExpectDialogCloses(const std::string& title) {
    EXPECT_TRUE(x_.WaitForNoWindow("^" + title + "$", kWindowSeconds)) << title << " stayed open";
  }

  // Picks entry `row` of the chooser's list of `rows` drives with the mouse and clicks "Scan drive".
  void ChooseDrive(int row, int rows) {
    const DialogLayout layout = MeasureDialog(dialog_ids::kChooseDrive);
    const WindowGeometry dialog = WaitForDialog("Choose drive");
    const Box combo = OnScreen(layout, dialog_ids::kDriveList, dialog.x, dialog.y);
    ASSERT_FALSE(combo.Empty());
    // The dropped list hangs from the combo box's lower edge: a one-pixel border, then its
    // rows (white, or highlighted where one is chosen) down to the lower border. The column
    // is right of the entries' text and left of any scroll bar.
    const int column = combo.right - 25;
    const int first = combo.bottom + 1;
    const auto closed = x_.Screenshot();
    ASSERT_TRUE(closed.has_value());
    const Rgb closedFirst = closed->At(column, first);
    // Below the field, where the list drops (the field's caret blinks, so it is not watched).
    const Box listArea{combo.left, combo.bottom, combo.right, combo.bottom + 200};
    // The drop button sits at the right end of the combo box.
    x_.Click(combo.right - 8, combo.CenterY());
    const auto screen = WaitForPaint("chooser-dropped", [&](const Image&) { return listArea; },
                                     [&](const Image& shot) { return !(shot.At(column, first) == closedFirst); });
    ASSERT_TRUE(screen.has_value()) << "the drive list did not drop";
    const int limit = std::min(first + 200, screen->height);
    const Rgb border = screen->At(column, combo.bottom);
    int end = first;
    while (end < limit && !(screen->At(column, end) == border)) ++end;
    ASSERT_LT(end, limit) << "the drive list did not drop";
    ASSERT_FALSE(screen->At(column, first) == border) << "the drive list did not drop";
    const int rowHeight = (end - first) / rows;
    x_.Click(combo.left + 10, first + row * rowHeight + rowHeight / 2);
    ASSERT_TRUE(WaitForPaint("chooser-picked", [&](const Image&) { return listArea; },
                             [&](const Image& shot) { return shot.At(column, first) == closedFirst; }))
        << "the drive list stayed dropped";
    const Box scan = OnScreen(layout, dialog_ids::kOk, dialog.x, dialog.y);
    x_.Click(scan.CenterX(), scan.CenterY());
    ASSERT_TRUE(x_.WaitForNoWindow("^Choose drive$", kWindowSeconds)) << "Choose drive stayed open";
  }
  void ChooseFirstDrive() { ChooseDrive(0, 1); }

  // Waits until the survey has ended: the green progress window gone and bars in the chart.
  Image WaitForScanEnd() {
    // The chart repaints where the progress window stood: the picture is taken once it rests.
    const auto screen = WaitForPaint(
        "scan-end", [this](const Image&) { return BoxOf(main_); },
        [this](const Image& shot) {
          return CountColour(shot, BoxOf(main_), kGreen) == 0 && CountColour(shot, workspace_, kRed) > 0;
        },
        kScanSeconds);
    if (!screen) {
      ADD_FAILURE() << "the survey did not end";
      return {};
    }
    return *screen;
  }

  // Waits until the status bar shows `text`: its pixels on the screen are those of the same
  // status bar drawn here with that text (outside `ignored`, in the status window's client).
  void ExpectStatusText(const std::string& text, const Box& ignored = Box{}) {
    const StatusBarPicture expected = DrawStatusBar(main_.width, main_.height, text);
    ASSERT_FALSE(expected.window.Empty()) << "no status bar drawn here";
    const Box onScreen{main_.x + expected.window.left, main_.y + expected.window.top,
                       main_.x + expected.window.right, main_.y + expected.window.bottom};
    std::string differences;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWindowSeconds);
    do {
      const auto screen = x_.Screenshot();
      ASSERT_TRUE(screen.has_value());
      differences = CompareArea(*screen, onScreen, expected.pixels, ignored);
      if (differences.empty()) return;
      Pause(0.2);
    } while (std::chrono::steady_clock::now() < deadline);
    Shot("status-bar");
    ADD_FAILURE() << "the status bar does not show \"" << text << "\": " << differences;
  }

  // Waits until the status bar begins with `prefix`, whatever follows it.
  void ExpectStatusBeginsWith(const std::string& prefix) {
    const StatusBarPicture withPrefix = DrawStatusBar(main_.width, main_.height, prefix);
    const StatusBarPicture blank = DrawStatusBar(main_.width, main_.height, "");
    ASSERT_EQ(withPrefix.pixels.pixels.size(), blank.pixels.pixels.size());
    int end = 0;  // one past the prefix's last column
    for (int y = 0; y < blank.pixels.height; ++y) {
      for (int x = 0; x < blank.pixels.width; ++x) {
        if (!(withPrefix.pixels.At(x, y) == blank.pixels.At(x, y))) end = std::max(end, x + 1);
      }
    }
    ASSERT_GT(end, 0) << "the prefix draws nothing";
    ExpectStatusText(prefix, Box{end, 0, blank.pixels.width, blank.pixels.height});
  }

  // Waits until the green progress window is on the screen.
  void WaitForProgressWindow() {
    bool scanning = false;
    for (int attempt = 0; attempt < 50 && !scanning; ++attempt) {
      const auto screen = x_.Screenshot();
      scanning = screen && CountColour(*screen, BoxOf(main_), kGreen) > 0;
    }
    if (!scanning) Shot("no-progress-window");
    ASSERT_TRUE(scanning) << "no progress window";
  }

  // Every plot column's bar: red from its top row to the baseline, nothing red above.
  void ExpectBars(const Image& screen, const ReferenceSurvey& reference, int binsShown) {
    const double countsPerRow = static_cast<double>(reference.chart.axisTop) / kPlotHeight;
    int wrongColumns = 0;
    for (int i = 0; i < kPlotWidth; ++i) {
      const int bin = i / (kPlotWidth / binsShown);
      const int32_t count = reference.bins[bin];
      const int height = static_cast<int>(count / countsPerRow);
      const int top = std::max(kBaseline - height, 1);
      const int x = workspace_.left + kPlotLeft + i;
      bool right = screen.At(x, workspace_.top + top - 1) != kRed;
      for (int y = top; y <= kBaseline && right; ++y) {
        right = screen.At(x, workspace_.top + y) == kRed;
      }
      if (!right && wrongColumns++ < 5) {
        ADD_FAILURE() << "column " << i << " (bin " << bin << ", " << count
                      << " files) should be red from row " << top;
      }
    }
    EXPECT_EQ(wrongColumns, 0);
  }

  // Opens a result dialog by `open`, compares its client area with the same dialog built here
  // from the same records, and closes it with `closeKey`.
  void ExpectDialogShows(const std::string& title, int templateId, const std::function<void()>& open,
                         const Image& expected, const std::string& closeKey,
                         const Box& ignored = Box{}, const std::string& savePath = "") {
    open();
    const WindowGeometry dialog = WaitForDialog(title);
    const auto screen = Shot(title);
    ASSERT_TRUE(screen.has_value());
    const DialogLayout layout = MeasureDialog(templateId);
    const Box client{dialog.x + layout.client.left, dialog.y + layout.client.top,
                     dialog.x + layout.client.right, dialog.y + layout.client.bottom};
    EXPECT_EQ(CompareArea(*screen, client, expected, ignored), "") << title;
    if (!savePath.empty()) {
      EXPECT_TRUE(WritePng(*screen, BoxOf(dialog), savePath));
    }
    x_.Key(closeKey);
    ExpectDialogCloses(title);
  }

  // A screenshot read from the session's own folder, and a copy kept in the temporary folder
  // for a person to look at (tests running side by side may overwrite each other's copies).
  std::optional<Image> Shot(const std::string& name) {
    auto screen = x_.Screenshot();
    if (screen) Keep(*screen, name);
    return screen;
  }
  static void Keep(const Image& screen, const std::string& name) {
    WritePng(screen, Box{0, 0, screen.width, screen.height}, ::testing::TempDir() + "sizorama-" + name + ".png");
  }

  // The screen once it shows what `ready` looks for and `area` of it has stopped changing (the
  // program has painted), kept as `name`; nullopt, with the last screen kept as `name`-timeout,
  // when that does not come within `seconds`.
  std::optional<Image> WaitForPaint(const std::string& name, const std::function<Box(const Image&)>& area,
                                    const std::function<bool(const Image&)>& ready,
                                    double seconds = kWindowSeconds) {
    auto screen = x_.WaitForStillScreen(area, ready, seconds);
    if (screen) {
      Keep(*screen, name);
    } else {
      Shot(name + "-timeout");
    }
    return screen;
  }

  XSession x_;
  test_support::TempTree tree_;
  // The desktop's opener, first on the PATH the program gets.
  test_support::StandInOpener opener_;
  Child program_;
  std::string mainId_;  // the main window's X id
  std::string drives_;  // the drive table the program gets; empty: the tree as drive D
  WindowGeometry main_;
  Box workspace_;  // the workspace's client area on the screen
};

TEST_F(DesktopSession, ScanAndBrowseLikeAUser) {
  MakeSurveyTree(tree_);
  ReferenceSurvey reference;
  Survey(tree_.Root(), reference);
  const char* docs = std::getenv("SIZORAMA_SCREENSHOT_DIR");
  ASSERT_NO_FATAL_FAILURE(StartProgram());

  // Start: choose the drive with the mouse, scan it, see its bars.
  x_.Key("alt+s");
  ASSERT_NO_FATAL_FAILURE(ChooseFirstDrive());
  const Image afterScan = WaitForScanEnd();
  ASSERT_NO_FATAL_FAILURE(ExpectBars(afterScan, reference, 256));
  ASSERT_NO_FATAL_FAILURE(ExpectStatusText(TotalsText(tree_.Root())));
  if (docs != nullptr) {
    EXPECT_TRUE(WritePng(afterScan, BoxOf(main_), std::string(docs) + "/main-window.png"));
  }

  // Graph: the 256 KB range spreads each bin over four columns.
  x_.Key("alt+g");
  {
    const DialogLayout layout = MeasureDialog(dialog_ids::kGraphRange);
    const WindowGeometry dialog = WaitForDialog("Graph range");
    const Box radio = OnScreen(layout, dialog_ids::kRange256k, dialog.x, dialog.y);
    const auto unchecked = x_.Screenshot();
    ASSERT_TRUE(unchecked.has_value());
    x_.Click(radio.left + 6, radio.CenterY());
    const auto checked = WaitForPaint("graph-range-256k-checked", [&](const Image&) { return radio; },
                                      [&](const Image& shot) { return Differs(shot, *unchecked, radio); });
    ASSERT_TRUE(checked.has_value()) << "the 256 KB button did not change";
    const Box ok = OnScreen(layout, dialog_ids::kOk, dialog.x, dialog.y);
    x_.Click(ok.CenterX(), ok.CenterY());
    ExpectDialogCloses("Graph range");
    // The chart repaints where the dialog stood.
    const Box dialogArea = BoxOf(dialog);
    const auto screen = WaitForPaint("range-256k", [this](const Image&) { return BoxOf(main_); },
                                     [&](const Image& shot) { return Differs(shot, *checked, dialogArea); });
    ASSERT_TRUE(screen.has_value()) << "the chart was not painted again";
    ExpectBars(*screen, reference, 128);
  }

  // Data, Misc Info and Slack Space, each by its button and by its key; what they show is
  // what the same dialogs draw here from the same records.
  const Image data = RenderDialog(dialog_ids::kData, views::DataProc, reinterpret_cast<LPARAM>(&reference.chart));
  ExpectDialogShows("Data", dialog_ids::kData, [&] { ClickBarButton(kDataButton); }, data, "Return");
  ExpectDialogShows("Data", dialog_ids::kData, [&] { x_.Key("alt+d"); }, data, "Escape");

  // The free clusters of a live file system may change between the two surveys.
  const int lineStep = 16;
  const Box freeClusters{150, 4 * lineStep, 10000, 5 * lineStep};
  const Image misc = RenderDialog(dialog_ids::kMiscInfo, views::MiscInfoProc, reinterpret_cast<LPARAM>(&reference.driveSurvey));
  ExpectDialogShows("Misc. info", dialog_ids::kMiscInfo, [&] { ClickBarButton(kMiscInfoButton); }, misc,
                    "Return", freeClusters);
  ExpectDialogShows("Misc. info", dialog_ids::kMiscInfo, [&] { x_.Key("alt+m"); }, misc, "Escape", freeClusters);

  const Image slack = RenderDialog(dialog_ids::kSlackSpace, views::SlackSpaceProc,
                                   reinterpret_cast<LPARAM>(&reference.driveSurvey));
  EXPECT_GT(CountColour(slack, Box{0, 0, slack.width, slack.height}, kBlue), 0)
      << "the drive's own cluster size is one of the five: its row is blue";
  ExpectDialogShows("Slack Space", dialog_ids::kSlackSpace, [&] { ClickBarButton(kSlackSpaceButton); }, slack,
                    "Return", Box{}, docs != nullptr ? std::string(docs) + "/slack-space.png" : "");
  ExpectDialogShows("Slack Space", dialog_ids::kSlackSpace, [&] { x_.Key("alt+l"); }, slack, "Escape");

  // Statistics by its key: the figures and the chart of size classes; Ctrl+C there and in Misc
  // info puts the report tool's text of the page on the X clipboard, which xclip reads.
  {
    x_.Key("alt+t");
    const WindowGeometry dialog = WaitForDialog("Statistics");
    const auto screen = Shot("statistics");
    ASSERT_TRUE(screen.has_value());
    const Box box{dialog.x, dialog.y, dialog.x + dialog.width, dialog.y + dialog.height};
    EXPECT_GT(CountColour(*screen, box, Rgb{0, 0, 128}), 50) << "no file bars";
    EXPECT_GT(CountColour(*screen, box, kRed), 50) << "no byte bars";
    if (docs != nullptr) {
      EXPECT_TRUE(WritePng(*screen, box, std::string(docs) + "/statistics.png"));
    }
    x_.Key("ctrl+c");
    const std::string files = "Distribution\nFiles: " + std::to_string(reference.driveSurvey.fileCount) + " ";
    std::optional<std::string> copied;
    for (int attempt = 0; attempt < 50; ++attempt) {
      copied = RunCommand({"timeout", "5", "xclip", "-o", "-selection", "clipboard"}, {{"DISPLAY", x_.display()}});
      if (copied && copied->rfind(files, 0) == 0) break;
      Pause(0.1);
    }
    ASSERT_TRUE(copied.has_value()) << "nothing on the clipboard";
    EXPECT_EQ(copied->rfind(files, 0), 0u) << *copied;
    x_.Key("Escape");
    ExpectDialogCloses("Statistics");
    x_.Key("alt+m");
    WaitForDialog("Misc. info");
    x_.Key("ctrl+c");
    for (int attempt = 0; attempt < 50; ++attempt) {
      copied = RunCommand({"timeout", "5", "xclip", "-o", "-selection", "clipboard", "-t", "STRING"},
                          {{"DISPLAY", x_.display()}});
      if (copied && copied->rfind("Misc. info\n", 0) == 0) break;
      Pause(0.1);
    }
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(copied->rfind("Misc. info\nDrive D type:", 0), 0u) << *copied;
    x_.Key("Escape");
    ExpectDialogCloses("Misc. info");
  }

  // About: its link opens the project's page through the desktop's opener, and closes the box.
  {
    ClickBarButton(kAboutButton);
    const auto screen = WaitForPaint("about", WholeScreen, [](const Image& shot) { return LinkUnderline(shot) >= 0; });
    ASSERT_TRUE(screen.has_value()) << "no link on screen";
    // The link's text stands just above its underline.
    const int underline = LinkUnderline(*screen);
    const Box link = FindColour(*screen, Box{0, underline, screen->width, underline + 1}, kLinkColour);
    x_.Click(link.CenterX(), underline - 5);
    EXPECT_EQ(opener_.WaitForStart(std::chrono::seconds(10)), std::vector<std::string>{kProjectPage});
    const Box underlineRow{0, underline, screen->width, underline + 1};
    EXPECT_TRUE(WaitForPaint("about-closed", WholeScreen,
                             [&](const Image& shot) { return CountColour(shot, underlineRow, kLinkColour) < 10; }))
        << "the About box stayed open";
  }

  ClickBarButton(kExitButton);
  EXPECT_EQ(program_.WaitExit(kExitSeconds), std::optional<int>(0));
}

TEST_F(DesktopSession, DataKeyBeforeTheFirstScanOpensNothing) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  x_.Key("alt+d");
  EXPECT_FALSE(x_.WaitForWindow("^Data$", 1.5).has_value());
  x_.Key("alt+x");
  EXPECT_EQ(program_.WaitExit(kExitSeconds), std::optional<int>(0));
}

TEST_F(DesktopSession, ClosingTheWindowDuringAScanExitsCleanly) {
  tree_.AddManyFiles("bulk", 40, 5000);  // long enough, on one CPU, to be caught mid-walk
  ASSERT_NO_FATAL_FAILURE(StartProgram(true));
  x_.Key("alt+s");
  ASSERT_NO_FATAL_FAILURE(ChooseFirstDrive());
  // The green progress window shows that the walk runs.
  ASSERT_NO_FATAL_FAILURE(WaitForProgressWindow());
  // The close box: the first box left of the caption's right margin.
  const auto screen = Shot("mid-scan");
  ASSERT_TRUE(screen.has_value());
  // The caption's colour (active or not) is read where no title text stands.
  const int captionY = main_.y + 12;
  const Rgb caption = screen->At(main_.x + main_.width * 3 / 4, captionY);
  int x = main_.x + main_.width - 1;
  while (x > main_.x && !(screen->At(x, captionY) == caption)) --x;  // the caption's margin
  while (x > main_.x && screen->At(x, captionY) == caption) --x;     // the box's right edge
  x_.Click(x - 6, captionY);
  const auto exitStatus = program_.WaitExit(kExitSeconds);
  if (!exitStatus) {
    Shot("after-close");  // what the program shows when it did not end
  }
  EXPECT_EQ(exitStatus, std::optional<int>(0));
}

// Escape stops a long walk and the program goes on with what it walked, with and without a
// window manager: the partial results are shown and the status line says so.
class StopDuringAScan : public DesktopSession, public ::testing::WithParamInterface<const char*> {};

TEST_P(StopDuringAScan, EscapeStopsTheWalkAndTheProgramGoesOn) {
  const std::string manager = GetParam();
  if (manager != "none" && !x_.StartWindowManager(manager)) GTEST_SKIP() << manager << " is not available";
  tree_.AddManyFiles("bulk", 40, 5000);  // a walk of a second or two on one CPU
  ASSERT_NO_FATAL_FAILURE(StartProgram(true));
  x_.Key("alt+s");
  // A click in the drive field, Down picks the only drive in the list, Enter is "Scan drive".
  {
    const DialogLayout layout = MeasureDialog(dialog_ids::kChooseDrive);
    const WindowGeometry dialog = WaitForDialog("Choose drive");
    const Box combo = OnScreen(layout, dialog_ids::kDriveList, dialog.x, dialog.y);
    // The keys reach the program after the click, in the order the server has them.
    x_.Click(combo.left + 10, combo.top + 6);
    x_.Key("Down");
    x_.Key("Return");
  }
  // The walk starts as the chooser goes: Escape at once catches it running.
  ExpectDialogCloses("Choose drive");
  x_.Key("Escape");
  const Image afterStop = WaitForScanEnd();
  ASSERT_GT(CountColour(afterStop, workspace_, kRed), 0) << "no bars for the files walked";
  ASSERT_NO_FATAL_FAILURE(ExpectStatusBeginsWith("  Stopped - partial survey:  Files:  "));
  Shot("stopped-" + manager);
  x_.Key("alt+x");
  EXPECT_EQ(program_.WaitExit(kExitSeconds), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, StopDuringAScan, ::testing::Values("none", "openbox"));

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// Window managers, task lists and docks find the process, its machine and its picture on the
// main window's properties.
TEST_F(DesktopSession, TheMainWindowNamesItsProcessMachineAndIcon) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const auto property = [&](const std::string& name) {
    return RunCommand({"xprop", "-id", mainId_, "-notype", name}, {{"DISPLAY", x_.display()}}).value_or("");
  };
  EXPECT_EQ(property("_NET_WM_PID"), "_NET_WM_PID = " + std::to_string(program_.pid()) + "\n");
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(property("WM_CLIENT_MACHINE"), std::string("WM_CLIENT_MACHINE = \"") + host + "\"\n");
  EXPECT_NE(property("_NET_WM_ICON").find("Icon (32 x 32)"), std::string::npos) << property("_NET_WM_ICON");
  x_.Key("alt+x");
  EXPECT_EQ(program_.WaitExit(kExitSeconds), std::optional<int>(0));
}

// A main window destroyed by another program (as xdotool windowclose does) ends the run as a
// close would, instead of leaving a process without a window.
TEST_F(DesktopSession, AMainWindowDestroyedFromOutsideEndsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_TRUE(x_.Xdotool({"windowclose", mainId_}));
  EXPECT_EQ(program_.WaitExit(kExitSeconds), std::optional<int>(0));
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// Choosing a drive by mouse from the dropped list, with no window manager and under one: the
// list is a popup the window manager leaves alone, so a click on an entry chooses it.
class ChoosingByMouse : public DesktopSession, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    DesktopSession::SetUp();
    const std::string& manager = GetParam();
    if (manager == "none") return;
    if (!RunCommand({"sh", "-c", "command -v " + manager})) GTEST_SKIP() << manager << " is not installed";
    ASSERT_TRUE(x_.StartWindowManager(manager)) << manager << " did not take the screen";
  }
};

// The tree is the second of two drives, so that only a click that really chooses picks it.
TEST_P(ChoosingByMouse, PicksTheDriveFromTheDroppedListAndScansIt) {
  MakeSurveyTree(tree_);
  const std::string otherDrive = tree_.Root() + "-other";
  std::filesystem::create_directories(otherDrive + "/empty");
  drives_ = "C=" + otherDrive + ",fixed;D=" + tree_.Root() + ",fixed";
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  x_.Key("alt+s");
  {
    // A press on the desktop, outside every window of the program, closes the dropped list.
    const DialogLayout layout = MeasureDialog(dialog_ids::kChooseDrive);
    const WindowGeometry dialog = WaitForDialog("Choose drive");
    const Box combo = OnScreen(layout, dialog_ids::kDriveList, dialog.x, dialog.y);
    const auto closed = x_.Screenshot();
    ASSERT_TRUE(closed.has_value());
    const int column = combo.right - 25;
    const int y = combo.bottom + 2;
    const Rgb face = closed->At(column, y);
    // Below the field, where the list drops (the field's caret blinks, so it is not watched).
    const Box listArea{combo.left, combo.bottom, combo.right, combo.bottom + 200};
    x_.Click(combo.right - 8, combo.CenterY());
    ASSERT_TRUE(WaitForPaint("chooser-dropped-before-desktop-click", [&](const Image&) { return listArea; },
                             [&](const Image& shot) { return !(shot.At(column, y) == face); }))
        << "the drive list did not drop";
    x_.Click(4, 764);
    EXPECT_TRUE(WaitForPaint("chooser-after-desktop-click", [&](const Image&) { return listArea; },
                             [&](const Image& shot) { return shot.At(column, y) == face; }))
        << "the drive list stayed dropped";
  }
  ASSERT_NO_FATAL_FAILURE(ChooseDrive(1, 2));
  const Image afterScan = WaitForScanEnd();
  ASSERT_FALSE(afterScan.pixels.empty());
  ASSERT_NO_FATAL_FAILURE(ExpectStatusText(TotalsText(tree_.Root())));
  x_.Key("alt+x");
  EXPECT_EQ(program_.WaitExit(kExitSeconds), std::optional<int>(0));
  std::error_code ignored;
  std::filesystem::remove_all(otherDrive, ignored);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ChoosingByMouse, ::testing::Values("none", "openbox"),
                         [](const ::testing::TestParamInfo<std::string>& test) { return test.param; });

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// A folder typed into the drive chooser is surveyed as a drive of its own, with and without a
// window manager; the only listed drive is another, empty one.
class TypingAFolder : public ChoosingByMouse {};

TEST_P(TypingAFolder, TheTypedFolderIsSurveyed) {
  MakeSurveyTree(tree_);
  const std::string otherDrive = tree_.Root() + "-other";
  std::filesystem::create_directories(otherDrive + "/empty");
  drives_ = "C=" + otherDrive + ",fixed";
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  x_.Key("alt+s");
  WaitForDialog("Choose drive");
  // Tab from "Scan drive" over Cancel into the drive field, which selects its text ("C:"),
  // then type over it.
  x_.Key("Tab");
  x_.Key("Tab");
  ASSERT_TRUE(x_.Xdotool({"type", "--delay", "15", tree_.Root()}));
  Shot("chooser-typed-folder-" + GetParam());
  x_.Key("Return");
  ExpectDialogCloses("Choose drive");
  const Image afterScan = WaitForScanEnd();
  ASSERT_FALSE(afterScan.pixels.empty());
  ASSERT_NO_FATAL_FAILURE(ExpectStatusText(TotalsText(tree_.Root())));
  Shot("typed-folder-surveyed-" + GetParam());
  x_.Key("alt+x");
  EXPECT_EQ(program_.WaitExit(kExitSeconds), std::optional<int>(0));
  std::error_code ignored;
  std::filesystem::remove_all(otherDrive, ignored);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, TypingAFolder, ::testing::Values("none", "openbox"),
                         [](const ::testing::TestParamInfo<std::string>& test) { return test.param; });

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The main window's own minimise and maximise boxes and its sizing border, through the window
// manager when there is one and by the program itself when there is none.
class FrameBoxes : public DesktopSession, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    DesktopSession::SetUp();
    if (GetParam() == "none") return;
    if (!RunCommand({"sh", "-c", "command -v " + GetParam()})) GTEST_SKIP() << GetParam() << " is not installed";
    ASSERT_TRUE(x_.StartWindowManager(GetParam())) << GetParam() << " did not take the screen";
  }

  // Waits until the main window has the wanted size (and place, when given).
  bool WaitForGeometry(int width, int height, std::optional<POINT> place = std::nullopt) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWindowSeconds);
    do {
      const auto now = x_.Geometry(mainId_);
      if (now && now->width == width && now->height == height &&
          (!place || (now->x == place->x && now->y == place->y))) {
        return true;
      }
      Pause(0.1);
    } while (std::chrono::steady_clock::now() < deadline);
    const auto last = x_.Geometry(mainId_).value_or(WindowGeometry{});
    ADD_FAILURE() << "the window is " << last.width << " x " << last.height << " at " << last.x << ", " << last.y
                  << "; expected " << width << " x " << height;
    return false;
  }

  // The caption boxes of a window at `g`: 4 pixels of sizing border, the close box 16 wide two
  // pixels in from the caption's end, the maximise box two pixels left of it, then minimise.
  static POINT MaxBox(const WindowGeometry& g) { return POINT{g.x + g.width - 4 - 2 - 16 - 2 - 8, g.y + 4 + 2 + 7}; }
  static POINT MinBox(const WindowGeometry& g) { return POINT{MaxBox(g).x - 16, MaxBox(g).y}; }
};

TEST_P(FrameBoxes, MaximiseRestoreResizeAndMinimise) {
  const bool managed = GetParam() != "none";
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const WindowGeometry normal = main_;

  // Maximise fills the screen (no panels here), and the same box restores.
  POINT box = MaxBox(normal);
  x_.Click(box.x, box.y);
  ASSERT_TRUE(WaitForGeometry(1024, 768));
  // The status bar followed the frame's new bottom: its face reaches the screen's last rows.
  EXPECT_TRUE(WaitForPaint(std::string("maximised-") + GetParam(), WholeScreen,
                           [](const Image& shot) { return shot.At(512, 768 - 4 - 3) == Rgb{192, 192, 192}; }))
      << "the status bar did not follow the frame's bottom";
  box = MaxBox(*x_.Geometry(mainId_));
  x_.Click(box.x, box.y);
  ASSERT_TRUE(WaitForGeometry(normal.width, normal.height));

  // A drag of the lower right corner resizes it.
  const WindowGeometry before = *x_.Geometry(mainId_);
  const int cornerX = before.x + before.width - 2, cornerY = before.y + before.height - 2;
  ASSERT_TRUE(x_.MovePointer(cornerX, cornerY));
  x_.Xdotool({"mousedown", "1"});
  Pause(0.1);  // a person holds the button a moment before the drag
  for (int step = 1; step <= 4; ++step) {
    ASSERT_TRUE(x_.MovePointer(cornerX + 10 * step, cornerY + 8 * step));
  }
  x_.Xdotool({"mouseup", "1"});
  ASSERT_TRUE(WaitForGeometry(before.width + 40, before.height + 32));
  Shot(std::string("resized-") + GetParam());

  // Minimise: the window manager iconifies it, and activating it (as a task list does) brings
  // it back; without one it shrinks to its caption at the lower left, whose box restores it.
  const WindowGeometry sized = *x_.Geometry(mainId_);
  box = MinBox(sized);
  x_.Click(box.x, box.y);
  if (managed) {
    ASSERT_TRUE(x_.WaitForNoWindow("^Sizorama$", kWindowSeconds)) << "the window was not iconified";
    ASSERT_TRUE(x_.Xdotool({"windowactivate", mainId_}));
    ASSERT_TRUE(x_.WaitForWindow("^Sizorama$", kWindowSeconds).has_value()) << "the window did not come back";
  } else {
    ASSERT_TRUE(WaitForGeometry(160, 4 + 19 + 4, POINT{0, 768 - 27}));
    box = MinBox(*x_.Geometry(mainId_));
    x_.Click(box.x, box.y);
  }
  ASSERT_TRUE(WaitForGeometry(sized.width, sized.height));
  Shot(std::string("restored-") + GetParam());
  x_.Key("alt+x");
  EXPECT_EQ(program_.WaitExit(kExitSeconds), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, FrameBoxes, ::testing::Values("none", "openbox"),
                         [](const ::testing::TestParamInfo<std::string>& test) { return test.param; });

}  // namespace
}  // namespace e2e
