// The list box: lines with tab stops, selection, keys and the vertical scroll bar.
#include <gtest/gtest.h>

#include <string>

#include "controls_test_ids.h"
#include "dialog_test_support.h"

namespace controls_test {
namespace {

using platform::testing::PressKey;

// Line i covers 2i to 2i + 2 kilobytes, so the last line, 511, reads 1022k to 1024k.
constexpr int kLines = 512;

// Passed to Run as onInit, so the list is already full when the first step runs. The tab stops are
// in dialog units, not pixels.
void FillLines(HWND dialog) {
  int stops[] = {64, 120};
  SendDlgItemMessageA(dialog, IDC_LINES, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
  for (int i = 0; i < kLines; ++i) {
    std::string line = std::to_string(2 * i) + "k - " + std::to_string(2 * i + 2) + "k\t" + std::to_string(i);
    SendDlgItemMessageA(dialog, IDC_LINES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
}

// The division drops a row that is only partly visible at the bottom, so the result counts whole
// rows. The tests derive their expected positions from it instead of fixing a number that depends
// on the font.
int VisibleRows(HWND list) {
  RECT client;
  GetClientRect(list, &client);
  return client.bottom / static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
}

int Top(HWND dialog) { return static_cast<int>(SendDlgItemMessageA(dialog, IDC_LINES, LB_GETTOPINDEX, 0, 0)); }

// The scroll bar right of the list's client area, in screen coordinates.
RECT ScrollBarOf(HWND list) {
  // The client area leaves out the scroll bar, so its right edge is where the bar begins, and the
  // bar is as high as the client area.
  RECT client;
  GetClientRect(list, &client);
  POINT topRight = platform::testing::ScreenPointOf(list, client.right, 0);
  return RECT{topRight.x, topRight.y, topRight.x + GetSystemMetrics(SM_CXVSCROLL), topRight.y + client.bottom};
}

TEST(ListBox, AddsLinesAndAnswersTheirText) {
  DialogHarness harness;
  harness.Run(IDD_FORM, {[](HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_LINES);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), kLines);
    char text[64] = {};
    // The returned length leaves out the terminator: 13 characters for "1022k - 1024k", one for
    // the tab and three for "511" make 17.
    EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 511, reinterpret_cast<LPARAM>(text)), 17);
    EXPECT_STREQ(text, "1022k - 1024k\t511");
    // Valid indexes run from 0 to 511, so the line count itself is already out of range.
    EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 512, reinterpret_cast<LPARAM>(text)), LB_ERR);
    // A failed selection leaves nothing selected, which the next check confirms through
    // LB_GETCURSEL.
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 600, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 300, 0), 300);
    EXPECT_GE(300, Top(dialog));
    EXPECT_LT(300, Top(dialog) + VisibleRows(list));
    EndDialog(dialog, 0);
  }}, FillLines);
}

TEST(ListBox, KeysSelectAndScrollToTheLastLine) {
  DialogHarness harness;
  int afterDown = -1, afterPage = -1, lastTop = -1, lastSelection = -1, rows = 0;
  harness.Run(IDD_FORM, {[](HWND dialog) { SetFocus(GetDlgItem(dialog, IDC_LINES)); },
                         [](HWND) { PressKey(VK_DOWN); PressKey(VK_DOWN); },
                         [&](HWND dialog) {
                           afterDown = static_cast<int>(SendDlgItemMessageA(dialog, IDC_LINES, LB_GETCURSEL, 0, 0));
                           PressKey(VK_NEXT);
                         },
                         [&](HWND dialog) {
                           afterPage = static_cast<int>(SendDlgItemMessageA(dialog, IDC_LINES, LB_GETCURSEL, 0, 0));
                           PressKey(VK_END);
                         },
                         [&](HWND dialog) {
                           rows = VisibleRows(GetDlgItem(dialog, IDC_LINES));
                           lastTop = Top(dialog);
                           lastSelection = static_cast<int>(SendDlgItemMessageA(dialog, IDC_LINES, LB_GETCURSEL, 0, 0));
                           EndDialog(dialog, 0);
                         }},
              FillLines);
  EXPECT_EQ(afterDown, 1);
  // A page moves the selection by one less than the visible rows. With 10 rows it goes from 1 to
  // 10.
  EXPECT_EQ(afterPage, 1 + rows - 1);
  EXPECT_EQ(lastSelection, kLines - 1);
  // At the end the last line sits in the bottom row: with 10 rows the top line is 512 - 10 = 502.
  EXPECT_EQ(lastTop, kLines - rows);
  int selectionChanges = 0;
  for (const auto& command : harness.Record().commands) {
    selectionChanges += command == std::make_pair(IDC_LINES, static_cast<int>(LBN_SELCHANGE));
  }
  // One notification for each key that moved the selection: two Downs, Page Down and End.
  EXPECT_EQ(selectionChanges, 4);
}

