// Push buttons and status bars: ids, mnemonics, adoption, click reflection, subclassing and parts.
#include <gtest/gtest.h>

#include "framework/push_button.h"
#include "framework/status_bar.h"
#include "tests/framework/framework_test_support.h"

namespace framework {

namespace {

class ControlTest : public FrameworkTest {
 protected:
  // The parent is shown because the status bar's visible height depends on it.
  void SetUp() override { parent = MakePopup(RECT{0, 0, 400, 300}, nullptr, WS_VISIBLE); }
  // Destroying the parent takes its remaining controls along. By then the wrappers local to a test
  // are gone, so a test that subclasses its controls destroys them itself.
  void TearDown() override {
    DestroyWindow(parent);
    FrameworkTest::TearDown();
  }
  HWND parent = nullptr;
};

struct MnemonicCase {
  const char* caption;
  // Zero stands for a caption without a mnemonic.
  char mnemonic;
};

TEST_F(ControlTest, MnemonicIsTheCharacterAfterTheFirstAmpersand) {
  // The rule is literal. A doubled ampersand is not treated as an escape, so "A&&B" gives '&'. A
  // trailing one is followed only by the terminator and gives 0, a second one is ignored, and the
  // letter keeps its case.
  const MnemonicCase cases[] = {
      {"&Start", 'S'}, {"S&lack Space", 'l'}, {"E&xit", 'x'}, {"&Ok", 'O'},
      {"Plain", 0},    {"A&&B", '&'},         {"End&", 0},    {"&One &Two", 'O'},
  };
  for (const MnemonicCase& c : cases) {
    PushButton button;
    // Id 0 draws a fresh id each round, so no button adopts the window of an earlier caption.
    ASSERT_EQ(button.Create(parent, 0, c.caption, 0, 0, 60, 20), 1) << c.caption;
    EXPECT_EQ(button.mnemonic, c.mnemonic) << c.caption;
  }
}

TEST_F(ControlTest, AutomaticIdsComeFromOneCounter) {
  NextControlId = kFirstAutomaticControlId;
  StatusBar status;
  status.ReserveParts(1);
  status.AddPart(80, 0);
  ASSERT_EQ(status.CreateStatus(parent), 1);
  EXPECT_EQ(status.id, 900);
  PushButton button;
  ASSERT_EQ(button.Create(parent, 0, "&Ok", 0, 0, 60, 30), 1);
  EXPECT_EQ(button.id, 901);
  EXPECT_EQ(GetDlgCtrlID(button.hwnd), 901);
  // A chosen id is kept and takes nothing from the counter.
  PushButton chosen;
  ASSERT_EQ(chosen.Create(parent, 40001, "&Start", 0, 0, 60, 22), 1);
  EXPECT_EQ(chosen.id, 40001);
  EXPECT_EQ(NextControlId, 902);
}

TEST_F(ControlTest, CreateAdoptsAChildThatAlreadyHasTheId) {
  // For a child window the menu argument carries the control id, and 1003 is what Create finds
  // below.
  HWND existing =
      CreateWindowExA(0, "BUTTON", "From template", WS_CHILD | WS_VISIBLE, 5, 6, 70, 25, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(1003)), AppInstance, nullptr);
  ASSERT_NE(existing, nullptr);
  PushButton button;
  // Caption, place and size all differ from the existing window's, so any of them being applied
  // would show.
  ASSERT_EQ(button.Create(parent, 1003, "&Other", 100, 100, 10, 10), 1);
  EXPECT_EQ(button.hwnd, existing);
  // The window's user data holds the wrapper's address, which is the way back from a handle to its
  // object.
  EXPECT_EQ(GetWindowLongA(existing, GWL_USERDATA), reinterpret_cast<LONG_PTR>(&button));
  // Its text and place stay as they were.
  EXPECT_EQ(RectInParent(existing), (RECT{5, 6, 75, 31}));
  // A new child goes to the bottom of the z-order, so a second button would turn up as the next
  // window after this one.
  EXPECT_EQ(GetWindow(existing, GW_HWNDNEXT), nullptr);
}

struct ClickRecord {
  int calls = 0;
  int id = 0;
};

// This gets the address of a ClickRecord as its context and notes the id, so a test can check both
// the number of calls and the id passed.
void RecordClick(void* context, int id) {
  auto* record = static_cast<ClickRecord*>(context);
  ++record->calls;
  record->id = id;
}

TEST_F(ControlTest, ReflectedClicksReachTheHandlerOnlyForBnClicked) {
  PushButton button;
  ASSERT_EQ(button.Create(parent, 0, "&Ok", 0, 0, 60, 30), 1);
  // No handler: not dealt with.
  EXPECT_EQ(button.OnReflectedCommand(BN_CLICKED, button.id), 0);
  ClickRecord record;
  button.SetClickHandler(&record, RecordClick);
  // Even with a handler set, a code other than BN_CLICKED, which is 0, is reported as not dealt
  // with.
  EXPECT_EQ(button.OnReflectedCommand(1, button.id), 0);
  EXPECT_EQ(record.calls, 0);
  // The answer 1 tells the caller that the click is used up.
  EXPECT_EQ(button.OnReflectedCommand(BN_CLICKED, button.id), 1);
  EXPECT_EQ(record.calls, 1);
  EXPECT_EQ(record.id, button.id);
}

class ObservedButton : public PushButton {
 public:
  // The argument 1 asks for subclassing as part of Create. The plain buttons in these tests leave
  // it out and keep the window procedure they were made with.
  ObservedButton() : PushButton(1) {}
  // One private message is answered here and the rest goes to the base class. Without that call
  // the button would lose its text handling and painting.
  LRESULT OnSubclassMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_USER + 5) return PushButton::OnSubclassMessage(message, wParam, lParam);
    ++seen;
    return 9;
  }
  int seen = 0;
};

