// The dialogs of the views, built from the program's own templates in the headless display and
// driven as a person would: keys and clicks while they are open, their contents read from the
// controls and from the painted pixels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/app_instance.h"
#include "framework/button_bar.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/drive_mapping.h"
#include "platform/testing.h"
#include "platform/user/program.h"
#include "platform/win32.h"
#include "survey/drive_survey.h"
#include "survey/size_list.h"
#include "tests/support/test_picture.h"
#include "views/command_ids.h"
#include "views/data_dialog.h"
#include "views/dialog_ids.h"
#include "views/drive_chooser.h"
#include "views/graph_range_dialog.h"
#include "views/histogram_chart.h"
#include "views/misc_info_dialog.h"
#include "views/page_copy.h"
#include "views/power_chart.h"
#include "views/slack_space_dialog.h"

namespace views {

namespace {

using platform::testing::PressKey;

constexpr COLORREF kButtonFace = 0xC0C0C0;
constexpr COLORREF kBlackText = 0x000000;
constexpr COLORREF kBlueText = 0xFF0000;

// The owner window has no behaviour of its own. Default handling erases it with the class brush,
// which SetUp makes white.
LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::UseHeadlessDisplay();
    framework::AppInstance = platform::ProgramInstance();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = framework::AppInstance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "ViewsTestOwner";
    RegisterClassA(&windowClass);  // fails harmlessly when an earlier test registered it
    owner_ = CreateWindowExA(0, "ViewsTestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                             100, 620, 460, nullptr, nullptr, framework::AppInstance, nullptr);
    ASSERT_NE(owner_, nullptr);
    survey::ResetSizeList();
  }
  void TearDown() override {
    platform::testing::OnIdle({});
    survey::ResetSizeList();
    DriveChoice = kNoDriveChoice;
    DriveTyped.clear();
    RangeChoice = 1;
  }

  // Runs `open` (which opens a modal dialog); each time the dialog waits for input, the next
  // step gets the dialog window. The last step must close it, and what the dialog made for
  // itself (its face brush, the pens and brushes of its painting) must be gone with it.
  void WhileOpen(const std::function<void()>& open, std::vector<std::function<void(HWND)>> steps) {
    const std::size_t drawingObjects = platform::testing::LiveDrawingObjects();
    const std::size_t contexts = platform::testing::LiveDeviceContexts();
    size_t next = 0;
    platform::testing::OnIdle([&]() {
      if (next >= steps.size()) {
        return false;
      }
      HWND dialog = GetActiveWindow();
      EXPECT_NE(dialog, owner_) << "no dialog is open at step " << next;
      steps[next++](dialog);
      return true;
    });
    open();
    platform::testing::OnIdle({});
    EXPECT_EQ(next, steps.size()) << "the dialog closed before every step ran";
    EXPECT_EQ(platform::testing::LiveDrawingObjects(), drawingObjects) << "drawing objects left behind";
    EXPECT_EQ(platform::testing::LiveDeviceContexts(), contexts) << "contexts left behind";
  }

  // The page the dialog should paint: each line by its top-left corner, in the system font,
  // on the button face. Compares it with the dialog's client pixels above `bottom`.
  struct Line {
    int x;
    int y;
    std::string text;
    COLORREF colour = kBlackText;
  };
  void ExpectPage(HWND dialog, const std::vector<Line>& lines, int bottom) {
    const platform::testing::Snapshot shot = platform::testing::CaptureWindow(dialog);
    test_support::TestPicture expected(shot.width, shot.height);
    expected.Fill(kButtonFace);
    SetBkColor(expected.dc(), kButtonFace);
    for (const Line& line : lines) {
      SetTextColor(expected.dc(), line.colour);
      TextOutA(expected.dc(), line.x, line.y, line.text.c_str(), static_cast<int>(line.text.size()));
    }
    int differences = 0;
    for (int y = 0; y < bottom && y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        const COLORREF want = expected.At(x, y);
        if (shot.At(x, y) != want && differences++ < 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is 0x" << std::hex << shot.At(x, y)
                        << ", expected 0x" << want;
        }
      }
    }
    if (differences > 0) {
      platform::testing::WritePng(dialog, ::testing::TempDir() + "page-actual.png");
    }
    EXPECT_EQ(differences, 0);
  }

