// Buttons in a dialog: clicks, Space, radio groups, owner drawing and the classic looks.
#include <gtest/gtest.h>

#include "controls_test_ids.h"
#include "dialog_test_support.h"

namespace controls_test {
namespace {

using platform::testing::Click;
using platform::testing::PressKey;
using platform::testing::PressMouse;
using platform::testing::ReleaseMouse;

// Adds 1 for each recorded pair that matches both id and code, so a doubled notification shows as
// a wrong count and not just as "seen".
int CountCommands(const Recorded& record, int id, int code) {
  int count = 0;
  for (const auto& command : record.commands) count += command == std::make_pair(id, code);
  return count;
}

// The click also gives the button the focus, which is why Space in the next step reaches it
// without a SetFocus. One BN_CLICKED from the mouse and one from the key make the expected 2.
TEST(Button, ClickAndSpaceSendOneBnClicked) {
  DialogHarness harness;
  harness.Run(IDD_FORM, {[](HWND dialog) { Click(CentreOfItem(dialog, IDC_OWNER_DRAWN)); },
                         [](HWND) { PressKey(VK_SPACE); },
                         [](HWND dialog) { EndDialog(dialog, 0); }});
  EXPECT_EQ(CountCommands(harness.Record(), IDC_OWNER_DRAWN, BN_CLICKED), 2);
}

// Press and release are in separate steps, so the pushed state can be read while the mouse button
// is still down.
TEST(Button, ReleasingOutsideTheButtonClicksNothing) {
  DialogHarness harness;
  bool pushedWhileDown = false;
  harness.Run(IDD_FORM, {[](HWND dialog) { PressMouse(CentreOfItem(dialog, IDC_OWNER_DRAWN)); },
                         [&](HWND dialog) {
                           // BM_GETSTATE answers several flags in one value, so the pushed bit is
                           // masked out before it becomes a bool.
                           pushedWhileDown = SendDlgItemMessageA(dialog, IDC_OWNER_DRAWN, BM_GETSTATE, 0, 0) & BST_PUSHED;
                           POINT outside = CentreOfItem(dialog, IDC_LINES);
                           // The pointer moves off before the release, so the mouse button comes
                           // up over the list box and the press must be dropped without a
                           // BN_CLICKED.
                           platform::testing::MoveMouse(outside);
                           ReleaseMouse(outside);
                         },
                         [](HWND dialog) { EndDialog(dialog, 0); }});
  EXPECT_TRUE(pushedWhileDown);
  EXPECT_EQ(CountCommands(harness.Record(), IDC_OWNER_DRAWN, BN_CLICKED), 0);
}

TEST(Button, DisabledButtonsTakeNoClick) {
  DialogHarness harness;
  harness.Run(IDD_FORM, {[](HWND dialog) { Click(CentreOfItem(dialog, IDC_DISABLED)); },
                         [](HWND dialog) {
                           // BM_CLICK reaches the control without any mouse input, so this covers
                           // a second way in that a disabled button must refuse as well.
                           SendDlgItemMessageA(dialog, IDC_DISABLED, BM_CLICK, 0, 0);
                           EndDialog(dialog, 0);
                         }});
  EXPECT_EQ(CountCommands(harness.Record(), IDC_DISABLED, BN_CLICKED), 0);
}

// IDC_ONE is checked before the first step. The click on IDC_TWO must clear it, giving 0, 1, 0,
// and the Down key must then move both focus and check to IDC_THREE, giving 0, 0, 1.
TEST(Button, AutoRadioButtonsCheckOneOfTheirGroup) {
  DialogHarness harness;
  std::vector<UINT> afterClick, afterArrow;
  auto checks = [](HWND dialog) {
    return std::vector<UINT>{IsDlgButtonChecked(dialog, IDC_ONE), IsDlgButtonChecked(dialog, IDC_TWO),
                             IsDlgButtonChecked(dialog, IDC_THREE)};
  };
  harness.Run(IDD_FORM, {[](HWND dialog) { Click(CentreOfItem(dialog, IDC_TWO)); },
                         [&](HWND dialog) {
                           // The states are taken before the key goes out; what the key does is
                           // read in the following step.
                           afterClick = checks(dialog);
                           PressKey(VK_DOWN);
                         },
                         [&](HWND dialog) {
                           afterArrow = checks(dialog);
                           EndDialog(dialog, 0);
                         }},
              [](HWND dialog) { CheckRadioButton(dialog, IDC_ONE, IDC_THREE, IDC_ONE); });
  EXPECT_EQ(afterClick, (std::vector<UINT>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}));
  EXPECT_EQ(afterArrow, (std::vector<UINT>{BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED}));
}

TEST(Button, WithoutGroupStylesTheWholeDialogIsOneGroup) {
  // The range dialog's radio buttons carry neither WS_GROUP nor WS_TABSTOP.
  DialogHarness harness;
  std::vector<UINT> checks;
  // IDC_TWO starts checked, so the click on IDC_THREE has to clear a neighbour that no WS_GROUP
  // style ties to it.
  harness.Run(IDD_RANGE, {[](HWND dialog) { Click(CentreOfItem(dialog, IDC_THREE)); },
                          [&](HWND dialog) {
                            for (int id : {IDC_ONE, IDC_TWO, IDC_THREE}) checks.push_back(IsDlgButtonChecked(dialog, id));
                            EndDialog(dialog, 0);
                          }},
              [](HWND dialog) { CheckRadioButton(dialog, IDC_ONE, IDC_THREE, IDC_TWO); });
  EXPECT_EQ(checks, (std::vector<UINT>{BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED}));
}

// The button is held across a step, so that a draw in the pressed state can be recorded before the
// release.
TEST(Button, OwnerDrawnButtonGetsDrawItemWithItsStates) {
  DialogHarness harness;
  harness.Run(IDD_FORM, {[](HWND dialog) { PressMouse(CentreOfItem(dialog, IDC_OWNER_DRAWN)); },
                         [](HWND dialog) { ReleaseMouse(CentreOfItem(dialog, IDC_OWNER_DRAWN)); },
                         [](HWND dialog) { EndDialog(dialog, 0); }});
  const auto& items = harness.Record().drawItems;
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front().CtlType, ODT_BUTTON);
  EXPECT_EQ(items.front().CtlID, static_cast<UINT>(IDC_OWNER_DRAWN));
  // The first request must ask for the whole button, since nothing of it has been drawn yet.
  EXPECT_EQ(items.front().itemAction, ODA_DRAWENTIRE);
  EXPECT_NE(items.front().hDC, nullptr);
  bool sawSelected = false, sawFocus = false;
  for (const auto& item : items) {
    // The states are gathered over all requests, because no single request has to carry both
    // selection and focus.
    sawSelected |= (item.itemState & ODS_SELECTED) != 0;
    sawFocus |= (item.itemState & ODS_FOCUS) != 0;
    // The rectangle is in the button's own client coordinates, so it starts at 0, 0 wherever the
    // button stands in the dialog.
    EXPECT_EQ(item.rcItem.left, 0);
    EXPECT_EQ(item.rcItem.top, 0);
  }
  EXPECT_TRUE(sawSelected);
  EXPECT_TRUE(sawFocus);
}