TEST_F(ControlTest, SubclassOnCreateRoutesMessagesToTheWrapper) {
  // Only the first replaced procedure is recorded, so an earlier test's value has to be cleared
  // for this button's to be seen.
  FirstPreviousProc = nullptr;
  ObservedButton button;
  ASSERT_EQ(button.Create(parent, 0, "Sub", 0, 0, 60, 30), 1);
  EXPECT_EQ(GetWindowLongA(button.hwnd, GWL_WNDPROC),
            reinterpret_cast<LONG_PTR>(SharedControlProc));
  // The 9 comes back through SharedControlProc, so the wrapper's result reaches the sender
  // unchanged.
  EXPECT_EQ(SendMessageA(button.hwnd, WM_USER + 5, 0, 0), 9);
  EXPECT_EQ(button.seen, 1);
  ASSERT_NE(FirstPreviousProc, nullptr);
  // What the wrapper does not handle still reaches the button: it keeps its text and paints.
  char text[8] = {};
  // The returned length leaves out the terminator, hence 3 for "Sub".
  EXPECT_EQ(GetWindowTextA(button.hwnd, text, sizeof text), 3);
  EXPECT_STREQ(text, "Sub");
  DrainMessages();

  // Later subclassing leaves the first replaced procedure on record.
  const WNDPROC first = FirstPreviousProc;
  ObservedButton second;
  ASSERT_EQ(second.Create(parent, 0, "Sub2", 0, 40, 60, 30), 1);
  EXPECT_EQ(FirstPreviousProc, first);
  // The wrappers go before their windows would.
  DestroyWindow(second.hwnd);
  DestroyWindow(button.hwnd);
}

TEST_F(ControlTest, SubclassWindowChangesNothingWithoutWindowOrProcedure) {
  PushButton button;
  ASSERT_EQ(button.Create(parent, 0, "x", 0, 0, 60, 30), 1);
  const LONG_PTR before = GetWindowLongA(button.hwnd, GWL_WNDPROC);
  EXPECT_EQ(SubclassWindow(button.hwnd, nullptr), nullptr);
  EXPECT_EQ(GetWindowLongA(button.hwnd, GWL_WNDPROC), before);
  // The local copy keeps the old handle value for the last check, whatever the wrapper's own field
  // holds by then.
  HWND gone = button.hwnd;
  DestroyWindow(gone);
  EXPECT_EQ(SubclassWindow(gone, SharedControlProc), nullptr);
}