  // The distance from one text line to the next, taken from the system font at run time so that
  // expected positions follow the font in use. The one-pixel picture is needed just for its device
  // context.
  int LineStep() {
    test_support::TestPicture probe(1, 1);
    TEXTMETRICA metrics{};
    GetTextMetricsA(probe.dc(), &metrics);  // a fresh context holds the system font
    return metrics.tmHeight + metrics.tmExternalLeading;
  }

  // Parent of the dialogs under test. It also receives the repaint requests of the graph range
  // dialog and serves as the surface for the power chart.
  HWND owner_ = nullptr;
};

// ---- Choose drive ------------------------------------------------------------------------

class ChooseDriveTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    folder_ = ::testing::TempDir() + "choose-drive-" + std::to_string(getpid());
    std::filesystem::create_directories(folder_);
    std::strcpy(survey_.rootPath, "C:\\");
  }
  void TearDown() override {
    platform::testing::ResetDriveTable();
    std::filesystem::remove_all(folder_);
    DialogTest::TearDown();
  }
  void MapDrives(const std::string& entries) {
    std::string table;
    for (const char* entry = entries.c_str(); *entry != '\0';) {
      const char* end = std::strchr(entry, ';');
      const std::string one = end ? std::string(entry, end) : std::string(entry);
      table += one.substr(0, 2) + folder_ + one.substr(2) + ";";
      entry = end ? end + 1 : entry + one.size();
    }
    platform::testing::SetDriveTable(table);
  }
  INT_PTR Run(std::vector<std::function<void(HWND)>> steps) {
    INT_PTR result = -1;
    WhileOpen(
        [&] {
          result =
              DialogBoxParamA(framework::AppInstance, MAKEINTRESOURCEA(dialog_ids::kChooseDrive),
                              owner_, ChooseDriveProc, reinterpret_cast<LPARAM>(&survey_));
        },
        std::move(steps));
    return result;
  }
  static std::vector<std::string> Items(HWND dialog) {
    std::vector<std::string> items;
    const LRESULT count = SendDlgItemMessageA(dialog, dialog_ids::kDriveList, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[16] = {};
      SendDlgItemMessageA(dialog, dialog_ids::kDriveList, CB_GETLBTEXT, static_cast<WPARAM>(i),
                          reinterpret_cast<LPARAM>(text));
      items.emplace_back(text);
    }
    return items;
  }
  static LRESULT Selection(HWND dialog) {
    return SendDlgItemMessageA(dialog, dialog_ids::kDriveList, CB_GETCURSEL, 0, 0);
  }
  // The text of the list's edit field.
  static std::string GetText(HWND dialog) {
    char text[512] = {};
    GetDlgItemTextA(dialog, dialog_ids::kDriveList, text, sizeof text);
    return text;
  }
  static std::string WindowText(HWND window) {
    char text[128] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  // Replaces the edit field's text by typing `text` as a person would.
  static void TypeInto(HWND dialog, const std::string& text) {
    SetFocus(GetDlgItem(dialog, dialog_ids::kDriveList));
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    PressKey(VK_DELETE);
    platform::testing::TypeText(text);
  }

  std::string folder_;
  survey::DriveSurvey survey_;
};

TEST_F(ChooseDriveTest, OffersFixedAndRemovableDrivesInLetterOrderAndPreselectsC) {
  MapDrives("A=,fixed;C=,removable;D=,remote;E=,fixed;F=,cdrom;G=,ramdisk");
  const INT_PTR result = Run({[](HWND dialog) {
    EXPECT_EQ(Items(dialog), (std::vector<std::string>{"A:", "C:", "E:"}));
    EXPECT_EQ(Selection(dialog), 1);
    PressKey(VK_RETURN);  // "Scan drive", the default button
  }});
  EXPECT_EQ(result, kDriveChosen);
  EXPECT_STREQ(survey_.rootPath, "C:\\");
  EXPECT_EQ(DriveChoice, 1);
}

