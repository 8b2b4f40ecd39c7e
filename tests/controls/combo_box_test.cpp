// The drop-down combo box: items, selection by message, by mouse in the dropped list and by keys.
#include <gtest/gtest.h>

#include "controls_test_ids.h"
#include "dialog_test_support.h"

namespace controls_test {
namespace {

using platform::testing::Click;
using platform::testing::PressKey;

// The screen point of the combo box's drop button, at its right end.
POINT DropButtonOf(HWND dialog) {
  HWND combo = GetDlgItem(dialog, IDC_DRIVES);
  RECT client;
  GetClientRect(combo, &client);
  // Six pixels in from the right edge and at half height: in a client area of 100 x 20 this is the
  // point 94, 10, then turned into screen coordinates for the mouse.
  return platform::testing::ScreenPointOf(combo, client.right - 6, client.bottom / 2);
}

// Passed to Run as the preparation, so the items are there before the first step. The tests count
// on this order: A: is index 0, C: is 1 and D: is 2.
void AddDrives(HWND dialog) {
  for (const char* drive : {"A:", "C:", "D:"}) {
    SendDlgItemMessageA(dialog, IDC_DRIVES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive));
  }
}

std::string ItemText(HWND dialog, int index) {
  // CB_GETLBTEXT is given no buffer size, so the buffer must hold the longest item and its
  // terminator; the drives need 3 of the 32 bytes. Zeroing makes the answer an empty string if
  // nothing is written.
  char text[32] = {};
  SendDlgItemMessageA(dialog, IDC_DRIVES, CB_GETLBTEXT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(text));
  return text;
}

// Sent messages are answered before SendMessageA returns, so the whole sequence fits in one step,
// with no input to wait for.
TEST(ComboBox, ListsAddedStringsAndSelectsByIndex) {
  DialogHarness harness;
  harness.Run(IDD_FORM, {[](HWND dialog) {
    HWND combo = GetDlgItem(dialog, IDC_DRIVES);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(ItemText(dialog, 0), "A:");
    EXPECT_EQ(ItemText(dialog, 2), "D:");
    // The length leaves out the terminator: "C:" is 2.
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 1, 0), 2);
    // The index must be refused before the text is copied, since the buffer passed here is null.
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 7, 0), CB_ERR);

    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(WindowText(combo), "C:");
    // An index it does not have leaves nothing selected and the edit field empty.
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 3, 0), CB_ERR);
    // A failed selection does not fall back to the earlier index 1; it clears it.
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(WindowText(combo), "");
    // Index -1 is the regular way to clear the selection, yet it answers CB_ERR too, so the return
    // value alone does not tell clearing from a bad index.
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);

    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
    EndDialog(dialog, 0);
  }}, AddDrives);
}

TEST(ComboBox, ClosedBoxKeepsItsEditHeightAndTheListDropsBelowIt) {
  DialogHarness harness;
  harness.Run(IDD_FORM, {[](HWND dialog) { Click(DropButtonOf(dialog)); },
                         [](HWND dialog) {
                           HWND combo = GetDlgItem(dialog, IDC_DRIVES);
                           EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
                           RECT box, list;
                           GetWindowRect(combo, &box);
                           SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
                           // Turns 60 vertical dialog units into pixels of the dialog's font. With
                           // a character height of 16 that is 60 x 16 / 8 = 120, and the closed
                           // box must then stay below 60 pixels.
                           RECT full{0, 0, 0, 60};
                           MapDialogRect(dialog, &full);
                           EXPECT_LT(box.bottom - box.top, full.bottom / 2);
                           // Both rectangles are in screen coordinates, so they can be compared
                           // directly: the list starts on the row where the box ends.
                           EXPECT_EQ(list.top, box.bottom);
                           EXPECT_EQ(list.left, box.left);
                           // Sent while the list is open, so Esc must be used up by the combo box;
                           // the next step finds the list closed and the dialog still running.
                           PressKey(VK_ESCAPE);
                         },
                         [](HWND dialog) {
                           EXPECT_FALSE(SendDlgItemMessageA(dialog, IDC_DRIVES, CB_GETDROPPEDSTATE, 0, 0));
                           EndDialog(dialog, 5);
                         }},
              AddDrives);
  // Esc closed the list and did not reach the dialog.
  for (const auto& command : harness.Record().commands) EXPECT_NE(command.first, IDCANCEL);
}

