// Input: mouse routing and activation, focus, disabled windows and owners, the caption drag,
// the close box, double clicks, capture and the wheel.
#include <gtest/gtest.h>

#include "message_log.h"

namespace user_tests {
namespace {

using InputTest = UserTest;
using namespace platform::testing;

// Matching messages in arrival order; a null window takes those of all windows. The result holds
// copies, so it stays valid after Log().clear().
std::vector<LoggedMessage> Of(UINT message, HWND window = nullptr) {
  std::vector<LoggedMessage> found;
  for (const LoggedMessage& m : Log()) {
    if (m.message == message && (!window || m.window == window)) found.push_back(m);
  }
  return found;
}

TEST_F(InputTest, AClickActivatesItsWindowAndArrivesInClientCoordinates) {
  // The captioned popup's client area starts at (3, 22), so client point (5, 7) of the child is
  // (18, 39) on the screen.
  HWND first = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 200, 200);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, first);
  HWND second = MakeWindow(WS_POPUP | WS_VISIBLE, 300, 0, 100, 100);
  DispatchPending();
  // The window shown last is the active one, so the click below really has to change the
  // activation.
  ASSERT_EQ(GetActiveWindow(), second);
  Log().clear();
  ClickClient(child, 5, 7);
  DispatchPending();
  EXPECT_EQ(GetActiveWindow(), first);
  std::vector<UINT> order = MessagesAmong({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP});
  // WM_MOUSEACTIVATE appears twice because the child's default handling passes it to its parent.
  // The two WM_ACTIVATE are the old window losing activation and the new one gaining it, both
  // before the press is delivered.
  EXPECT_EQ(order, (std::vector<UINT>{WM_MOUSEACTIVATE, WM_MOUSEACTIVATE, WM_ACTIVATE, WM_ACTIVATE,
                                      WM_LBUTTONDOWN, WM_LBUTTONUP}));
  auto activations = Of(WM_ACTIVATE);
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0].window, second);
  EXPECT_EQ(LOWORD(activations[0].wParam), WA_INACTIVE);
  EXPECT_EQ(activations[1].window, first);
  EXPECT_EQ(LOWORD(activations[1].wParam), WA_CLICKACTIVE);
  auto downs = Of(WM_LBUTTONDOWN, child);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 5);
  EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 7);
  EXPECT_EQ(downs[0].wParam & MK_LBUTTON, MK_LBUTTON);
  // A click on the caption is non-client.
  Log().clear();
  // y = 8 lies in the caption, which runs from 3 to 22. The press then carries the hit-test code
  // in wParam instead of button flags.
  Click(POINT{100, 8});
  DispatchPending();
  auto ncDowns = Of(WM_NCLBUTTONDOWN, first);
  ASSERT_EQ(ncDowns.size(), 1u);
  EXPECT_EQ(ncDowns[0].wParam, static_cast<WPARAM>(HTCAPTION));
}