// The first opening preselects C: wherever it stands in the list, else the first drive.
TEST_F(ChooseDriveTest, FirstOpeningPreselectsCWhenListedElseTheFirstDrive) {
  const struct {
    const char* drives;
    const char* preselected;
  } cases[] = {{"C=,fixed", "C:"},
               {"A=,removable;B=,fixed;C=,fixed;D=,fixed", "C:"},
               {"D=,fixed;E=,fixed", "D:"},
               {"C=,remote;E=,removable", "E:"}};
  for (const auto& c : cases) {
    MapDrives(c.drives);
    DriveChoice = kNoDriveChoice;
    std::string shown;
    Run({[&](HWND dialog) {
      shown = GetText(dialog);
      PressKey(VK_ESCAPE);
    }});
    EXPECT_EQ(shown, c.preselected) << c.drives;
    EXPECT_EQ(DriveChoice, kNoDriveChoice) << "cancel keeps the first-opening rule";
  }
}

TEST_F(ChooseDriveTest, ScanDriveWithNothingChosenSaysSoAndKeepsTheDialogOpen) {
  MapDrives("A=,fixed;D=,fixed");
  DriveChoice = 2;  // left by an earlier opening with more drives: item 2 does not exist now
  HWND chooser = nullptr;
  const INT_PTR result = Run({
      [&](HWND dialog) {
        chooser = dialog;
        EXPECT_EQ(Selection(dialog), CB_ERR);
        EXPECT_EQ(GetText(dialog), "");
        PressKey(VK_RETURN);
      },
      [&](HWND box) {
        // A warning box owned by the chooser says that no drive is chosen.
        EXPECT_NE(box, chooser);
        EXPECT_EQ(GetWindow(box, GW_OWNER), chooser);
        EXPECT_EQ(WindowText(box), "Sizorama");
        PressKey(VK_RETURN);
      },
      [&](HWND dialog) {
        // Still open: pick the second drive from the list with the keyboard, then scan it.
        EXPECT_EQ(dialog, chooser);
        SetFocus(GetDlgItem(dialog, dialog_ids::kDriveList));
        PressKey(VK_DOWN);
        PressKey(VK_DOWN);
      },
      [](HWND dialog) {
        EXPECT_EQ(Selection(dialog), 1);
        PressKey(VK_RETURN);
      },
  });
  EXPECT_EQ(result, kDriveChosen);
  EXPECT_STREQ(survey_.rootPath, "D:\\");
  EXPECT_EQ(DriveChoice, 1);
}

TEST_F(ChooseDriveTest, TypedFolderIsMappedAsADriveAndShownAgainAtTheNextOpening) {
  MapDrives("C=,fixed");
  const std::string photos = folder_ + "/photos";
  std::filesystem::create_directories(photos);
  EXPECT_EQ(Run({[&](HWND dialog) {
              TypeInto(dialog, photos);
              PressKey(VK_RETURN);
            }}),
            kDriveChosen);
  EXPECT_EQ(survey_.rootPath[0], 'D');
  EXPECT_EQ(platform::DriveRootFolder('D'), photos);
  EXPECT_EQ(DriveTyped, photos);
  EXPECT_EQ(DriveChoice, kNoDriveChoice);

  // The next opening shows the folder again; scanning it again keeps its letter.
  survey_.rootPath[0] = 'C';
  EXPECT_EQ(Run({[&](HWND dialog) {
              EXPECT_EQ(GetText(dialog), photos);
              PressKey(VK_RETURN);
            }}),
            kDriveChosen);
  EXPECT_EQ(survey_.rootPath[0], 'D');

  // A folder under the home folder, typed with "~".
  const char* savedHome = std::getenv("HOME");
  const std::string home = savedHome ? savedHome : "";
  setenv("HOME", folder_.c_str(), 1);
  EXPECT_EQ(Run({[&](HWND dialog) {
              TypeInto(dialog, "~/photos/");
              PressKey(VK_RETURN);
            }}),
            kDriveChosen);
  EXPECT_EQ(survey_.rootPath[0], 'D');
  if (savedHome) setenv("HOME", home.c_str(), 1);
}

