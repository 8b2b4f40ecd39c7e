// The message box: button sets, keys, focus movement, sizes, its sunken frame and how its wait
// ends.
#include "framework/msg_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "tests/framework/framework_test_support.h"

namespace framework {

namespace {

// A message box whose test acts right after the box exists (before the wait) and looks at it when
// a command arrives (during the wait, with the icon loaded).
class TestBox : public MsgWindow {
 public:
  // Records the box while its windows exist, then runs the hook last, so that a hook which drags
  // or closes the box cannot change the records. The two vectors are appended to: a test that
  // compares them after several runs has to clear them in between.
  void AfterCreate() override {
    for (int i = 0; i < BoxButtonCount; ++i) {
      char label[32] = {};
      GetWindowTextA(BoxButtons[i].hwnd, label, sizeof label);
      captions.push_back(label);
      buttonRects.push_back(RectInParent(BoxButtons[i].hwnd));
    }
    focusAtStart = GetFocus();
    boxRect = ScreenRect(hwnd);
    if (afterCreate) afterCreate(*this);
  }
  void CreateButtons() override {
    // Taken before the base class places the buttons, because centring the box later makes it a
    // pixel larger and positions measured against that size would be off.
    clientSize = ClientSize(hwnd);
    MsgWindow::CreateButtons();
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Both the owner's state and the hook come before the base handler, which acts on the button
    // and may end the wait. The hook can therefore still measure and capture the box.
    ownerEnabledDuringWait = IsWindowEnabled(owner) != 0;
    if (onCommand) onCommand(*this);
    MsgWindow::OnCommand(wParam, lParam);
  }

  std::function<void(TestBox&)> afterCreate;
  std::function<void(TestBox&)> onCommand;
  std::vector<std::string> captions;
  std::vector<RECT> buttonRects;
  HWND focusAtStart = nullptr;
  RECT boxRect{};
  SIZE clientSize{};  // when the buttons were placed, before centring
  // Starts as true, so a test expecting false also fails when no command arrived at all.
  bool ownerEnabledDuringWait = true;
};

class MsgWindowTest : public FrameworkTest {
 protected:
  void TearDown() override {
    if (IsWindow(box.hwnd)) DestroyWindow(box.hwnd);
    owner.Destroy();
    FrameworkTest::TearDown();
  }
  // Runs the box over the owner with black text on grey and a grey shadow.
  int Run(LPCSTR text, LPCSTR caption, UINT style, LPCSTR icon = nullptr) {
    return box.Run(owner.hwnd, text, caption, style, icon, 0x000000, 0xC0C0C0, 0x808080);
  }
  // Keys typed at once after creation.
  void Type(std::vector<UINT> keys) {
    // The keys are copied into the hook, since it runs later, inside Run, when the parameter is
    // gone. The hook stays set until another replaces it, so a further Run would type the same
    // keys again.
    box.afterCreate = [keys](TestBox&) {
      for (UINT key : keys) PressKey(key);
    };
  }