TEST_F(InputTest, AWindowAnsweringHitTransparentPassesClicksToTheSiblingsBeneathIt) {
  // Like a group box: created before the button inside it, so above it in z-order.
  HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HWND group = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 150, 150, parent);
  HWND button = MakeWindow(WS_CHILD | WS_VISIBLE, 30, 30, 60, 20, parent);
  // The handler stays installed after the test body returns, until TearDown, so the window handle
  // is captured by value.
  SetHandler([=](HWND window, UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (window != group || message != WM_NCHITTEST) return false;
    result = HTTRANSPARENT;
    return true;
  });
  DispatchPending();
  Log().clear();
  // This is (35, 35) in the parent, inside both the group and the button.
  ClickClient(button, 5, 5);
  DispatchPending();
  // Counting the presses of all windows shows that the group did not receive one as well.
  ASSERT_EQ(Of(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Of(WM_LBUTTONDOWN, button).size(), 1u);
  // Where only the group lies, its parent takes the click.
  Log().clear();
  // (120, 120) is inside the group, which spans 10 to 160, but outside the button, which ends at
  // (90, 50).
  ClickClient(parent, 120, 120);
  DispatchPending();
  ASSERT_EQ(Of(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Of(WM_LBUTTONDOWN, parent).size(), 1u);
}

TEST_F(InputTest, FocusMovesWithKillFocusThenSetFocus) {
  HWND frame = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HWND a = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, frame);
  HWND b = MakeWindow(WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, frame);
  // Activating the new frame gave it the focus.
  EXPECT_EQ(GetFocus(), frame);
  EXPECT_EQ(SetFocus(a), frame);
  Log().clear();
  EXPECT_EQ(SetFocus(b), a);
  // Both children belong to the active frame, so no activation messages mix in. Each message names
  // the other window in wParam: the one gaining the focus, then the one losing it.
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].window, a);
  EXPECT_EQ(Log()[0].message, WM_KILLFOCUS);
  EXPECT_EQ(Log()[0].wParam, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(Log()[1].window, b);
  EXPECT_EQ(Log()[1].message, WM_SETFOCUS);
  EXPECT_EQ(Log()[1].wParam, reinterpret_cast<WPARAM>(a));
  PressKey('Q');
  DispatchPending();
  EXPECT_EQ(Of(WM_KEYDOWN, b).size(), 1u);
  // Hiding the focus window hands the focus to its parent; disabling it leaves nobody.
  ShowWindow(b, SW_HIDE);
  EXPECT_EQ(GetFocus(), frame);
  // The focus has to be on this child first, because it is disabling the focus window that leaves
  // the focus empty.
  SetFocus(a);
  EnableWindow(a, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  // With no focus, keys go to the active window as system keys.
  Log().clear();
  PressKey('Q');
  DispatchPending();
  EXPECT_EQ(Of(WM_SYSKEYDOWN, frame).size(), 1u);
  EXPECT_TRUE(Of(WM_KEYDOWN).empty());
}

TEST_F(InputTest, ADisabledOwnerAndEverythingInItGetNoInputWhileItsPopupDoes) {
  HWND frame = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
  HWND button = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 80, 30, frame);
  // For a popup the parent argument names its owner, so the box is not inside the frame and stays
  // enabled when the frame is disabled.
  HWND box = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CAPTION, 400, 100, 200, 100, frame);
  // Setting the focus inside the frame also activates it, taking activation back from the box
  // shown last.
  SetFocus(button);
  ASSERT_EQ(GetActiveWindow(), frame);
  EnableWindow(frame, FALSE);
  // Together with disabling the owner this is the state of a modal dialog.
  SetActiveWindow(box);
  DispatchPending();
  Log().clear();
  ClickClient(button, 5, 5);
  // The key follows the focus, which has left the button with the activation, so it is counted for
  // the box below.
  PressKey(VK_RETURN);
  DispatchPending();
  for (const LoggedMessage& m : Log()) {
    EXPECT_FALSE(m.window == button && (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONUP));
    EXPECT_FALSE(m.window == frame && (m.message == WM_LBUTTONDOWN || m.message == WM_NCLBUTTONDOWN));
  }
  // The press on the disabled frame brought its box forward; the box takes keys and clicks.
  EXPECT_EQ(GetActiveWindow(), box);
  EXPECT_EQ(Of(WM_KEYDOWN, box).size(), 1u);
  Log().clear();
  ClickClient(box, 20, 20);
  DispatchPending();
  EXPECT_EQ(Of(WM_LBUTTONDOWN, box).size(), 1u);
  // A disabled child gives its parent the click instead.
  EnableWindow(frame, TRUE);
  // The frame is enabled again at this point; otherwise it could not take the click its disabled
  // child passes up.
  EnableWindow(button, FALSE);
  Log().clear();
  ClickClient(button, 5, 5);
  DispatchPending();
  EXPECT_TRUE(Of(WM_LBUTTONDOWN, button).empty());
  EXPECT_EQ(Of(WM_LBUTTONDOWN, frame).size(), 1u);
}

TEST_F(InputTest, TheCloseBoxClosesThroughSysCommandAndClose) {
  HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
  DispatchPending();
  RECT rect;
  GetWindowRect(window, &rect);
  // The middle of the close box: 4 of frame, 2 of gap and half of the 16 pixel button from the
  // right, and 9 below the top frame. For this window that is (186, 13).
  POINT closeBox{rect.right - 4 - 2 - 8, rect.top + 4 + 9};
  // WM_NCHITTEST takes screen coordinates. Stopping here keeps a misplaced point from making the
  // release outside the box look like a success.
  ASSERT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(closeBox.x, closeBox.y)), HTCLOSE);
  // Released outside the box: nothing happens.
  MoveMouse(closeBox);
  PressMouse(closeBox);
  ReleaseMouse(POINT{rect.left + 50, rect.top + 50});
  DispatchPending();
  EXPECT_TRUE(IsWindow(window));
  Log().clear();
  Click(closeBox);
  DispatchPending();
  EXPECT_FALSE(IsWindow(window));
  // The log outlives the window, and the destroyed handle serves only as a value to compare.
  std::vector<UINT> order = MessagesAmong({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}, window);
  EXPECT_EQ(order, (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

TEST_F(InputTest, AQuitAskedForWhileAClickIsRoutedEndsTheWaitingLoop) {
  // The close box acts while the release is being turned into messages, inside GetMessageA's
  // own search: the quit it leads to must still end the loop rather than leave it asleep.
  HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
  // The quit is posted from inside the destruction; returning false lets the default handling of
  // all messages run on.
  SetHandler([](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message == WM_DESTROY) PostQuitMessage(3);
    return false;
  });
  // Creation messages are emptied out first, so the loop below starts with the click.
  DispatchPending();
  RECT rect;
  GetWindowRect(window, &rect);
  Click(POINT{rect.right - 4 - 2 - 8, rect.top + 4 + 9});
  MSG message;
  int dispatched = 0;
  // GetMessageA answers zero for WM_QUIT, which ends the loop and leaves the exit code 3 in
  // wParam. The limit of 100 stops a loop that keeps getting messages but never the quit.
  while (GetMessageA(&message, nullptr, 0, 0)) {
    DispatchMessageA(&message);
    ASSERT_LT(++dispatched, 100);
  }
  EXPECT_EQ(message.wParam, 3u);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(InputTest, AltF4ClosesTheActiveWindow) {
  HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
  // No handler is set, so the default handling turns the system key into a close command and that
  // into WM_CLOSE and destruction.
  PressKey(VK_F4, kAlt);
  DispatchPending();
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(InputTest, DraggingTheCaptionMovesTheWindow) {
  HWND window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 100);
  DispatchPending();
  // The press is 10 below the window's top, in the caption. The pointer moves by (50, 40), which
  // takes the window from (100, 100) to (150, 140).
  Drag(POINT{180, 110}, POINT{230, 150});
  DispatchPending();
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 150);
  EXPECT_EQ(rect.top, 140);
  // A client press that asks for a caption drag, as the message box does, moves it too.
  SetHandler([](HWND w, UINT message, WPARAM, LPARAM, LRESULT& result) {
    // The caption press sent below comes back through this same handler. It has to be let through,
    // because the default handling is what carries out the drag.
    if (message != WM_LBUTTONDOWN) return false;
    SendMessageA(w, WM_NCLBUTTONDOWN, HTCAPTION, 0x00050005);
    result = 0;
    return true;
  });
  // (200, 200) now lies in the client area, which starts at (154, 163). Moving by (-10, 10) takes
  // the window to (140, 150).
  Drag(POINT{200, 200}, POINT{190, 210});
  DispatchPending();
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 140);
  EXPECT_EQ(rect.top, 150);
}