TEST_F(ChooseDriveTest, TypedDriveLetterChoosesThatDrive) {
  MapDrives("A=,fixed;C=,fixed;E=,remote");
  const struct {
    const char* typed;
    char letter;
    int32_t choice;        // the listed item chosen, kNoDriveChoice for an unlisted drive
    const char* nextShown; // what the next opening shows
  } cases[] = {{"a:", 'A', 0, "A:"}, {"C:\\", 'C', 1, "C:"}, {"e:", 'E', kNoDriveChoice, "E:"}};
  for (const auto& c : cases) {
    DriveChoice = kNoDriveChoice;
    DriveTyped.clear();
    EXPECT_EQ(Run({[&](HWND dialog) {
                TypeInto(dialog, c.typed);
                PressKey(VK_RETURN);
              }}),
              kDriveChosen);
    EXPECT_EQ(survey_.rootPath[0], c.letter) << c.typed;
    EXPECT_EQ(DriveChoice, c.choice) << c.typed;
    std::string shown;
    Run({[&](HWND dialog) {
      shown = GetText(dialog);
      PressKey(VK_ESCAPE);
    }});
    EXPECT_EQ(shown, c.nextShown) << c.typed;
  }
}

TEST_F(ChooseDriveTest, TextThatNamesNoDriveOrFolderIsRefusedInABox) {
  MapDrives("C=,fixed");
  HWND chooser = nullptr;
  const INT_PTR result = Run({
      [&](HWND dialog) {
        chooser = dialog;
        // A bare word, with neither a path in front of it nor a colon after it.
        TypeInto(dialog, "photos");
        PressKey(VK_RETURN);
      },
      [&](HWND box) {
        EXPECT_EQ(GetWindow(box, GW_OWNER), chooser);
        PressKey(VK_RETURN);
      },
      [&](HWND dialog) {
        EXPECT_EQ(dialog, chooser);
        EXPECT_EQ(GetText(dialog), "photos");  // kept, to be put right
        PressKey(VK_ESCAPE);
      },
  });
  // The result comes from the Escape in the last step. The refused text left both the root path
  // and DriveTyped as they were.
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_STREQ(survey_.rootPath, "C:\\");
  EXPECT_EQ(DriveTyped, "");
}

TEST_F(ChooseDriveTest, CancelChangesNothingAndTheNextOpeningPreselectsTheLastChoice) {
  MapDrives("A=,fixed;D=,fixed;E=,removable");
  DriveChoice = 0;
  EXPECT_EQ(Run({[](HWND dialog) {
              EXPECT_EQ(Selection(dialog), 0);
              PressKey(VK_ESCAPE);
            }}),
            IDCANCEL);
  EXPECT_STREQ(survey_.rootPath, "C:\\");
  EXPECT_EQ(DriveChoice, 0);
  EXPECT_EQ(Run({[](HWND) { PressKey(VK_RETURN); }}), kDriveChosen);
  EXPECT_STREQ(survey_.rootPath, "A:\\");
}

TEST_F(ChooseDriveTest, TabFromCancelIntoTheListGivesTheDefaultFrameBackToScanDrive) {
  MapDrives("A=,fixed;C=,fixed;D=,fixed");
  auto look = [](HWND dialog, int id) {
    return GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK;
  };
  const INT_PTR result = Run({
      [](HWND) { PressKey(VK_TAB); },  // from "Scan drive" to Cancel
      [&](HWND dialog) {
        EXPECT_EQ(look(dialog, dialog_ids::kCancel), BS_DEFPUSHBUTTON);
        PressKey(VK_TAB);  // into the drive list
      },
      [&](HWND dialog) {
        EXPECT_EQ(GetParent(GetFocus()), GetDlgItem(dialog, dialog_ids::kDriveList));
        EXPECT_EQ(look(dialog, dialog_ids::kOk), BS_DEFPUSHBUTTON);
        EXPECT_EQ(look(dialog, dialog_ids::kCancel), BS_PUSHBUTTON);
        PressKey(VK_RETURN);
      },
  });
  EXPECT_EQ(result, kDriveChosen);
}

// ---- Graph range -------------------------------------------------------------------------

