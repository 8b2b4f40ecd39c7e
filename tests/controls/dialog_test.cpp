// The dialog manager: creation, the initial focus, the keys, the close box, the owner, WM_QUIT.
#include <gtest/gtest.h>

#include "controls_test_ids.h"
#include "dialog_test_support.h"
#include "views/dialog_ids.h"

namespace controls_test {
namespace {

using platform::testing::Click;
using platform::testing::kAlt;
using platform::testing::kShift;
using platform::testing::PressKey;

// With no template there is no dialog whose end could enable the owner again, so a failed start
// must not leave it disabled.
TEST(Dialog, MissingTemplateAnswersMinusOneAndLeavesTheOwnerEnabled) {
  DialogHarness harness;
  EXPECT_EQ(harness.Run(999, {}), -1);
  EXPECT_TRUE(IsWindowEnabled(harness.Owner()));
}

TEST(Dialog, InitDialogGetsTheParameterAndTheFirstTabStopGetsTheFocus) {
  DialogHarness harness;
  HWND owner = harness.Owner();
  // Starts as true, the opposite of what is expected, so the check below fails if the step never
  // ran.
  bool ownerEnabledWhileUp = true;
  int focusedId = 0;
  INT_PTR result = harness.Run(IDD_FORM, {[&](HWND dialog) {
    // Read inside the step, while the dialog is still up; after EndDialog the focus has moved on.
    focusedId = GetDlgCtrlID(GetFocus());
    ownerEnabledWhileUp = IsWindowEnabled(owner);
    EndDialog(dialog, 42);
  }});
  EXPECT_EQ(result, 42);
  // The harness hands over this parameter, so the two values must be kept the same.
  EXPECT_EQ(harness.Record().initParam, 0x5151);
  EXPECT_EQ(harness.Record().firstFocusId, IDOK);
  EXPECT_EQ(focusedId, IDOK);
  EXPECT_FALSE(ownerEnabledWhileUp);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST(Dialog, ControlsAreCreatedInTemplateOrderWithTheDialogFont) {
  DialogHarness harness;
  harness.Run(IDD_FORM, {[&](HWND dialog) {
    const int order[] = {IDOK, IDCANCEL, IDC_LABEL, IDC_NAME, IDC_DRIVES, IDC_LINES, IDC_ONE,
                         IDC_TWO, IDC_THREE, IDC_GROUP, IDC_OWNER_DRAWN, IDC_DISABLED};
    // GW_CHILD gives the child at the top of the z-order and GW_HWNDNEXT the one below it. Tab
    // order follows the same chain, so a wrong creation order would also upset the keyboard tests.
    HWND child = GetWindow(dialog, GW_CHILD);
    for (int id : order) {
      ASSERT_NE(child, nullptr);
      EXPECT_EQ(GetDlgCtrlID(child), id);
      EXPECT_EQ(SendMessageA(child, WM_GETFONT, 0, 0), SendMessageA(dialog, WM_GETFONT, 0, 0));
      child = GetWindow(child, GW_HWNDNEXT);
    }
    // Without this, the comparison in the loop would also pass if no window had a font, as 0
    // equals 0.
    EXPECT_NE(SendMessageA(dialog, WM_GETFONT, 0, 0), 0);
    EndDialog(dialog, 0);
  }});
}

TEST(Dialog, DialogUnitsFollowTheFontsBaseUnits) {
  DialogHarness harness;
  harness.Run(IDD_FORM, {[&](HWND dialog) {
    // One rectangle serves two checks: left and top, 4 and 8 units, come out as the base units
    // themselves, and right and bottom as the size of the client area. With base units of 6 x 13
    // it becomes 6, 13, 300, 244.
    RECT units{4, 8, 200, 150};
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, units.right);   // the template's 200 x 150 units
    EXPECT_EQ(client.bottom, units.bottom);
    // 4 x units are one average character; 8 y units one character height.
    HDC dc = GetDC(dialog);
    // The metrics are those of the font selected in the device context, so the dialog's font must
    // be selected before they are read.
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(dialog, dc);
    EXPECT_EQ(units.bottom - 0, MulDiv(150, metrics.tmHeight, 8));
    EXPECT_EQ(units.top, metrics.tmHeight);
    RECT button;
    GetWindowRect(GetDlgItem(dialog, IDOK), &button);
    // units.left now holds the horizontal base unit, so a button of 50 units is 50 x left / 4
    // pixels wide; a base unit of 6 gives 75.
    EXPECT_EQ(button.right - button.left, MulDiv(50, units.left, 4));
    EndDialog(dialog, 0);
  }});
}

TEST(Dialog, TabAndShiftTabWalkTheTabStopsSkippingDisabledControls) {
  DialogHarness harness;
  std::vector<int> forward, backward;
  // Makes a step that notes the focused control in the given list. The step keeps a reference, so
  // both lists must outlive the run.
  auto record = [&](std::vector<int>& into) { return [&](HWND dialog) { into.push_back(FocusedId(dialog)); }; };
  std::vector<DialogHarness::Step> steps;
  // Key and reading are separate steps, so that each Tab is handled before the focus is read.
  // Seven Tabs go once around and return to OK.
  for (int i = 0; i < 7; ++i) {
    steps.push_back([](HWND) { PressKey(VK_TAB); });
    steps.push_back(record(forward));
  }
  // Goes on from OK, where the forward walk ended, so the first Shift+Tab wraps to the last tab
  // stop.
  for (int i = 0; i < 3; ++i) {
    steps.push_back([](HWND) { PressKey(VK_TAB, kShift); });
    steps.push_back(record(backward));
  }
  steps.push_back([](HWND dialog) { EndDialog(dialog, 0); });
  harness.Run(IDD_FORM, steps);
  // Of the radio buttons only IDC_ONE is a stop. The label, the group box and the disabled button
  // do not appear, and after the last stop the walk starts again at OK.
  EXPECT_EQ(forward, (std::vector<int>{IDCANCEL, IDC_NAME, IDC_DRIVES, IDC_LINES, IDC_ONE,
                                       IDC_OWNER_DRAWN, IDOK}));
  EXPECT_EQ(backward, (std::vector<int>{IDC_OWNER_DRAWN, IDC_ONE, IDC_LINES}));
}

TEST(Dialog, EnterAndEscEndTheDialogWithTheRightCommand) {
  struct Case {
    std::vector<unsigned> keys;
    INT_PTR result;
  };
  const Case cases[] = {
      {{VK_RETURN}, IDOK},
      {{VK_ESCAPE}, IDCANCEL},
      {{VK_TAB, VK_RETURN}, IDCANCEL},  // Enter clicks the focused push button
      {{VK_TAB, VK_TAB, VK_RETURN}, IDOK},  // in the edit field the default button is OK again
      {{VK_TAB, VK_TAB, VK_ESCAPE}, IDCANCEL},
  };
  for (const Case& c : cases) {
    // A new harness for each case, so that the focus starts on OK again and no record is carried
    // over.
    DialogHarness harness;
    std::vector<DialogHarness::Step> steps;
    // The key is captured by value, because the step runs after the loop variable is gone.
    for (unsigned key : c.keys) steps.push_back([key](HWND) { PressKey(key); });
    // No step calls EndDialog, so the result can only come from the command that the keys set off.
    EXPECT_EQ(harness.Run(IDD_FORM, steps), c.result) << c.keys.size() << " keys";
  }
}

// The first Tab moves from OK to Cancel, which takes over the default look. The second goes on to
// the edit field, which is no push button, so the look returns to OK.
TEST(Dialog, TheDefaultButtonLookFollowsTheFocus) {
  DialogHarness harness;
  DWORD okStyle = 0, cancelStyle = 0, okAfter = 0;
  harness.Run(IDD_FORM, {[](HWND) { PressKey(VK_TAB); },
                         [&](HWND dialog) {
                           // The button kind is a number in the low bits of the style, not a flag
                           // of its own, so it is masked out and compared whole.
                           okStyle = GetWindowLongA(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK;
                           cancelStyle = GetWindowLongA(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & BS_TYPEMASK;
                           PressKey(VK_TAB);
                         },
                         [&](HWND dialog) {
                           okAfter = GetWindowLongA(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK;
                           EndDialog(dialog, 0);
                         }});
  EXPECT_EQ(okStyle, BS_PUSHBUTTON);
  EXPECT_EQ(cancelStyle, BS_DEFPUSHBUTTON);
  EXPECT_EQ(okAfter, BS_DEFPUSHBUTTON);
}

// Whichever control takes the focus from a push button, the default frame returns to the
// dialog's default button, so that it shows what Enter does.
TEST(Dialog, TheDefaultButtonLookReturnsWhenAnyControlTakesTheFocus) {
  // One run for each kind of control: edit field, combo box, list box and radio button. Each has
  // to give the frame back in the same way.
  for (int id : {IDC_NAME, IDC_DRIVES, IDC_LINES, IDC_ONE}) {
    DialogHarness harness;
    DWORD cancelBefore = 0, okAfter = 0, cancelAfter = 0;
    harness.Run(IDD_FORM, {[&](HWND dialog) {
                             // With TRUE as the last argument, the first is the window to focus.
                             // Unlike a bare SetFocus, this message also lets the dialog manager
                             // update the default button.
                             SendMessageA(dialog, WM_NEXTDLGCTL,
                                          reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDCANCEL)), TRUE);
                             // Read before the focus moves on, to show that Cancel really had the
                             // frame that it must lose.
                             cancelBefore = GetWindowLongA(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & BS_TYPEMASK;
                             SendMessageA(dialog, WM_NEXTDLGCTL,
                                          reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
                           },
                           [&](HWND dialog) {
                             okAfter = GetWindowLongA(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK;
                             cancelAfter = GetWindowLongA(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & BS_TYPEMASK;
                             EndDialog(dialog, 0);
                           }});
    EXPECT_EQ(cancelBefore, BS_DEFPUSHBUTTON) << id;
    EXPECT_EQ(okAfter, BS_DEFPUSHBUTTON) << id;
    EXPECT_EQ(cancelAfter, BS_PUSHBUTTON) << id;
  }
}

// The close box must take the same road as the Cancel button: a command with IDCANCEL and
// BN_CLICKED, which then ends the dialog.
TEST(Dialog, TheCloseBoxEndsWithCancel) {
  DialogHarness harness;
  EXPECT_EQ(harness.Run(IDD_FORM, {[](HWND dialog) { Click(CloseBoxOf(dialog)); }}), IDCANCEL);
  ASSERT_FALSE(harness.Record().commands.empty());
  // Only the last command is compared, as other controls may have sent theirs before it.
  EXPECT_EQ(harness.Record().commands.back(), std::make_pair(IDCANCEL, static_cast<int>(BN_CLICKED)));
}

// The dialog's own loop takes WM_QUIT off the queue. It has to post it again, with the same exit
// code, or the loop outside the dialog would never learn that the program should end.
TEST(Dialog, QuitEndsTheDialogAndIsPostedAgain) {
  DialogHarness harness;
  HWND owner = harness.Owner();
  EXPECT_EQ(harness.Run(IDD_FORM, {[](HWND) { PostQuitMessage(7); }}), 0);
  EXPECT_TRUE(IsWindowEnabled(owner));
  ASSERT_TRUE(platform::testing::QuitPending());
  MSG message;
  // GetMessageA answers 0 for WM_QUIT. Taking it here also empties the queue, so the quit does not
  // reach the next test.
  EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), 0);
  EXPECT_EQ(message.wParam, 7u);
}

// The order matters: a disabled window cannot take the activation, so if the dialog were destroyed
// first, the activation could go to some other window.
TEST(Dialog, TheOwnerIsEnabledAgainBeforeTheDialogGoesAndGetsTheActivation) {
  DialogHarness harness;
  HWND owner = harness.Owner();
  bool enabledAtDestroy = false;
  harness.Run(IDD_FORM, {[](HWND dialog) { EndDialog(dialog, 1); }},
              [&](HWND dialog) {
                // Watch the dialog's destruction through a subclass of its OK button.
                static bool* flag;
                // The state is kept in statics because the window procedure must be a plain
                // function, and a lambda that captures cannot be turned into one.
                static HWND watchedOwner;
                flag = &enabledAtDestroy;
                watchedOwner = owner;
                static WNDPROC previous;
                // SetWindowLongA returns the procedure it replaces, which is kept so that all
                // messages can still be passed on to it.
                previous = reinterpret_cast<WNDPROC>(SetWindowLongA(
                    GetDlgItem(dialog, IDOK), GWL_WNDPROC,
                    reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                      // The OK button is a child and is destroyed along with the dialog, so its
                      // WM_DESTROY marks the moment at which the owner must already be enabled.
                      if (m == WM_DESTROY) *flag = IsWindowEnabled(watchedOwner) != FALSE;
                      return CallWindowProcA(previous, w, m, wp, lp);
                    })));
              });
  EXPECT_TRUE(enabledAtDestroy);
  EXPECT_EQ(GetActiveWindow(), owner);
}

// Alt+T checks the radio button it belongs to. A label cannot take the focus itself, so Alt+N
// passes it to the control that follows the label, the edit field IDC_NAME.
TEST(Dialog, AltMnemonicClicksARadioButtonAndALabelPassesTheFocusOn) {
  DialogHarness harness;
  UINT twoChecked = 0;
  int focusAfterLabel = 0;
  harness.Run(IDD_FORM, {[](HWND) { PressKey('T', kAlt); },
                         [&](HWND dialog) {
                           twoChecked = IsDlgButtonChecked(dialog, IDC_TWO);
                           PressKey('N', kAlt);
                         },
                         [&](HWND dialog) {
                           focusAfterLabel = FocusedId(dialog);
                           EndDialog(dialog, 0);
                         }});
  EXPECT_EQ(twoChecked, BST_CHECKED);
  EXPECT_EQ(focusAfterLabel, IDC_NAME);
}

// A button has no use for characters, so the dialog manager may treat a plain H as a mnemonic. In
// an edit field the same key would be typed as text.
TEST(Dialog, PlainMnemonicWorksWhenTheFocusedControlTakesNoCharacters) {
  DialogHarness harness;
  UINT threeChecked = 0;
  harness.Run(IDD_FORM, {[](HWND) { PressKey('H'); },  // the focus is on OK, a button
                         [&](HWND dialog) {
                           threeChecked = IsDlgButtonChecked(dialog, IDC_THREE);
                           EndDialog(dialog, 0);
                         }});
  EXPECT_EQ(threeChecked, BST_CHECKED);
}

// No steps are given, so the run must end through the EndDialog in WM_INITDIALOG alone, and 77 is
// the result passed there by the harness.
TEST(Dialog, EndDialogDuringInitDialogShowsNothingAndLeavesTheOwnerAlone) {
  DialogHarness harness;
  harness.Setup().endInInitDialog = true;
  EXPECT_EQ(harness.Run(IDD_FORM, {}), 77);
  EXPECT_TRUE(IsWindowEnabled(harness.Owner()));
}

TEST(Dialog, ABrushAnsweredToAColourMessagePaintsTheControl) {
  DialogHarness harness;
  // The test owns the brush: it must live as long as the dialog may paint with it, and is deleted
  // only after the run.
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  harness.Setup().staticBrush = red;
  COLORREF label = 0, button = 0;
  harness.Run(IDD_FORM, {[&](HWND dialog) {
    RECT client;
    GetClientRect(GetDlgItem(dialog, IDC_LABEL), &client);
    // The last pixel at the bottom right of the label, to show that the brush fills the whole
    // control and not just the ground behind the text.
    label = platform::testing::PixelAt(GetDlgItem(dialog, IDC_LABEL), client.right - 1, client.bottom - 1);
    RECT face;
    GetClientRect(GetDlgItem(dialog, IDOK), &face);
    // Three pixels in, past the raised edge, and at half height: the face of the button beside its
    // text.
    button = platform::testing::PixelAt(GetDlgItem(dialog, IDOK), 3, face.bottom / 2);
    EndDialog(dialog, 0);
  }});
  DeleteObject(red);
  EXPECT_EQ(label, RGB(255, 0, 0));
  EXPECT_EQ(button, GetSysColor(COLOR_BTNFACE));  // push buttons ask WM_CTLCOLORBTN
}

TEST(Dialog, SetDefIdMovesEnterToAnotherButton) {
  DialogHarness harness;
  LRESULT before = 0, after = 0;
  INT_PTR result = harness.Run(IDD_FORM, {[&](HWND dialog) {
                                             before = SendMessageA(dialog, DM_GETDEFID, 0, 0);
                                             // The focus leaves OK first, because Enter on a
                                             // focused push button clicks that button, whatever
                                             // the default id is.
                                             SetFocus(GetDlgItem(dialog, IDC_NAME));
                                             SendMessageA(dialog, DM_SETDEFID, IDCANCEL, 0);
                                             after = SendMessageA(dialog, DM_GETDEFID, 0, 0);
                                             PressKey(VK_RETURN);
                                           }});
  EXPECT_EQ(before, MAKELONG(IDOK, DC_HASDEFID));
  // The answer packs two values: the default id in the low word and DC_HASDEFID in the high word,
  // which tells that there is a default button.
  EXPECT_EQ(after, MAKELONG(IDCANCEL, DC_HASDEFID));
  EXPECT_EQ(result, IDCANCEL);
}

TEST(Dialog, BackgroundIsButtonFace) {
  DialogHarness harness;
  COLORREF corner = 0, middle = 0;
  harness.Run(IDD_FORM, {[&](HWND dialog) {
    // A point near the top left and one near the bottom right, so a background that was only
    // partly filled would show.
    corner = platform::testing::PixelAt(dialog, 1, 1);
    RECT client;
    GetClientRect(dialog, &client);
    middle = platform::testing::PixelAt(dialog, client.right - 3, client.bottom - 3);
    EndDialog(dialog, 0);
  }});
  EXPECT_EQ(corner, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(middle, GetSysColor(COLOR_BTNFACE));
}

TEST(Dialog, RealTemplatesOfTheProgramOpenWithTheirCaptions) {
  struct Case {
    int id;
    const char* caption;
  };
  const Case cases[] = {{views::dialog_ids::kChooseDrive, "Choose drive"},
                        {views::dialog_ids::kData, "Data"},
                        {views::dialog_ids::kMiscInfo, "Misc. info"},
                        {views::dialog_ids::kSlackSpace, "Slack Space"},
                        {views::dialog_ids::kGraphRange, "Graph range"}};
  for (const Case& c : cases) {
    DialogHarness harness;
    std::string caption;
    INT_PTR result = harness.Run(c.id, {[&](HWND dialog) {
      caption = WindowText(dialog);
      PressKey(VK_ESCAPE);
    }}, {}, reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000)));
    EXPECT_EQ(result, IDCANCEL) << c.id;
    EXPECT_EQ(caption, c.caption);
  }
}

}  // namespace
}  // namespace controls_test