// The colour messages come only while controls paint, so painting is forced before the dialog
// ends; otherwise the record could still be empty.
TEST(Button, ControlsAskTheirParentForColours) {
  DialogHarness harness;
  harness.Run(IDD_FORM, {[](HWND dialog) {
    UpdateWindow(dialog);
    platform::testing::PixelAt(dialog, 0, 0);  // paints what is due
    EndDialog(dialog, 0);
  }});
  // Looks for one request with both this message and this control id; how often or in what order
  // they came does not matter.
  auto asked = [&](UINT message, int id) {
    for (const auto& request : harness.Record().colorRequests) {
      if (request.first == message && request.second == id) return true;
    }
    return false;
  };
  // Only the push button asks with WM_CTLCOLORBTN. The label, the group box and the radio button
  // all ask with WM_CTLCOLORSTATIC, although the last two are of the button class.
  EXPECT_TRUE(asked(WM_CTLCOLORBTN, IDOK));
  EXPECT_TRUE(asked(WM_CTLCOLORSTATIC, IDC_LABEL));
  EXPECT_TRUE(asked(WM_CTLCOLORSTATIC, IDC_GROUP));
  EXPECT_TRUE(asked(WM_CTLCOLORSTATIC, IDC_ONE));
  EXPECT_TRUE(asked(WM_CTLCOLORLISTBOX, IDC_LINES));
}

// Pixels of a button in the dialog's client coordinates.
struct ButtonPixels {
  platform::testing::Snapshot snapshot;
  RECT rect;  // the button in the snapshot
};

// Must be called while the dialog is up, as it needs the live window. The result holds the pixels
// and the size, so the checks can run after the dialog has ended.
ButtonPixels Capture(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  ButtonPixels pixels{platform::testing::CaptureWindow(button), {}};
  GetClientRect(button, &pixels.rect);
  return pixels;
}

TEST(Button, DefaultButtonHasTheThickerBorderAndDisabledTextIsGrey) {
  DialogHarness harness;
  ButtonPixels ok, cancel, disabled;
  harness.Run(IDD_FORM, {[&](HWND dialog) {
    ok = Capture(dialog, IDOK);
    cancel = Capture(dialog, IDCANCEL);
    disabled = Capture(dialog, IDC_DISABLED);
    EndDialog(dialog, 0);
  }});
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  // The default button: a black line outside the raised edge, whose highlight comes one in.
  EXPECT_EQ(ok.snapshot.At(0, 0), black);
  // The middle of the top edge is sampled as well as the corner, to show a line and not a single
  // dark pixel.
  EXPECT_EQ(ok.snapshot.At(ok.rect.right / 2, 0), black);
  EXPECT_EQ(ok.snapshot.At(1, 1), white);
  // A plain button starts with the white highlight at its edge.
  EXPECT_EQ(cancel.snapshot.At(0, 0), white);
  EXPECT_EQ(cancel.snapshot.At(cancel.rect.right / 2, 0), white);
  // Disabled text: grey ink with its white emboss, no black text.
  int grey = 0, blackInside = 0;
  // Three pixels are left out on each side, so the frame is not counted as text. In a button 50
  // pixels wide, x runs from 3 to 46.
  for (int y = 3; y < disabled.rect.bottom - 3; ++y) {
    for (int x = 3; x < disabled.rect.right - 3; ++x) {
      COLORREF pixel = disabled.snapshot.At(x, y);
      grey += pixel == GetSysColor(COLOR_GRAYTEXT);
      blackInside += pixel == black;
    }
  }
  // The bound is loose on purpose of the check: it asks for visible ink, not for the exact glyphs
  // of a font.
  EXPECT_GT(grey, 10);
  EXPECT_EQ(blackInside, 0);
  int okInk = 0;
  // The same inner area as for the disabled button, so the black line around the default button
  // does not count as ink.
  for (int y = 3; y < ok.rect.bottom - 3; ++y) {
    for (int x = 3; x < ok.rect.right - 3; ++x) okInk += ok.snapshot.At(x, y) == black;
  }
  EXPECT_GT(okInk, 10);  // enabled text is black
}

}  // namespace
}  // namespace controls_test