class GraphRangeTest : public DialogTest {
 protected:
  void Show(std::vector<std::function<void(HWND)>> steps) {
    WhileOpen([&] { ShowGraphRange(chart_, owner_); }, std::move(steps));
  }
  // The click lands a few pixels inside the control's top-left corner and goes through the mouse
  // path, so the dialog reacts as it would to a person.
  static void ClickRadio(HWND dialog, int id) {
    platform::testing::ClickClient(GetDlgItem(dialog, id), 4, 4);
  }
  // Tells whether part of the owner has been waiting for a repaint since the last call. Validating
  // the window afterwards clears that state, so a second call in a row answers false unless
  // something new asked for a repaint.
  bool RepaintRequested() {
    RECT update{};
    const bool requested = GetUpdateRect(owner_, &update, FALSE) != 0;
    ValidateRect(owner_, nullptr);
    return requested;
  }
  HistogramChart chart_;
};

TEST_F(GraphRangeTest, OkAppliesTheCheckedRangeAndIsRememberedForTheNextOpening) {
  chart_.binsShown = 256;
  RepaintRequested();
  Show({[](HWND dialog) {
          EXPECT_EQ(IsDlgButtonChecked(dialog, dialog_ids::kRange512k), BST_CHECKED);
          ClickRadio(dialog, dialog_ids::kRange256k);
        },
        [](HWND dialog) {
          EXPECT_EQ(IsDlgButtonChecked(dialog, dialog_ids::kRange256k), BST_CHECKED);
          EXPECT_EQ(IsDlgButtonChecked(dialog, dialog_ids::kRange512k), BST_UNCHECKED);
          PressKey(VK_RETURN);
        }});
  EXPECT_EQ(chart_.binsShown, 128);
  EXPECT_EQ(RangeChoice, 2);
  EXPECT_TRUE(RepaintRequested());

  Show({[](HWND dialog) {
    EXPECT_EQ(IsDlgButtonChecked(dialog, dialog_ids::kRange256k), BST_CHECKED);
    ClickRadio(dialog, dialog_ids::kRange1024k);
  },
        [](HWND) { PressKey(VK_RETURN); }});
  EXPECT_EQ(chart_.binsShown, 512);
}

TEST_F(GraphRangeTest, CancelKeepsRangeAndChoice) {
  chart_.binsShown = 256;
  RepaintRequested();
  Show({[](HWND dialog) { ClickRadio(dialog, dialog_ids::kRange256k); },
        [](HWND) { PressKey(VK_ESCAPE); }});
  EXPECT_EQ(chart_.binsShown, 256);
  EXPECT_EQ(RangeChoice, 1);
  EXPECT_FALSE(RepaintRequested());
}

TEST_F(GraphRangeTest, TheSameRangeStillRepaints) {
  chart_.binsShown = 256;
  RepaintRequested();
  Show({[](HWND) { PressKey(VK_RETURN); }});
  EXPECT_EQ(chart_.binsShown, 256);
  EXPECT_TRUE(RepaintRequested());
}

// ---- The result dialogs and their launchers -----------------------------------------------

class ResultDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    bar_.ReserveButtons(3);
    ASSERT_EQ(bar_.CreateBar(owner_, 0, 0, 600, 28), 1);
    bar_.AddButton("&Data", 60, command_ids::kData, 1);
    bar_.AddButton("&Misc Info", 70, command_ids::kMiscInfo, 1);
    bar_.AddButton("S&lack Space", 90, command_ids::kSlackSpace, 1);
    chart_.bins = bins_;
    chart_.binCount = 512;
    std::strcpy(survey_.rootPath, "C:\\");
  }
  void TearDown() override {
    bar_.Destroy();
    DialogTest::TearDown();
  }

  framework::ButtonBar bar_;
  int32_t bins_[512] = {};
  HistogramChart chart_;
  survey::DriveSurvey survey_;
};

TEST_F(ResultDialogTest, LaunchersOpenNothingWhileTheirButtonsAreDisabled) {
  // Without an idle handler a dialog waiting for input would end the test process.
  ShowData(bar_, owner_, chart_);
  ShowMiscInfo(bar_, owner_, survey_);
  ShowSlackSpace(bar_, owner_, survey_);
  for (int command : {command_ids::kData, command_ids::kMiscInfo, command_ids::kSlackSpace}) {
    bar_.EnableCommand(command, 1);
  }
  int opened = 0;
  auto closeIt = [&](HWND) {
    ++opened;
    PressKey(VK_ESCAPE);
  };
  WhileOpen([&] { ShowData(bar_, owner_, chart_); }, {closeIt});
  WhileOpen([&] { ShowMiscInfo(bar_, owner_, survey_); }, {closeIt});
  WhileOpen([&] { ShowSlackSpace(bar_, owner_, survey_); }, {closeIt});
  EXPECT_EQ(opened, 3);
}