  // Declared before the box and therefore destructed after it. It is visible, as a real owner
  // would be, and Run disables it for the time of the wait.
  CountingWindow owner{WS_POPUP | WS_VISIBLE};
  TestBox box;
};

// The four vectors run in parallel, one entry per button, and must have equal lengths. The offsets
// follow from buttons 60 wide: two of them cover -70 to -10 and 10 to 70, with a gap of 20; three
// cover -100 to -40, -30 to 30 and 40 to 100, with gaps of 10.
struct ButtonSetCase {
  const char* name;
  UINT style;
  std::vector<std::string> captions;
  std::vector<int> offsets;  // of each button's left edge from the client area's centre
  std::vector<int> results;  // of pressing each button's mnemonic key
  std::vector<UINT> keys;
};

// GoogleTest prints a parameter through this function; without it a failure would show the
// structure's raw bytes.
void PrintTo(const ButtonSetCase& c, std::ostream* out) { *out << c.name; }

class ButtonSetTest : public MsgWindowTest, public ::testing::WithParamInterface<ButtonSetCase> {};

TEST_P(ButtonSetTest, OffersItsButtonsAndAnswersTheirResults) {
  const ButtonSetCase& c = GetParam();
  // One key ends one box, so the box is run once for each button and its layout is checked anew
  // every time.
  for (size_t i = 0; i < c.keys.size(); ++i) {
    Type({c.keys[i]});
    box.captions.clear();
    box.buttonRects.clear();
    EXPECT_EQ(Run("Line one\nLine two", "Caption", c.style), c.results[i]) << c.captions[i];
    // Must stop the test on a mismatch, because the loop below uses the expected count to index
    // the recorded rectangles.
    ASSERT_EQ(box.captions, c.captions);
    const int centre = box.clientSize.cx / 2;
    for (size_t b = 0; b < c.captions.size(); ++b) {
      const RECT placed = box.buttonRects[b];
      EXPECT_EQ(placed.left - centre, c.offsets[b]) << c.captions[b];
      EXPECT_EQ(placed.right - placed.left, 60);
      EXPECT_EQ(placed.bottom - placed.top, 30);
      // The buttons' upper edge lies two text lines above the bottom of the client area, whatever
      // the font's line height is.
      EXPECT_EQ(placed.top, box.clientSize.cy - 2 * box.lineHeight);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, ButtonSetTest,
    ::testing::Values(
        ButtonSetCase{"Ok", MB_OK, {"&Ok"}, {-30}, {IDOK}, {'O'}},
        ButtonSetCase{
            "OkCancel", MB_OKCANCEL, {"&Ok", "&Cancel"}, {-70, 10}, {IDOK, IDCANCEL}, {'O', 'C'}},
        ButtonSetCase{"YesNo", MB_YESNO, {"&Yes", "&No"}, {-70, 10}, {IDYES, IDNO}, {'Y', 'N'}},
        ButtonSetCase{"YesNoCancel",
                      MB_YESNOCANCEL,
                      {"&Yes", "&No", "&Cancel"},
                      {-100, -30, 40},
                      {IDYES, IDNO, IDCANCEL},
                      {'Y', 'N', 'C'}},
        // Sets the box does not offer become a single "&Ok".
        ButtonSetCase{"AbortRetryIgnore", MB_ABORTRETRYIGNORE, {"&Ok"}, {-30}, {IDOK}, {'O'}},
        ButtonSetCase{"RetryCancel", MB_RETRYCANCEL, {"&Ok"}, {-30}, {IDOK}, {'O'}}),
    [](const ::testing::TestParamInfo<ButtonSetCase>& test) {
      // GoogleTest puts this name into the test's own, so it must be unique and made of letters,
      // digits or underscores only.
      return std::string(test.param.name);
    });

TEST_F(MsgWindowTest, TheDefaultButtonHasTheFocusAndEnterChoosesIt) {
  const UINT style = MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3;
  Type({VK_RETURN});
  EXPECT_EQ(Run("Save?", "Question", style), IDCANCEL);
  // Compared after the box has closed, so the shared BoxButtons entry must still hold the handle
  // it had during the run. MB_DEFBUTTON3 counts from one and therefore means index 2.
  EXPECT_EQ(box.focusAtStart, BoxButtons[2].hwnd);
  Type({VK_SPACE});
  EXPECT_EQ(Run("Save?", "Question", style | 0), IDCANCEL);
  Type({VK_RETURN});
  EXPECT_EQ(Run("Save?", "Question", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

struct FocusMoveCase {
  UINT style;
  std::vector<UINT> keys;
  int result;
};

// Each case shows where the focus ended by pressing Enter there. Two Tabs from Yes pass No and
// stop on Cancel, so IDCANCEL is the answer.
TEST_F(MsgWindowTest, TabAndArrowsMoveTheFocusAroundTheButtons) {
  const FocusMoveCase cases[] = {
      // From the last button Tab and the right arrow wrap to the first.
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {VK_TAB, VK_RETURN}, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {VK_RIGHT, VK_RETURN}, IDYES},
      // From the first the left arrow wraps to the last.
      {MB_YESNOCANCEL, {VK_LEFT, VK_RETURN}, IDCANCEL},
      {MB_YESNOCANCEL, {VK_TAB, VK_TAB, VK_RETURN}, IDCANCEL},
      {MB_OKCANCEL, {VK_RIGHT, VK_RETURN}, IDCANCEL},
      // A one-button box keeps its focus.
      {MB_OK, {VK_TAB, VK_LEFT, VK_RETURN}, IDOK},
  };
  for (const FocusMoveCase& c : cases) {
    Type(c.keys);
    EXPECT_EQ(Run("Move", "Focus", c.style), c.result) << "style " << c.style;
  }
}

TEST_F(MsgWindowTest, AClickChoosesAButtonWhileTheOwnerIsDisabled) {
  // The point 20, 10 lies inside a 60 x 30 button, and index 1 of a Yes and No box is No.
  box.afterCreate = [](TestBox&) { ClickClient(BoxButtons[1].hwnd, 20, 10); };
  EXPECT_EQ(Run("Delete?", "Confirm", MB_YESNO), IDNO);
  EXPECT_FALSE(box.ownerEnabledDuringWait);
  EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
  EXPECT_FALSE(IsWindow(box.hwnd));
  EXPECT_EQ(box.hwnd, nullptr);
}

TEST_F(MsgWindowTest, NotificationsOtherThanClicksChangeNothing) {
  box.afterCreate = [](TestBox& b) {
    // The id is that of Yes, but the high word holds 1, while a click has 0 there. Taken for a
    // click, it would answer IDYES; the later N key can decide only if it was ignored.
    SendMessageA(b.hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(BoxButtons[0].id), 1), 0);
    PressKey('N');
  };
  EXPECT_EQ(Run("Delete?", "Confirm", MB_YESNO), IDNO);
}

TEST_F(MsgWindowTest, TheBoxSleepsUntilInputComes) {
  // Called only when the thread would block for want of messages: a box that polled without
  // blocking would never get here.
  int idleWaits = 0;
  platform::testing::OnIdle([&] {
    ++idleWaits;
    // A second idle wait means that the key did not end the box. It is counted and gets no further
    // input, so the final count shows it.
    if (idleWaits > 1) return false;
    PressKey('O');
    return true;
  });
  EXPECT_EQ(Run("Waiting", "Wait", MB_OKCANCEL), IDOK);
  // The handler refers to a local variable and has to be removed before the test returns.
  platform::testing::OnIdle({});
  EXPECT_EQ(idleWaits, 1);
}

TEST_F(MsgWindowTest, ACloseThatNoButtonCausedEndsTheWaitWithZero) {
  box.afterCreate = [](TestBox& b) { PostMessageA(b.hwnd, WM_CLOSE, 0, 0); };
  // The 0 cannot be mistaken for a choice, since IDOK, IDCANCEL, IDYES and IDNO are all nonzero.
  EXPECT_EQ(Run("Closing", "Close", MB_OKCANCEL), 0);
  EXPECT_FALSE(IsWindow(box.hwnd));
  EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
}

TEST_F(MsgWindowTest, AQuitMessageEndsTheWaitAndStaysQueued) {
  box.afterCreate = [](TestBox&) { PostQuitMessage(4); };
  EXPECT_EQ(Run("Quitting", "Quit", MB_OK), 0);
  MSG message{};
  // Only looked at and not removed: the box has to leave the quit, with its code 4, for the loop
  // outside it. The drain in TearDown takes it away.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 4u);
}

TEST_F(MsgWindowTest, AnEmptyTextGivesABoxOfSixLines) {
  Type({VK_RETURN});
  EXPECT_EQ(Run("", "", MB_OK), IDOK);
  // With no lines the text rectangle is only 8 pixels high and starts one line down. This is the
  // base case for the sizes of boxes with text.
  EXPECT_EQ(box.lineCount, 0);
  EXPECT_EQ(box.textRect.top, box.lineHeight);
  EXPECT_EQ(box.textRect.bottom, box.lineHeight + 8);
  // Created 6 lines high, then one pixel taller by centring.
  EXPECT_EQ(box.boxRect.bottom - box.boxRect.top, 6 * box.lineHeight + 1);
}

TEST_F(MsgWindowTest, TheBoxIsSizedFromItsTextLines) {
  Type({VK_RETURN});
  EXPECT_EQ(Run("First line\nsecond\n", "", MB_OK), IDOK);
  // A final line feed adds no line.
  EXPECT_EQ(box.lineCount, 2);
  EXPECT_EQ(box.textRect.left, MsgWindow::kPlainMargin);
  EXPECT_EQ(box.textRect.right, box.widest + 4 * box.charWidth + MsgWindow::kPlainMargin);
  EXPECT_EQ(box.textRect.bottom, 3 * box.lineHeight + 8);
  EXPECT_EQ(box.boxRect.right - box.boxRect.left, box.textRect.right + 16 + 1);
  EXPECT_EQ(box.boxRect.bottom - box.boxRect.top, 8 * box.lineHeight + 1);

  // Two line feeds in a row make an empty line.
  Type({VK_RETURN});
  Run("a\n\nb", "", MB_OK);
  EXPECT_EQ(box.lineCount, 3);
}

TEST_F(MsgWindowTest, EachLineIsCentredInTheTextRectangle) {
  platform::testing::Snapshot face;
  // The picture has to be taken when the command arrives, because the box is gone once Run
  // returns.
  box.onCommand = [&](TestBox& b) { face = platform::testing::CaptureWindow(b.hwnd); };
  Type({VK_RETURN});
  ASSERT_EQ(Run("A long first line of text\nshort", "", MB_OK), IDOK);
  // Kept doubled so that an odd sum loses no half pixel in a division.
  const int centreTwice = box.textRect.left + box.textRect.right;
  // Each line's ink, row band by row band, lies evenly about the rectangle's middle.
  for (int line = 0; line < 2; ++line) {
    const int top = box.textRect.top + 3 + line * box.lineHeight;
    // Starting values for an empty range: a band without black pixels keeps left above right and
    // fails the assertion below, instead of passing as centred.
    int left = face.width, right = -1;
    for (int y = top; y < top + box.lineHeight; ++y) {
      for (int x = 0; x < face.width; ++x) {
        if (face.At(x, y) != 0x000000) continue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    ASSERT_LE(left, right) << "line " << line;
    // The last inked column is included, so its outer edge is right + 1. Ink from 40 to 59 gives
    // 100, twice the middle 50. The tolerance of 3 is doubled too and allows a pixel and a half.
    EXPECT_NEAR(left + right + 1, centreTwice, 3) << "line " << line;
  }
}

TEST_F(MsgWindowTest, OnlyABoxWithoutIconIsWidenedByItsCaption) {
  const char* longCaption = "A caption much wider than the short text of this box";
  Type({VK_RETURN});
  Run("Short", "", MB_OK);
  const int plainWidest = box.widest;
  Type({VK_RETURN});
  Run("Short", longCaption, MB_OK);
  EXPECT_GT(box.widest, plainWidest);
  Type({VK_RETURN});
  Run("Short", longCaption, MB_OK | MB_ICONASTERISK);
  EXPECT_EQ(box.widest, plainWidest);
  EXPECT_EQ(box.textRect.left, MsgWindow::kIconMargin);
}

TEST_F(MsgWindowTest, TheTwoAndThreeButtonSetsHaveAMinimumWidth) {
  Type({VK_RETURN});
  // A single letter is far narrower than the buttons need, so the minimum shows: ten line heights
  // for two buttons and thirteen for three. At a line height of 16 these are 160 and 208.
  Run("x", "", MB_YESNO);
  EXPECT_EQ(box.textRect.right, 10 * box.lineHeight);
  Type({VK_RETURN});
  Run("x", "", MB_YESNOCANCEL);
  EXPECT_EQ(box.textRect.right, 13 * box.lineHeight);
}

TEST_F(MsgWindowTest, AnIconIsDrawnInsideASunkenFrame) {
  // The value 1 is none of the colours expected below, so the test fails if the hook did not run.
  COLORREF left = 1, top = 1, right = 1, bottom = 1, inside = 1;
  box.onCommand = [&](TestBox& b) {
    // Paints what is still pending at once; otherwise the pixels could be read before the frame is
    // drawn.
    UpdateWindow(b.hwnd);
    const RECT& t = b.textRect;
    const int midY = (t.top + t.bottom) / 2;
    const int midX = (t.left + t.right) / 2;
    left = ClientPixel(b.hwnd, t.left, midY);
    top = ClientPixel(b.hwnd, midX, t.top);
    // The right and bottom edges are read at t.right and t.bottom themselves, so the frame's light
    // lines lie on those coordinates and not one pixel inside them.
    right = ClientPixel(b.hwnd, t.right, midY);
    bottom = ClientPixel(b.hwnd, midX, t.bottom);
    // Taken one pixel in from the lower left corner, where neither text nor icon reaches, so it
    // shows the face colour passed to Run.
    inside = ClientPixel(b.hwnd, t.left + 1, t.bottom - 1);
    SnapshotWindow(b.hwnd, "message_box_question");
  };
  Type({'Y'});
  EXPECT_EQ(Run("Keep the results?", "Question", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
  EXPECT_NE(box.icon, nullptr);
  EXPECT_EQ(left, 0x808080u);
  EXPECT_EQ(top, 0x808080u);
  EXPECT_EQ(right, 0xFFFFFFu);
  EXPECT_EQ(bottom, 0xFFFFFFu);
  EXPECT_EQ(inside, 0xC0C0C0u);
}

TEST_F(MsgWindowTest, AMissingIconKeepsItsMarginButDrawsNoFrame) {
  COLORREF left = 1;
  box.onCommand = [&](TestBox& b) {
    UpdateWindow(b.hwnd);
    left = ClientPixel(b.hwnd, b.textRect.left, (b.textRect.top + b.textRect.bottom) / 2);
  };
  Type({VK_RETURN});
  EXPECT_EQ(Run("No icon here", "", MB_OK, MAKEINTRESOURCEA(9999)), IDOK);
  EXPECT_EQ(box.icon, nullptr);
  EXPECT_EQ(box.textRect.left, MsgWindow::kIconMargin);
  EXPECT_EQ(left, 0xC0C0C0u);
}

TEST_F(MsgWindowTest, EveryShowingTakesNewButtonIds) {
  Type({VK_RETURN});
  Run("One", "", MB_OK);
  const int firstId = BoxButtons[0].id;
  Type({VK_RETURN});
  Run("Two", "", MB_OK);
  // Ids rise from one box to the next, so a test that sends a button's command has to read the id
  // from BoxButtons while that box is open.
  EXPECT_GT(BoxButtons[0].id, firstId);
}

TEST_F(MsgWindowTest, PressingOnTheFaceAndDraggingMovesTheBox) {
  RECT before{}, after{};
  box.afterCreate = [&](TestBox& b) {
    before = ScreenRect(b.hwnd);
    // Starts near the corner, on the face and off the buttons. The drag has to come before Enter,
    // which ends the box, and the new place is read in onCommand, while the window still exists.
    DragClient(b.hwnd, 4, 4, 40, 25);
    PressKey(VK_RETURN);
  };
  box.onCommand = [&](TestBox& b) { after = ScreenRect(b.hwnd); };
  EXPECT_EQ(Run("Drag me", "Drag", MB_OK), IDOK);
  EXPECT_EQ(after.left - before.left, 40);
  EXPECT_EQ(after.top - before.top, 25);
}

}  // namespace

}  // namespace framework