// Opening, choosing and checking are three steps, as the list must be open before its rectangle
// and item height are used to aim the click.
TEST(ComboBox, SelectingInTheDroppedListWithTheMouse) {
  DialogHarness harness;
  POINT third{};
  harness.Run(IDD_FORM, {[](HWND dialog) { Click(DropButtonOf(dialog)); },
                         [&](HWND dialog) {
                           HWND combo = GetDlgItem(dialog, IDC_DRIVES);
                           RECT list;
                           SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
                           int itemHeight = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
                           // The middle of the third item: 1 pixel for the list's border, two
                           // whole items, then half of one. With items 16 pixels high this is 1 +
                           // 32 + 8 = 41 pixels below the top of the list.
                           third = POINT{list.left + 10, list.top + 1 + 2 * itemHeight + itemHeight / 2};
                           // The pointer is brought over the item first, so the list can follow it
                           // before the mouse button goes down.
                           platform::testing::MoveMouse(third);
                           Click(third);
                         },
                         [](HWND dialog) {
                           HWND combo = GetDlgItem(dialog, IDC_DRIVES);
                           EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
                           // Index 2 is the third item, and the closed box must show the text of
                           // that item.
                           EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
                           EXPECT_EQ(WindowText(combo), "D:");
                           EndDialog(dialog, 0);
                         }},
              AddDrives);
  std::vector<int> codes;
  for (const auto& command : harness.Record().commands) {
    // Commands of other controls in the dialog are left out, so their codes cannot be taken for
    // those of the combo box.
    if (command.first == IDC_DRIVES) codes.push_back(command.second);
  }
  // Tests only that a code came at least once; the order of the notifications is not checked.
  auto has = [&](int code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); };
  EXPECT_TRUE(has(CBN_DROPDOWN));
  EXPECT_TRUE(has(CBN_SELCHANGE));
  EXPECT_TRUE(has(CBN_CLOSEUP));
}

// The click lands on the group box, outside both the box and its list. It must close the list
// without choosing anything.
TEST(ComboBox, ClickingOutsideTheDroppedListKeepsTheSelection) {
  DialogHarness harness;
  harness.Run(IDD_FORM, {[](HWND dialog) { Click(DropButtonOf(dialog)); },
                         [](HWND dialog) { Click(CentreOfItem(dialog, IDC_GROUP)); },
                         [](HWND dialog) {
                           HWND combo = GetDlgItem(dialog, IDC_DRIVES);
                           EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
                           EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
                           EndDialog(dialog, 0);
                         }},
              [](HWND dialog) {
                // An item is selected beforehand, because with nothing selected the test could not
                // tell a kept selection from a lost one.
                AddDrives(dialog);
                SendDlgItemMessageA(dialog, IDC_DRIVES, CB_SETCURSEL, 1, 0);
              });
}

// With nothing selected, the first Down takes index 0. Three more go to 1, then 2, and stay at 2,
// since the selection does not wrap at the end. Up then goes back to 1.
TEST(ComboBox, UpAndDownKeysSelectNeighbours) {
  DialogHarness harness;
  // The keys go to the focused control, so the combo box gets the focus in a step before the first
  // key.
  harness.Run(IDD_FORM, {[](HWND dialog) { SetFocus(GetDlgItem(dialog, IDC_DRIVES)); },
                         [](HWND) { PressKey(VK_DOWN); },
                         [](HWND dialog) {
                           EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_DRIVES, CB_GETCURSEL, 0, 0), 0);
                           // One press more than there are items left, to try the lower end of the
                           // list.
                           PressKey(VK_DOWN);
                           PressKey(VK_DOWN);
                           PressKey(VK_DOWN);
                         },
                         [](HWND dialog) {
                           EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_DRIVES, CB_GETCURSEL, 0, 0), 2);
                           EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_DRIVES)), "D:");
                           PressKey(VK_UP);
                         },
                         [](HWND dialog) {
                           EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_DRIVES, CB_GETCURSEL, 0, 0), 1);
                           EndDialog(dialog, 0);
                         }},
              AddDrives);
}

}  // namespace
}  // namespace controls_test