TEST_F(ResultDialogTest, DataListsAllFiveHundredTwelveRangesWithTheirCounts) {
  bins_[0] = 7;
  bins_[1] = 12345;
  bins_[511] = 3;
  bar_.EnableCommand(command_ids::kData, 1);
  WhileOpen([&] { ShowData(bar_, owner_, chart_); },
            {[](HWND dialog) {
              HWND list = GetDlgItem(dialog, dialog_ids::kDataList);
              ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 512);
              auto line = [&](int index) {
                char text[64] = {};
                SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index),
                             reinterpret_cast<LPARAM>(text));
                return std::string(text);
              };
              EXPECT_EQ(line(0), "0k - 2k\t7");
              EXPECT_EQ(line(1), "2k - 4k\t12345");
              EXPECT_EQ(line(2), "4k - 6k\t0");
              EXPECT_EQ(line(511), "1022k - 1024k\t3");
              PressKey(VK_RETURN);
            }});
}

TEST_F(ResultDialogTest, MiscInfoPaintsLabelsAndValuesInTwoColumns) {
  survey_.rootPath[0] = 'D';
  survey_.driveType = DRIVE_FIXED;
  survey_.bytesPerSector = 512;
  survey_.sectorsPerCluster = 8;
  survey_.totalClusters = 4000000000u;  // read as unsigned
  survey_.freeClusters = 1234567;
  survey_.zeroByteFiles = 42;
  survey_.filesOver1Meg = 12345;  // never grouped
  bar_.EnableCommand(command_ids::kMiscInfo, 1);
  const int l = LineStep();
  WhileOpen([&] { ShowMiscInfo(bar_, owner_, survey_); },
            {[&](HWND dialog) {
              ExpectPage(dialog,
                         {{12, 0, "Drive D type:"}, {160, 0, "Fixed"},
                          {12, l, "Bytes per Sector:"}, {160, l, "512"},
                          {12, 2 * l, "Sectors per Cluster:"}, {160, 2 * l, "8"},
                          {12, 3 * l, "Total Clusters:"}, {160, 3 * l, "4000000000"},
                          {12, 4 * l, "Free Clusters:"}, {160, 4 * l, "1234567"},
                          {12, 6 * l, "Zero byte files:"}, {160, 6 * l, "42"},
                          {12, 7 * l, "Files over 1 Meg:"}, {160, 7 * l, "12345"}},
                         9 * l);
              PressKey(VK_ESCAPE);
            }});
}

// Ctrl+C in a result dialog copies the page's text from the program's source, as that page;
// with no source set it copies nothing and the dialog stays as it was.
TEST_F(ResultDialogTest, CtrlCCopiesThePagesTextFromTheProgramsSource) {
  for (int command : {command_ids::kData, command_ids::kMiscInfo, command_ids::kSlackSpace}) {
    bar_.EnableCommand(command, 1);
  }
  SetPageTextSource([](ResultPage page) -> std::string {
    switch (page) {
      case ResultPage::Data: return "data text";
      case ResultPage::MiscInfo: return "misc text";
      case ResultPage::SlackSpace: return "slack text";
      default: return "";
    }
  });
  struct Case {
    std::function<void()> open;
    const char* text;
  };
  const Case cases[] = {
      {[&] { ShowData(bar_, owner_, chart_); }, "data text"},
      {[&] { ShowMiscInfo(bar_, owner_, survey_); }, "misc text"},
      {[&] { ShowSlackSpace(bar_, owner_, survey_); }, "slack text"},
  };
  for (const Case& c : cases) {
    WhileOpen(c.open, {[](HWND) { PressKey('C', platform::testing::kControl); },
                       [&](HWND dialog) {
                         EXPECT_EQ(platform::testing::ClipboardText(), c.text);
                         EXPECT_TRUE(IsWindowVisible(dialog)) << "Ctrl+C closed the dialog";
                         PressKey(VK_ESCAPE);
                       }});
  }
  SetPageTextSource(nullptr);
  WhileOpen(cases[0].open, {[](HWND) { PressKey('C', platform::testing::kControl); },
                            [](HWND) {
                              EXPECT_EQ(platform::testing::ClipboardText(), "slack text");
                              PressKey('C');  // a plain C is no copy either
                              PressKey(VK_ESCAPE);
                            }});
}