// The average character width of the font the status window measures its parts with.
int StatusAverageWidth(const StatusBar& status) {
  auto font = reinterpret_cast<HFONT>(SendMessageA(status.hwnd, WM_GETFONT, 0, 0));
  // A null answer to WM_GETFONT means that the control draws with the system font.
  if (font == nullptr) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  HDC dc = GetDC(status.parent);
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // The earlier font goes back in before the context is released, so the context does not keep a
  // font that belongs to the status window.
  SelectObject(dc, previous);
  ReleaseDC(status.parent, dc);
  return metrics.tmAveCharWidth;
}

TEST_F(ControlTest, StatusPartsAreLaidOutFromTheRight) {
  StatusBar status;
  ASSERT_EQ(status.ReserveParts(3), 1);
  status.AddPart(10, 0);
  status.AddPart(20, 0);
  status.AddPart(30, 0);
  status.AddPart(40, 0);  // beyond the reserved parts: ignored
  EXPECT_EQ(status.partCount, 3);
  ASSERT_EQ(status.CreateStatus(parent), 1);
  // Unlike a push button, the status window holds no pointer to its wrapper.
  EXPECT_EQ(GetWindowLongA(status.hwnd, GWL_USERDATA), 0);

  status.OnParentSize(SIZE_RESTORED, MAKELPARAM(400, 300));
  const int width = ScreenRect(status.hwnd).right - ScreenRect(status.hwnd).left;
  EXPECT_EQ(width, 400);
  const int w = StatusAverageWidth(status);
  ASSERT_GT(w, 0);
  // The edges are set from right to left, after a gap of one character per part. With w = 7 and a
  // width of 400 they are 400 - 21 = 379, then 379 - 210 = 169, then 169 - 140 = 29. The first
  // part takes what is left, so its requested 10 characters play no role.
  EXPECT_EQ(status.partEdges[2], width - 3 * w);
  EXPECT_EQ(status.partEdges[1], width - 3 * w - 30 * w);
  EXPECT_EQ(status.partEdges[0], width - 3 * w - 30 * w - 20 * w);
}

TEST_F(ControlTest, OnePartEndsOneCharacterShortOfTheRightEdge) {
  StatusBar status;
  ASSERT_EQ(status.ReserveParts(1), 1);
  status.AddPart(80, 0);
  ASSERT_EQ(status.CreateStatus(parent), 1);
  status.OnParentSize(SIZE_RESTORED, MAKELPARAM(400, 300));
  // The gap is one character for one part, and the requested 80 has no effect: with an average
  // width of 7 the edge is at 393.
  EXPECT_EQ(status.partEdges[0], 400 - StatusAverageWidth(status));
  EXPECT_GT(status.VisibleHeight(), 0);
  // Only the parent is hidden, yet the bar counts as taking up no height, since a child of a
  // hidden window does not show.
  ShowWindow(parent, SW_HIDE);
  EXPECT_EQ(status.VisibleHeight(), 0);
}

TEST_F(ControlTest, AStatusBarWithoutPartsIgnoresPartTexts) {
  StatusBar status;
  EXPECT_EQ(status.ReserveParts(0), 0);
  status.AddPart(80, 0);
  ASSERT_EQ(status.CreateStatus(parent), 1);
  status.OnParentSize(SIZE_RESTORED, MAKELPARAM(400, 300));
  // With no parts reserved, 0 is already past the end and -1 lies before the start. Both calls
  // have to return without touching any part.
  status.SetPartText(0, "ignored");
  status.SetPartText(-1, "ignored");
  EXPECT_EQ(status.partCount, 0);
}

}  // namespace

}  // namespace framework