TEST(ListBox, TheWheelScrollsThreeLinesANotchAndStopsAtTheEnd) {
  DialogHarness harness;
  int afterTwo = -1, afterMany = -1, rows = 0;
  // The first turn is -240, two notches of 120 towards the user. At three lines a notch the top
  // line moves from 0 to 6.
  harness.Run(IDD_FORM, {[](HWND dialog) { SetFocus(GetDlgItem(dialog, IDC_LINES)); },
                         [](HWND dialog) { platform::testing::Wheel(CentreOfItem(dialog, IDC_LINES), -240); },
                         [&](HWND dialog) {
                           afterTwo = Top(dialog);
                           // 200 notches ask for 600 lines, more than the list has, so the
                           // position has to stop at the last full page.
                           for (int i = 0; i < 200; ++i) platform::testing::Wheel(CentreOfItem(dialog, IDC_LINES), -120);
                         },
                         [&](HWND dialog) {
                           afterMany = Top(dialog);
                           rows = VisibleRows(GetDlgItem(dialog, IDC_LINES));
                           EndDialog(dialog, 0);
                         }},
              FillLines);
  EXPECT_EQ(afterTwo, 6);
  EXPECT_EQ(afterMany, kLines - rows);
}

TEST(ListBox, DraggingTheThumbToTheBottomShowsTheLastLine) {
  DialogHarness harness;
  int top = -1, rows = 0;
  harness.Run(IDD_FORM, {[](HWND dialog) {
                           RECT bar = ScrollBarOf(GetDlgItem(dialog, IDC_LINES));
                           // Takes the arrow buttons to be as high as the bar is wide.
                           int arrow = bar.right - bar.left;
                           // With the list at its first line the thumb rests right under the top
                           // arrow, so three pixels below that arrow is on the thumb.
                           POINT thumb{(bar.left + bar.right) / 2, bar.top + arrow + 3};
                           // Releases 40 pixels below the bar, which checks that the thumb stops
                           // at the end of its track instead of following the mouse.
                           platform::testing::Drag(thumb, POINT{thumb.x, bar.bottom + 40});
                         },
                         [&](HWND dialog) {
                           top = Top(dialog);
                           rows = VisibleRows(GetDlgItem(dialog, IDC_LINES));
                           EndDialog(dialog, 0);
                         }},
              FillLines);
  EXPECT_EQ(top, kLines - rows);
}

// Every click starts from the position the last one left. With 10 visible rows the top line goes
// from 0 to 1 with the down arrow, to 10 with a click in the track, and back to 9 with the up
// arrow.
TEST(ListBox, ArrowsAndTrackOfTheScrollBar) {
  DialogHarness harness;
  int afterArrow = -1, afterPage = -1, afterUp = -1, rows = 0;
  harness.Run(IDD_FORM, {[](HWND dialog) {
                           RECT bar = ScrollBarOf(GetDlgItem(dialog, IDC_LINES));
                           // Three pixels above the bottom end of the bar lies inside the down
                           // arrow.
                           platform::testing::Click(POINT{(bar.left + bar.right) / 2, bar.bottom - 3});
                         },
                         [&](HWND dialog) {
                           afterArrow = Top(dialog);
                           RECT bar = ScrollBarOf(GetDlgItem(dialog, IDC_LINES));
                           int arrow = bar.right - bar.left;
                           // Just above the down arrow is the end of the track, well below the
                           // thumb while the list is near its start, so the click pages down by
                           // one less than the visible rows.
                           platform::testing::Click(POINT{(bar.left + bar.right) / 2, bar.bottom - arrow - 3});
                         },
                         [&](HWND dialog) {
                           afterPage = Top(dialog);
                           rows = VisibleRows(GetDlgItem(dialog, IDC_LINES));
                           RECT bar = ScrollBarOf(GetDlgItem(dialog, IDC_LINES));
                           platform::testing::Click(POINT{(bar.left + bar.right) / 2, bar.top + 3});
                         },
                         [&](HWND dialog) {
                           afterUp = Top(dialog);
                           EndDialog(dialog, 0);
                         }},
              FillLines);
  EXPECT_EQ(afterArrow, 1);
  EXPECT_EQ(afterPage, 1 + rows - 1);
  EXPECT_EQ(afterUp, rows - 1);
}