// The Statistics chart: each series scaled to its own largest class, the two bars of a class
// side by side on the baseline.
TEST_F(DialogTest, PowerChartDrawsEachSeriesToItsOwnLargestClass) {
  PowerChartData data;
  data.fileShares[1] = 0.8;   // the largest file share: full height
  data.fileShares[11] = 0.2;  // a quarter of it
  data.byteShares[11] = 0.1;  // the largest byte share: full height
  data.byteShares[21] = 0.05; // half of it
  // Six pixels for each of the two bars of a class, plus four spare, and 200 pixels in height.
  const RECT area{10, 10, 10 + 2 * kPowerChartShownClasses * 6 + 4, 210};
  // Lets the owner finish its pending paint first. Otherwise a later erase could wipe out the
  // chart, which is drawn straight onto the window.
  UpdateWindow(owner_);
  HDC dc = GetDC(owner_);
  PaintPowerChart(dc, area, data);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  ReleaseDC(owner_, dc);
  // Measured from the same area and from the font of the context that the chart was painted with,
  // so that the positions below match the drawn ones.
  const PowerChartGeometry g = MeasurePowerChart(area, metrics.tmHeight + metrics.tmExternalLeading);
  const platform::testing::Snapshot shot = platform::testing::CaptureWindow(owner_);
  // The height of the bar of `colour` in the column at `x`: its pixels from the baseline up.
  auto barHeight = [&](int x, COLORREF colour) {
    // Counts upwards from the row just above the baseline until the colour changes. The bound in
    // the loop keeps the row from going below 0.
    int height = 0;
    while (height < g.baseline && shot.At(x, g.baseline - 1 - height) == colour) ++height;
    return height;
  };
  // The files bar begins at the left edge of its class and the bytes bar half a class further
  // right.
  const int half = g.classWidth / 2;
  auto filesX = [&](int k) { return g.plotLeft + k * g.classWidth; };
  auto bytesX = [&](int k) { return g.plotLeft + k * g.classWidth + half; };
  EXPECT_EQ(barHeight(filesX(1), kPowerChartFiles), g.plotHeight);
  // Class 11 has a file share of 0.2 against the largest of 0.8, a quarter of the full height. Its
  // byte share of 0.1 is the largest of that series, so the bar beside it reaches the top.
  EXPECT_EQ(barHeight(filesX(11), kPowerChartFiles), std::lround(g.plotHeight * 0.25));
  EXPECT_EQ(barHeight(bytesX(11), kPowerChartBytes), g.plotHeight);
  EXPECT_EQ(barHeight(bytesX(21), kPowerChartBytes), std::lround(g.plotHeight * 0.5));
  EXPECT_EQ(barHeight(filesX(21), kPowerChartFiles), 0);
  EXPECT_EQ(barHeight(bytesX(1), kPowerChartBytes), 0);
  // Class 5 has no share in either series, so the black pixel there belongs to the baseline and
  // not to a bar.
  EXPECT_EQ(shot.At(filesX(5), g.baseline), 0x000000u) << "the baseline";
}

