// The single-line edit field in a dialog: typing, keys, selection and its notifications.
#include <gtest/gtest.h>

#include "controls_test_ids.h"
#include "dialog_test_support.h"

namespace controls_test {
namespace {

using platform::testing::kShift;
using platform::testing::PressKey;
using platform::testing::TypeText;

// Keys pressed in one step are read back in the next, when the modal loop has gone idle again.
// This is why typing and checking never share a step for the same input.
TEST(Edit, TypingBackspaceDeleteAndHomeEnd) {
  DialogHarness harness;
  std::string afterTyping, afterEditing;
  harness.Run(IDD_FORM, {[](HWND dialog) { SetFocus(GetDlgItem(dialog, IDC_NAME)); },
                         [](HWND) { TypeText("disk"); },
                         [&](HWND dialog) {
                           afterTyping = WindowText(GetDlgItem(dialog, IDC_NAME));
                           // The text goes from "disk" to "dis" with Backspace, to "is" with Home
                           // and Delete, to "Ris" with the R, and End puts the last character
                           // behind it: "Ris!".
                           PressKey(VK_BACK);
                           PressKey(VK_HOME);
                           PressKey(VK_DELETE);
                           TypeText("R");
                           PressKey(VK_END);
                           TypeText("!");
                         },
                         [&](HWND dialog) {
                           afterEditing = WindowText(GetDlgItem(dialog, IDC_NAME));
                           EndDialog(dialog, 0);
                         }});
  EXPECT_EQ(afterTyping, "disk");
  EXPECT_EQ(afterEditing, "Ris!");
  int changes = 0;
  for (const auto& command : harness.Record().commands) {
    // The record holds the commands of every control in the dialog, so both the id and the code
    // must match. Each match adds one; Home and End only move the caret and add nothing.
    changes += command == std::make_pair(IDC_NAME, static_cast<int>(EN_CHANGE));
  }
  EXPECT_EQ(changes, 8);  // four letters, backspace, delete, two more letters
}

// Home sets the anchor at 0 and two shifted arrows extend the selection to 2, which covers "C:".
// Typing X replaces those two characters and leaves "X\data".
TEST(Edit, ShiftArrowsSelectAndTypingReplacesTheSelection) {
  DialogHarness harness;
  DWORD start = 0, end = 0;
  std::string text;
  harness.Run(IDD_FORM, {[](HWND dialog) { SetFocus(GetDlgItem(dialog, IDC_NAME)); },
                         [](HWND) {
                           PressKey(VK_HOME);
                           PressKey(VK_RIGHT, kShift);
                           PressKey(VK_RIGHT, kShift);
                         },
                         [&](HWND dialog) {
                           // The selection is fetched before the X is typed, because replacing the
                           // text collapses it. EM_GETSEL writes both ends through the pointers.
                           SendDlgItemMessageA(dialog, IDC_NAME, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                               reinterpret_cast<LPARAM>(&end));
                           TypeText("X");
                         },
                         [&](HWND dialog) {
                           text = WindowText(GetDlgItem(dialog, IDC_NAME));
                           EndDialog(dialog, 0);
                         }},
              [](HWND dialog) { SetDlgItemTextA(dialog, IDC_NAME, "C:\\data"); });
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 2u);
  EXPECT_EQ(text, "X\\data");
}

// Depends on the tab order of IDD_FORM: two Tabs from the control that has the focus at the start
// must land on the name field.
TEST(Edit, TabbingIntoTheFieldSelectsItsText) {
  DialogHarness harness;
  LRESULT selection = 0;
  harness.Run(IDD_FORM, {[](HWND) {
                           PressKey(VK_TAB);
                           PressKey(VK_TAB);
                         },
                         [&](HWND dialog) {
                           // With null pointers the range comes only in the return value, start in
                           // the low word and end in the high word. Selecting all of "abc" gives 0
                           // and 3.
                           selection = SendDlgItemMessageA(dialog, IDC_NAME, EM_GETSEL, 0, 0);
                           EndDialog(dialog, 0);
                         }},
              [](HWND dialog) { SetDlgItemTextA(dialog, IDC_NAME, "abc"); });
  EXPECT_EQ(LOWORD(static_cast<uintptr_t>(selection)), 0);
  EXPECT_EQ(HIWORD(static_cast<uintptr_t>(selection)), 3);
}

// The buffer size includes the terminator, so four bytes hold "abc" and a null. The returned count
// leaves the null out, hence 3.
TEST(Edit, GetDlgItemTextCopiesAtMostTheBuffer) {
  DialogHarness harness;
  char small[4] = {};
  UINT copied = 0;
  harness.Run(IDD_FORM, {[&](HWND dialog) {
    copied = GetDlgItemTextA(dialog, IDC_NAME, small, sizeof small);
    EndDialog(dialog, 0);
  }}, [](HWND dialog) { SetDlgItemTextA(dialog, IDC_NAME, "abcdef"); });
  EXPECT_EQ(copied, 3u);
  EXPECT_STREQ(small, "abc");
}

}  // namespace
}  // namespace controls_test

namespace controls_test {
namespace {

TEST(Edit, ClickingPutsTheCaretAtTheNearestCharacter) {
  DialogHarness harness;
  // The starting values differ from the expected ones, so a message that wrote nothing would make
  // the test fail.
  DWORD atStart = 99, nearEnd = 0, pastEnd = 0;
  harness.Run(IDD_FORM, {[](HWND dialog) {
                           platform::testing::ClickClient(GetDlgItem(dialog, IDC_NAME), 0, 5);
                         },
                         [&](HWND dialog) {
                           // A click leaves an empty selection, so its start is the caret position
                           // and the end pointer can be left null.
                           SendDlgItemMessageA(dialog, IDC_NAME, EM_GETSEL, reinterpret_cast<WPARAM>(&atStart), 0);
                           HWND edit = GetDlgItem(dialog, IDC_NAME);
                           HDC dc = GetDC(edit);
                           // A fresh device context has the system's default font. Without
                           // selecting the field's own font the measured width would not match the
                           // text on screen.
                           SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)));
                           SIZE five{0, 0};
                           GetTextExtentPoint32A(dc, "abcde", 5, &five);
                           ReleaseDC(edit, dc);
                           // Adds the field's two pixel inset to the width of "abcde", then one
                           // more pixel. If the five letters measure 30 pixels, the click is at 33
                           // and the nearest boundary is the one at 32, after character 5.
                           platform::testing::ClickClient(edit, 2 + five.cx + 1, 5);  // just past "e"
                         },
                         [&](HWND dialog) {
                           SendDlgItemMessageA(dialog, IDC_NAME, EM_GETSEL, reinterpret_cast<WPARAM>(&nearEnd), 0);
                           RECT client;
                           GetClientRect(GetDlgItem(dialog, IDC_NAME), &client);
                           // Far to the right of the eight letters, where the caret must stop at
                           // the text length, 8.
                           platform::testing::ClickClient(GetDlgItem(dialog, IDC_NAME), client.right - 2, 5);
                         },
                         [&](HWND dialog) {
                           SendDlgItemMessageA(dialog, IDC_NAME, EM_GETSEL, reinterpret_cast<WPARAM>(&pastEnd), 0);
                           EndDialog(dialog, 0);
                         }},
              [](HWND dialog) { SetDlgItemTextA(dialog, IDC_NAME, "abcdefgh"); });
  EXPECT_EQ(atStart, 0u);
  EXPECT_EQ(nearEnd, 5u);
  EXPECT_EQ(pastEnd, 8u);
}

}  // namespace
}  // namespace controls_test