TEST_F(InputTest, DoubleClicksNeedTheClassStyle) {
  HWND plain = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  // This class carries CS_DBLCLKS; the one MakeWindow uses by default has no class style.
  HWND doubling = CreateWindowExA(0, LoggingClassWithBackground(), "", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100,
                                  nullptr, nullptr, nullptr, nullptr);
  DispatchPending();
  Log().clear();
  DoubleClick(ScreenPointOf(plain, 10, 10));
  DoubleClick(ScreenPointOf(doubling, 10, 10));
  DispatchPending();
  // Without the style the second press arrives as an ordinary WM_LBUTTONDOWN; with it,
  // WM_LBUTTONDBLCLK takes its place.
  EXPECT_EQ(Of(WM_LBUTTONDOWN, plain).size(), 2u);
  EXPECT_TRUE(Of(WM_LBUTTONDBLCLK, plain).empty());
  EXPECT_EQ(Of(WM_LBUTTONDOWN, doubling).size(), 1u);
  EXPECT_EQ(Of(WM_LBUTTONDBLCLK, doubling).size(), 1u);
  // Two separate clicks stay two clicks.
  Log().clear();
  ClickClient(doubling, 10, 10);
  ClickClient(doubling, 10, 10);
  DispatchPending();
  EXPECT_EQ(Of(WM_LBUTTONDOWN, doubling).size(), 2u);
}

TEST_F(InputTest, CaptureTakesTheMouseAndTheWheelGoesToTheFocus) {
  HWND frame = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
  HWND list = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, frame);
  HWND other = MakeWindow(WS_CHILD | WS_VISIBLE, 150, 10, 100, 100, frame);
  SetFocus(list);
  SetCapture(list);
  Log().clear();
  ClickClient(other, 5, 5);
  DispatchPending();
  auto downs = Of(WM_LBUTTONDOWN, list);
  ASSERT_EQ(downs.size(), 1u);
  // The click is at (155, 15) in the frame and the capturing list starts at (10, 10), so x is 155
  // - 10 = 145.
  EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 145);  // relative to the capturing window
  EXPECT_TRUE(Of(WM_LBUTTONDOWN, other).empty());
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  Log().clear();
  Wheel(ScreenPointOf(other, 5, 5), -WHEEL_DELTA);
  DispatchPending();
  auto wheels = Of(WM_MOUSEWHEEL);
  // The default handling passes the wheel on to the parent, so the frame may log it too. Only the
  // first receiver has to be the focus window.
  ASSERT_GE(wheels.size(), 1u);
  EXPECT_EQ(wheels[0].window, list);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -WHEEL_DELTA);
}

TEST_F(InputTest, DestroyingTheActiveWindowActivatesItsOwner) {
  HWND frame = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
  HWND box = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CAPTION, 50, 50, 100, 100, frame);
  // The box is the newest visible window, so it is active although its owner was shown first.
  EXPECT_EQ(GetActiveWindow(), box);
  DestroyWindow(box);
  EXPECT_EQ(GetActiveWindow(), frame);
  EXPECT_EQ(GetFocus(), frame);
}

}  // namespace
}  // namespace user_tests