class SlackSpaceTest : public ResultDialogTest {
 protected:
  // The worked example: drive C, 8 sectors of 512 bytes, 1000 clusters, files of 1, 2048 and
  // 2049 bytes.
  void SetUp() override {
    ResultDialogTest::SetUp();
    survey_.sectorsPerCluster = 8;
    survey_.bytesPerSector = 512;
    survey_.totalClusters = 1000;
    for (uint64_t size : {1, 2048, 2049}) {
      ASSERT_TRUE(survey::AppendSize(size));
    }
    survey_.fileCount = 3;
    std::strcpy(survey_.totalBytes, "4098");
    bar_.EnableCommand(command_ids::kSlackSpace, 1);
  }
  std::vector<Line> Page(const std::vector<std::vector<std::string>>& rows, int blueRow) {
    const int l = LineStep();
    std::vector<Line> lines = {{12, l, "Cluster size on drive C is 4,096 bytes."},
                               {12, 2 * l, "1,000 total clusters on disk."},
                               {12, 4 * l, "Total of 3 files.  4,098 total bytes in use."}};
    for (int k = 0; k < 5; ++k) {
      const int y = 75 + (1 + 4 * k) * l;
      const COLORREF colour = k == blueRow ? kBlueText : kBlackText;
      for (int i = 0; i < 3; ++i) {
        lines.push_back({12, y + i * l, rows[k][i], colour});
      }
    }
    return lines;
  }
};

TEST_F(SlackSpaceTest, WorkedExampleWithTheDrivesOwnRowInBlue) {
  // At 2,048 bytes the files take 1 + 1 + 2 = 4 clusters, or 8,192 bytes, and 8,192 - 4,098 leaves
  // 4,094 of slack. From 4,096 bytes up each file fits in one cluster, so the count stays at 3 and
  // the slack grows.
  const std::vector<std::vector<std::string>> rows = {
      {"If using a 2,048 byte cluster size:", "      4 clusters using 8,192",
       "      4,094 bytes in slack space."},
      {"4,096 byte cluster size:", "      3 clusters using 12,288", "      8,190 bytes in slack space."},
      {"If using a 8,192 byte cluster size:", "      3 clusters using 24,576",
       "      20,478 bytes in slack space."},
      {"If using a 16,384 byte cluster size:", "      3 clusters using 49,152",
       "      45,054 bytes in slack space."},
      {"If using a 32,768 byte cluster size:", "      3 clusters using 98,304",
       "      94,206 bytes in slack space."},
  };
  const int l = LineStep();
  WhileOpen([&] { ShowSlackSpace(bar_, owner_, survey_); },
            {[&](HWND dialog) {
              // The last block's third line starts at 75 + 19 steps, so a bottom of 75 + 20 steps
              // takes in the whole text.
              ExpectPage(dialog, Page(rows, 1), 75 + 20 * l);
              // Covered and shown again, it paints the same page from a fresh estimate.
              InvalidateRect(dialog, nullptr, TRUE);
              ExpectPage(dialog, Page(rows, 1), 75 + 20 * l);
              PressKey(VK_RETURN);
            }});
}

TEST_F(SlackSpaceTest, RowsThatCannotBeComputedShowAsNotAvailable) {
  // Opened in the middle of a later scan: the previous total is larger than what the sizes
  // recorded so far can fill, so no slack can be given for the smaller cluster sizes.
  std::strcpy(survey_.totalBytes, "50000");
  const int l = LineStep();
  WhileOpen([&] { ShowSlackSpace(bar_, owner_, survey_); },
            {[&](HWND dialog) {
              // The cluster counts come from the recorded sizes and are still shown. Three
              // clusters of 16,384 make 49,152, less than the total of 50,000, so no slack can be
              // given. Three of 32,768 make 98,304, which leaves 48,304.
              std::vector<Line> lines = Page(
                  {{"If using a 2,048 byte cluster size:", "      4 clusters using 8,192",
                    "      Slack space not available."},
                   {"4,096 byte cluster size:", "      3 clusters using 12,288",
                    "      Slack space not available."},
                   {"If using a 8,192 byte cluster size:", "      3 clusters using 24,576",
                    "      Slack space not available."},
                   {"If using a 16,384 byte cluster size:", "      3 clusters using 49,152",
                    "      Slack space not available."},
                   {"If using a 32,768 byte cluster size:", "      3 clusters using 98,304",
                    "      48,304 bytes in slack space."}},
                  1);
              // Page writes the totals line for the worked example's 4,098 bytes, so its third
              // line is replaced to match the total set above.
              lines[2].text = "Total of 3 files.  50,000 total bytes in use.";
              ExpectPage(dialog, lines, 75 + 20 * l);
              PressKey(VK_ESCAPE);
            }});
}

}  // namespace

}  // namespace views
