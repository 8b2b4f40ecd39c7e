// The frame: creation of its three children, layout, FitWorkspace, the close protocol and the
// loops.
#include "framework/frame_window.h"

#include <gtest/gtest.h>

#include "framework/pump_pending.h"
#include "platform/testing.h"
#include "tests/framework/framework_test_support.h"

namespace framework {

namespace {

constexpr LPCSTR kWorkspaceClass = "FrameworkTestWorkspace";
// The workspace size that start-up asks for.
constexpr int kWorkspaceWidth = 598;
constexpr int kWorkspaceHeight = 382;

// A workspace that sizes its frame while it is being created, as the program's does.
class TestWorkspace : public Window {
 public:
  explicit TestWorkspace(FrameWindow& owner) : frame(owner) {
    windowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    RegisterWindowClass();
  }
  int Create(HWND parent, HMENU id, LPCSTR title, int x, int y, int width, int height) override {
    return CreateWindowHandle(kWorkspaceClass, parent, id, title, x, y, width, height);
  }
  int RegisterWindowClass() override {
    static bool registered = false;
    return RegisterClassOnce(registered,
                             ClassOf(kWorkspaceClass, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
  }
  int OnCreate() override {
    frame.FitWorkspace(kWorkspaceWidth, kWorkspaceHeight);
    return 1;
  }
  FrameWindow& frame;
};

class TestFrame : public FrameWindow {
 public:
  int CanClose() override { return canClose; }
  int PreShow() override { return preShow; }
  // Records the command and ends the loop.
  void OnCommand(WPARAM wParam, LPARAM) override {
    command = wParam;
    // The code 5 differs from the 0 that the frame's destruction posts, so a test can tell which
    // of the two ended its loop.
    PostQuitMessage(5);
  }
  int canClose = 1;
  int preShow = 0;
  WPARAM command = 0;
};

class FrameWindowTest : public FrameworkTest {
 protected:
  void SetUp() override {
    statusBar.ReserveParts(1);
    statusBar.AddPart(80, 0);
    bar.ReserveButtons(7);
  }
  void TearDown() override {
    // The close test leaves the handle null, hence the check. Destroying the frame posts a quit
    // message, which the drain below removes; left in the queue, it would end the next loop early.
    if (IsWindow(frame.hwnd)) DestroyWindow(frame.hwnd);
    DrainMessages();
    FrameworkTest::TearDown();
  }

  // The frame is declared before the workspace, which binds a reference to it, and so is also
  // destructed after it. The base class constructor has run by then, so AppInstance is set before
  // the workspace registers its class.
  TestFrame frame;
  ButtonBar bar;
  StatusBar statusBar;
  TestWorkspace workspace{frame};
};

TEST_F(FrameWindowTest, CreatesItsChildrenAndFitsTheWorkspace) {
  ASSERT_EQ(frame.CreateFrame(&workspace, &bar, &statusBar), 1);
  EXPECT_EQ(frame.barHeight, 28);
  EXPECT_EQ(bar.barHeight, 28);
  EXPECT_EQ(workspace.extendedStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
  EXPECT_NE(statusBar.hwnd, nullptr);

  // 382 plus two bar heights: one for the bar, one to make room for the status bar.
  EXPECT_EQ(ClientSize(frame.hwnd), (SIZE{kWorkspaceWidth, 438}));
  EXPECT_EQ(frame.clientWidth, kWorkspaceWidth);
  EXPECT_EQ(frame.clientHeight, 438);

  // While the frame is hidden the status bar counts 0: the workspace reaches the bottom.
  EXPECT_EQ(RectInParent(bar.hwnd), (RECT{0, 0, kWorkspaceWidth, 28}));
  EXPECT_EQ(RectInParent(workspace.hwnd), (RECT{0, 28, kWorkspaceWidth, 438}));
}

TEST_F(FrameWindowTest, ShowingTheFrameMakesRoomForTheStatusBar) {
  ASSERT_EQ(frame.CreateFrame(&workspace, &bar, &statusBar), 1);
  frame.ShowFrame(SW_SHOW);
  ASSERT_TRUE(IsWindowVisible(frame.hwnd));
  const int statusHeight = statusBar.VisibleHeight();
  ASSERT_GT(statusHeight, 0);
  EXPECT_EQ(RectInParent(workspace.hwnd), (RECT{0, 28, kWorkspaceWidth, 438 - statusHeight}));
  EXPECT_EQ(RectInParent(statusBar.hwnd), (RECT{0, 438 - statusHeight, kWorkspaceWidth, 438}));
  EXPECT_EQ(RectInParent(bar.hwnd), (RECT{0, 0, kWorkspaceWidth, 28}));
}

TEST_F(FrameWindowTest, FitWorkspaceKeepsTheFramesPlace) {
  ASSERT_EQ(frame.CreateFrame(&workspace, &bar, &statusBar), 1);
  // These 500 x 400 are the size of the whole window and are replaced by the next call; only the
  // position 40, 30 has to survive. The client height becomes 200 + 2 * 28 = 256, of which the
  // hidden frame's workspace gets 256 - 28 = 228.
  MoveWindow(frame.hwnd, 40, 30, 500, 400, FALSE);
  frame.FitWorkspace(300, 200);
  const RECT placed = ScreenRect(frame.hwnd);
  EXPECT_EQ(placed.left, 40);
  EXPECT_EQ(placed.top, 30);
  EXPECT_EQ(ClientSize(frame.hwnd), (SIZE{300, 256}));
  EXPECT_EQ(RectInParent(workspace.hwnd), (RECT{0, 28, 300, 256}));
}

TEST_F(FrameWindowTest, AHiddenBarTakesNoRoom) {
  bar.visible = 0;
  ASSERT_EQ(frame.CreateFrame(&workspace, &bar, &statusBar), 1);
  // One bar height is added instead of two.
  EXPECT_EQ(ClientSize(frame.hwnd), (SIZE{kWorkspaceWidth, 410}));
  EXPECT_FALSE(IsWindowVisible(bar.hwnd) && RectInParent(bar.hwnd).bottom > 0);
  EXPECT_EQ(RectInParent(workspace.hwnd), (RECT{0, 0, kWorkspaceWidth, 410}));
}

TEST_F(FrameWindowTest, PreShowCanTakeOverShowing) {
  ASSERT_EQ(frame.CreateFrame(&workspace, &bar, &statusBar), 1);
  frame.preShow = 1;
  frame.ShowFrame(SW_SHOW);
  EXPECT_FALSE(IsWindowVisible(frame.hwnd));
}

TEST_F(FrameWindowTest, CloseAsksCanCloseAndDestructionEndsTheLoop) {
  ASSERT_EQ(frame.CreateFrame(&workspace, &bar, &statusBar), 1);
  // One answer from CanClose governs both ways out: the close is ignored and the end of the
  // session is refused with 0.
  frame.canClose = 0;
  SendMessageA(frame.hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(frame.hwnd));
  EXPECT_EQ(SendMessageA(frame.hwnd, WM_QUERYENDSESSION, 0, 0), 0);

  frame.canClose = 1;
  EXPECT_EQ(SendMessageA(frame.hwnd, WM_QUERYENDSESSION, 0, 0), 1);
  // Copied first, so that the check after the close does not depend on what the bar object's own
  // handle holds by then.
  HWND barWindow = bar.hwnd;
  SendMessageA(frame.hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(frame.hwnd, nullptr);
  EXPECT_FALSE(IsWindow(barWindow));
  // The frame's destruction posted the quit message, with code 0.
  EXPECT_EQ(frame.RunMessageLoop(), 0);
}

TEST_F(FrameWindowTest, AcceleratorsReachTheFrameWhateverHasTheFocus) {
  ASSERT_EQ(frame.CreateFrame(&workspace, &bar, &statusBar), 1);
  ASSERT_EQ(bar.AddButton("E&xit", 60, 40007, 0), 1);
  frame.ShowFrame(SW_SHOW);
  // A table that cannot be loaded answers 0 and leaves the frame usable: the next call still
  // succeeds.
  EXPECT_EQ(frame.UseAccelerators(MAKEINTRESOURCEA(999)), 0);
  ASSERT_EQ(frame.UseAccelerators(MAKEINTRESOURCEA(102)), 1);
  // With the focus on a button the key message is addressed to that button and not to the frame.
  // The command must arrive at the frame all the same.
  SetFocus(bar.buttons[0].hwnd);
  ASSERT_EQ(GetFocus(), bar.buttons[0].hwnd);
  platform::testing::PressKey('X', platform::testing::kAlt);
  EXPECT_EQ(frame.RunMessageLoop(), 5);
  // An accelerator's command carries 1 in its high word.
  EXPECT_EQ(frame.command, MAKEWPARAM(40007, 1));
}

TEST_F(FrameWindowTest, FocusOnTheFrameGoesToTheWorkspace) {
  ASSERT_EQ(frame.CreateFrame(&workspace, &bar, &statusBar), 1);
  frame.ShowFrame(SW_SHOW);
  SetFocus(frame.hwnd);
  EXPECT_EQ(GetFocus(), workspace.hwnd);
}

class PumpTest : public FrameworkTest {};

TEST_F(PumpTest, AnEmptyQueueAnswersZeroAtOnce) {
  DrainMessages();
  EXPECT_EQ(PumpPending(), 0);
}

TEST_F(PumpTest, MessagesAheadOfAQuitAreDispatchedAndTheQuitStays) {
  CountingWindow counter;
  // The quit is handed out only after posted messages, so the pump meets all three before it. It
  // then answers 1 and leaves the quit for the loop that called it.
  for (int i = 0; i < 3; ++i) PostMessageA(counter.hwnd, WM_USER + 1, 0, 0);
  PostQuitMessage(7);
  EXPECT_EQ(PumpPending(), 1);
  EXPECT_EQ(counter.userMessages, 3);
  // Still there on every later call, until a loop takes it.
  EXPECT_EQ(PumpPending(), 1);
  MSG message{};
  // GetMessageA answers 0 for the quit message and takes it out of the queue, which is why the
  // pump answers 0 afterwards.
  EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), 0);
  EXPECT_EQ(message.wParam, 7u);
  EXPECT_EQ(PumpPending(), 0);
}

TEST_F(PumpTest, RunMessageLoopAnswersTheQuitCode) {
  CountingWindow counter;
  // No window is created for this frame: the loop serves the whole thread and works without a
  // handle.
  FrameWindow frame;
  PostMessageA(counter.hwnd, WM_USER + 1, 0, 0);
  PostQuitMessage(3);
  EXPECT_EQ(frame.RunMessageLoop(), 3);
  EXPECT_EQ(counter.userMessages, 1);
}

}  // namespace

}  // namespace framework
