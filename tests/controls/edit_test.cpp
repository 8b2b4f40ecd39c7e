// The single-line edit field in a dialog: typing, keys, selection and its notifications.
#include <gtest/gtest.h>

#include "controls_test_ids.h"
#include "dialog_test_support.h"

namespace controls_test {
namespace {

using platform::testing::kShift;
using platform::testing::PressKey;
using platform::testing::TypeText;

TEST(Edit, TypingBackspaceDeleteAndHomeEnd) {
  DialogHarness harness;
  std::string afterTyping, afterEditing;
  harness.Run(IDD_FORM, {[](HWND dialog) { SetFocus(GetDlgItem(dialog, IDC_NAME)); },
                         [](HWND) { TypeText("disk"); },
                         [&](HWND dialog) {
                           afterTyping = WindowText(GetDlgItem(dialog, IDC_NAME));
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
    changes += command == std::make_pair(IDC_NAME, static_cast<int>(EN_CHANGE));
  }
  EXPECT_EQ(changes, 8);  // four letters, backspace, delete, two more letters
}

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

TEST(Edit, TabbingIntoTheFieldSelectsItsText) {
  DialogHarness harness;
  LRESULT selection = 0;
  harness.Run(IDD_FORM, {[](HWND) {
                           PressKey(VK_TAB);
                           PressKey(VK_TAB);
                         },
                         [&](HWND dialog) {
                           selection = SendDlgItemMessageA(dialog, IDC_NAME, EM_GETSEL, 0, 0);
                           EndDialog(dialog, 0);
                         }},
              [](HWND dialog) { SetDlgItemTextA(dialog, IDC_NAME, "abc"); });
  EXPECT_EQ(LOWORD(static_cast<uintptr_t>(selection)), 0);
  EXPECT_EQ(HIWORD(static_cast<uintptr_t>(selection)), 3);
}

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