TEST(ListBox, HoldingTheDownArrowRepeatsUntilReleased) {
  // The repeat runs on a timer; the test delivers its ticks itself instead of waiting.
  constexpr WPARAM kRepeatTimer = 1;
  DialogHarness harness;
  int whilePressed = -1, afterRelease = -1;
  POINT arrow{};
  harness.Run(IDD_FORM, {[&](HWND dialog) {
                           RECT bar = ScrollBarOf(GetDlgItem(dialog, IDC_LINES));
                           arrow = POINT{(bar.left + bar.right) / 2, bar.bottom - 3};
                           platform::testing::MoveMouse(arrow);
                           // The button is pressed and left down across the step boundary; the
                           // press alone already scrolls one line.
                           platform::testing::PressMouse(arrow);
                         },
                         [&](HWND dialog) {
                           HWND list = GetDlgItem(dialog, IDC_LINES);
                           // Sent rather than posted, so both ticks are handled before the top
                           // line is read below.
                           SendMessageA(list, WM_TIMER, kRepeatTimer, 0);
                           SendMessageA(list, WM_TIMER, kRepeatTimer, 0);
                           whilePressed = Top(dialog);
                           platform::testing::ReleaseMouse(arrow);
                         },
                         [&](HWND dialog) {
                           // A tick that arrives after the release must not scroll, so the top
                           // line has to stay at 3.
                           SendMessageA(GetDlgItem(dialog, IDC_LINES), WM_TIMER, kRepeatTimer, 0);
                           afterRelease = Top(dialog);
                           EndDialog(dialog, 0);
                         }},
              FillLines);
  EXPECT_EQ(whilePressed, 3);  // the press and two repeats
  EXPECT_EQ(afterRelease, 3);
}

TEST(ListBox, ClickingALineSelectsIt) {
  DialogHarness harness;
  int selection = -1;
  harness.Run(IDD_FORM, {[](HWND dialog) {
                           HWND list = GetDlgItem(dialog, IDC_LINES);
                           int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
                           // Aims at the middle of the fourth row, index 3. With rows 16 pixels
                           // high that is 3 * 16 + 8 = 56; the list is unscrolled, so row and line
                           // index agree.
                           platform::testing::ClickClient(list, 10, 3 * height + height / 2);
                         },
                         [&](HWND dialog) {
                           selection = static_cast<int>(SendDlgItemMessageA(dialog, IDC_LINES, LB_GETCURSEL, 0, 0));
                           EndDialog(dialog, 0);
                         }},
              FillLines);
  EXPECT_EQ(selection, 3);
}

TEST(ListBox, TabStopsAreInDialogUnits) {
  // The count after the tab of each line starts at the stop of 64 units: 16 average characters.
  DialogHarness harness;
  // If no ink is found the value stays -1 and the lower bound check fails.
  int firstInkAfterTab = -1, expected = 0;
  harness.Run(IDD_FORM, {[&](HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_LINES);
    RECT units{64, 0, 0, 0};
    // Converts 64 horizontal dialog units to pixels, a unit being a quarter of the average
    // character width. With an average of 6 pixels the stop is at 96 and the expected position at
    // 98.
    MapDialogRect(dialog, &units);
    expected = 2 + units.left;  // rows are drawn two pixels in
    auto snapshot = platform::testing::CaptureWindow(list);
    int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    // Row 1 is "2k - 4k<tab>1": after the text part, the first ink at or right of the tab stop.
    for (int x = expected - 6; x < snapshot.width && firstInkAfterTab < 0; ++x) {
      for (int y = height; y < 2 * height; ++y) {
        // The scan begins a few pixels before the stop on purpose: a number drawn too early is
        // then found there and fails the lower bound, instead of being missed.
        if (snapshot.At(x, y) == RGB(0, 0, 0) && x > expected - 6) {
          firstInkAfterTab = x;
          // Leaves only the column loop; the outer loop then ends because firstInkAfterTab is no
          // longer negative.
          break;
        }
      }
    }
    EndDialog(dialog, 0);
  }}, FillLines);
  EXPECT_GE(firstInkAfterTab, expected);
  // Allows up to three pixels, since a digit's ink need not begin at the very edge of its cell.
  EXPECT_LE(firstInkAfterTab, expected + 3);
}

}  // namespace
}  // namespace controls_test
