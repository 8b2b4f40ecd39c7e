// Creation and destruction: message order, the default procedure around WM_NCCREATE,
// subclassing, classes, and handles of destroyed windows.
#include <gtest/gtest.h>

#include "message_log.h"
#include "platform/user/program.h"

namespace user_tests {
namespace {

using CreationTest = UserTest;

// The order for a visible top-level window. Tests use it both as the filter for the log and as the
// expected result, or leave out its first entry for a child.
const std::vector<UINT> kCreationMessages = {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
                                             WM_SIZE, WM_MOVE, WM_SHOWWINDOW};

TEST_F(CreationTest, TopLevelWindowGetsCreationMessagesInWindowsOrder) {
  HWND window = MakeWindow(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
  ASSERT_NE(window, nullptr);
  std::vector<UINT> expected = {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};
  EXPECT_EQ(Messages(window), expected);  // hidden: nothing about showing
  // WM_SIZE carries the client size; WM_MOVE the client origin.
  RECT client;
  GetClientRect(window, &client);
  for (const LoggedMessage& m : Log()) {
    if (m.message == WM_SIZE) {
      // The low word of lParam holds the width and the high word the height. A client area starts
      // at 0,0, so its right and bottom are its size.
      EXPECT_EQ(LOWORD(static_cast<uintptr_t>(m.lParam)), client.right);
      EXPECT_EQ(HIWORD(static_cast<uintptr_t>(m.lParam)), client.bottom);
    }
    if (m.message == WM_MOVE) {
      // The client origin is found by converting 0,0 to screen coordinates. The GET_ macros read
      // the words as signed, as positions can be negative.
      POINT origin{0, 0};
      ClientToScreen(window, &origin);
      EXPECT_EQ(GET_X_LPARAM(m.lParam), origin.x);
      EXPECT_EQ(GET_Y_LPARAM(m.lParam), origin.y);
    }
  }
}

TEST_F(CreationTest, VisibleWindowsAreShownAfterWmMoveAndChildrenGetNoMinMaxInfo) {
  HWND popup = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CAPTION, 10, 10, 300, 200);
  ASSERT_NE(popup, nullptr);
  // Only the listed messages are compared, because showing the window can bring others, such as
  // those for activation and focus.
  EXPECT_EQ(MessagesAmong(kCreationMessages, popup), kCreationMessages);
  EXPECT_EQ(GetActiveWindow(), popup);
  EXPECT_EQ(GetFocus(), popup);
  Log().clear();
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, popup, 0, 7);
  ASSERT_NE(child, nullptr);
  // Drops WM_GETMINMAXINFO, the first entry; the rest must arrive in the same order as for the
  // popup.
  std::vector<UINT> expected(kCreationMessages.begin() + 1, kCreationMessages.end());
  EXPECT_EQ(MessagesAmong(kCreationMessages, child), expected);
  EXPECT_EQ(MessagesAmong({WM_PARENTNOTIFY}, popup), std::vector<UINT>{WM_PARENTNOTIFY});
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  EXPECT_EQ(GetDlgItem(popup, 7), child);
}

TEST_F(CreationTest, DefWindowProcAnswersBeforeNcCreateAndSetsTheTitleAtIt) {
  std::vector<int> textLengthAt;
  SetHandler([&](HWND window, UINT message, WPARAM, LPARAM, LRESULT&) {
    // The text length is sampled once before WM_NCCREATE and once after it. Returning false lets
    // the default handling go on, and that is what stores the title.
    if (message == WM_GETMINMAXINFO || message == WM_CREATE) textLengthAt.push_back(GetWindowTextLengthA(window));
    return false;
  });
  HWND window = CreateWindowExA(0, LoggingClass(), "Title", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // Before WM_NCCREATE the window has no text; its default handling stored it.
  EXPECT_EQ(textLengthAt, (std::vector<int>{0, 5}));
  char text[16];
  EXPECT_EQ(GetWindowTextA(window, text, sizeof text), 5);
  EXPECT_STREQ(text, "Title");
  // The size of 3 includes the terminator, so two characters are copied and 2 is returned.
  EXPECT_EQ(GetWindowTextA(window, text, 3), 2);  // truncated to the buffer
  EXPECT_STREQ(text, "Ti");
}

TEST_F(CreationTest, CreationParameterReachesNcCreateAndCreate) {
  int object = 0;
  LONG_PTR atCreate = 0;
  // Follows the usual way of tying an object to its window: the pointer is stored at WM_NCCREATE,
  // so that it is there for later messages. Reading it back at WM_CREATE shows that the slot
  // already works during creation.
  SetHandler([&](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
    if (message == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
      SetWindowLongA(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    if (message == WM_CREATE) atCreate = GetWindowLongA(window, GWL_USERDATA);
    return false;
  });
  HWND window = CreateWindowExA(0, LoggingClass(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                platform::ProgramInstance(), &object);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(atCreate, reinterpret_cast<LONG_PTR>(&object));
  EXPECT_EQ(GetWindowLongA(window, GWL_HINSTANCE), reinterpret_cast<LONG_PTR>(platform::ProgramInstance()));
}

TEST_F(CreationTest, RefusedCreationReturnsNullAndCleansUp) {
  // Each message has its own refusing answer: FALSE for WM_NCCREATE, -1 for WM_CREATE. A window
  // refused at WM_NCCREATE never gets WM_DESTROY, only WM_NCDESTROY; one refused at WM_CREATE gets
  // both.
  struct Case {
    UINT refusedAt;
    LRESULT answer;
    std::vector<UINT> expectedTail;
  };
  const Case cases[] = {
      {WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
      {WM_CREATE, -1, {WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
  };
  for (const Case& c : cases) {
    // The log must hold this case's window alone, since its first entry supplies the handle
    // checked at the end.
    Log().clear();
    SetHandler([&](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
      // True with a result set replaces the default handling; false leaves every other message to
      // it.
      if (message != c.refusedAt) return false;
      result = c.answer;
      return true;
    });
    HWND window = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    EXPECT_EQ(window, nullptr);
    std::vector<UINT> all = Messages();
    // Only the end of the log is compared, from the refused message on. Casting the size to a
    // signed type keeps the iterator arithmetic signed.
    std::vector<UINT> tail(all.end() - static_cast<long>(c.expectedTail.size()), all.end());
    EXPECT_EQ(tail, c.expectedTail);
    // Creation returned null, so the log is the one place that still has the handle.
    EXPECT_FALSE(IsWindow(Log().front().window));
  }
}

LRESULT CALLBACK CountingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A window procedure gets no context argument, so the procedure to chain to and the call count are
// globals.
WNDPROC previousProc = nullptr;
int subclassCalls = 0;
LRESULT CALLBACK CountingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ++subclassCalls;
  // Answered here without chaining, so the class procedure neither sees nor logs this message.
  if (message == WM_USER + 1) return 42;
  return CallWindowProcA(previousProc, window, message, wParam, lParam);
}

TEST_F(CreationTest, SubclassingThroughWndProcSlotChainsToThePreviousProcedure) {
  HWND window = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  ASSERT_NE(window, nullptr);
  // SetWindowLongA returns the slot's old value, which is the procedure the subclass must call. It
  // is needed before the next message arrives.
  previousProc = reinterpret_cast<WNDPROC>(
      SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(CountingSubclass)));
  ASSERT_NE(previousProc, nullptr);
  EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(CountingSubclass));
  // Count and log start afresh, so the 2 expected below is exactly the private message and
  // WM_SETTEXT.
  subclassCalls = 0;
  Log().clear();
  EXPECT_EQ(SendMessageA(window, WM_USER + 1, 0, 0), 42);  // taken by the subclass
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(SetWindowTextA(window, "abc"));  // passed on to the class procedure
  EXPECT_EQ(subclassCalls, 2);
  EXPECT_EQ(Messages(window), std::vector<UINT>{WM_SETTEXT});
  EXPECT_EQ(GetWindowTextLengthA(window), 3);
  // A null procedure is refused and the slot kept.
  EXPECT_EQ(SetWindowLongA(window, GWL_WNDPROC, 0), 0);
  // The refused call returned 0, and the subclass is still installed.
  EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(CountingSubclass));
}

TEST_F(CreationTest, DestructionSendsDestroyParentFirstAndNcDestroyChildrenFirst) {
  HWND owner = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, owner);
  HWND grandChild = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, child);
  HWND popup = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, child);  // owned through its parent's top-level
  ASSERT_TRUE(owner && child && grandChild && popup);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
  // For an owned popup GetParent answers the owner; for a child window it answers the real parent.
  EXPECT_EQ(GetParent(popup), owner);
  EXPECT_EQ(GetParent(child), owner);
  Log().clear();
  ASSERT_TRUE(DestroyWindow(owner));
  std::vector<std::pair<HWND, UINT>> order;
  for (const LoggedMessage& m : Log()) {
    if (m.message == WM_DESTROY || m.message == WM_NCDESTROY) order.emplace_back(m.window, m.message);
  }
  // The owned popup is destroyed completely before its owner hears of anything. Then WM_DESTROY
  // goes down from parent to child, while the children still exist, and WM_NCDESTROY comes back
  // up, so a window gets its last message after all its descendants.
  std::vector<std::pair<HWND, UINT>> expected = {
      {popup, WM_DESTROY},     {popup, WM_NCDESTROY},       {owner, WM_DESTROY},
      {child, WM_DESTROY},     {grandChild, WM_DESTROY},    {grandChild, WM_NCDESTROY},
      {child, WM_NCDESTROY},   {owner, WM_NCDESTROY},
  };
  EXPECT_EQ(order, expected);
  for (HWND window : {owner, child, grandChild, popup}) EXPECT_FALSE(IsWindow(window));
  // The active and focused windows were among those destroyed, and no other is left to take over.
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(CreationTest, EveryCallOnADestroyedHandleFailsCleanly) {
  HWND window = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  ASSERT_TRUE(DestroyWindow(window));
  // The new window must get a different handle even in the same slot, otherwise the calls below
  // would act on it instead of failing.
  HWND successor = MakeWindow(WS_POPUP, 0, 0, 100, 100);  // may reuse the slot: must not alias
  ASSERT_NE(successor, window);
  RECT rect{1, 2, 3, 4};
  POINT point{5, 6};
  char text[8] = "x";
  PAINTSTRUCT paint{};
  // 0 is also a valid user data value, so only the error code tells failure from success. Clearing
  // it first proves that the next call set it.
  SetLastError(0);
  EXPECT_EQ(GetWindowLongA(window, GWL_USERDATA), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(DestroyWindow(window));
  EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessageA(window, WM_USER, 0, 0));
  EXPECT_FALSE(GetWindowRect(window, &rect));
  EXPECT_FALSE(GetClientRect(window, &rect));
  EXPECT_FALSE(ClientToScreen(window, &point));
  EXPECT_FALSE(SetWindowTextA(window, "y"));
  EXPECT_EQ(GetWindowTextA(window, text, sizeof text), 0);
  EXPECT_FALSE(ShowWindow(window, SW_SHOW));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(IsWindowEnabled(window));
  EXPECT_FALSE(EnableWindow(window, TRUE));
  EXPECT_FALSE(MoveWindow(window, 0, 0, 1, 1, TRUE));
  EXPECT_FALSE(SetWindowPos(window, nullptr, 0, 0, 1, 1, 0));
  EXPECT_FALSE(InvalidateRect(window, nullptr, TRUE));
  EXPECT_FALSE(UpdateWindow(window));
  EXPECT_EQ(BeginPaint(window, &paint), nullptr);
  EXPECT_EQ(GetDC(window), nullptr);
  EXPECT_EQ(GetParent(window), nullptr);
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
  EXPECT_EQ(SetFocus(window), nullptr);
  // The refused SetFocus must not have left the dead handle as the focus.
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_FALSE(BringWindowToTop(window));
  EXPECT_EQ(SetWindowRgn(window, nullptr, TRUE), 0);
  // A destroyed window is no valid parent, so the child is refused as well.
  EXPECT_EQ(CreateWindowExA(0, LoggingClass(), "", WS_CHILD, 0, 0, 1, 1, window, nullptr, nullptr, nullptr),
            nullptr);
  // The successor is untouched by all the calls made with the old handle.
  EXPECT_EQ(GetWindowLongA(successor, GWL_USERDATA), 0);
  EXPECT_TRUE(IsWindow(successor));
}

// Leaves everything to the default procedure and logs nothing, as the class test looks only at
// names and errors.
LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(CreationTest, ClassesAreFoundByNameFromAnyInstance) {
  WNDCLASSA description{};
  description.lpfnWndProc = PlainProc;
  description.lpszClassName = "UserTestGlobalClass";
  // With this style a class can be found from any instance: it is registered with a null one and
  // used below with the program's.
  description.style = CS_GLOBALCLASS;
  ATOM atom = RegisterClassA(&description);  // null instance, as global objects register
  // The class stays registered after the test, because its window is still alive at the end. When
  // the test is repeated in one process, the first registration therefore fails, and only with
  // this error.
  if (atom == 0) {
    ASSERT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);  // a repeated run of this test
  }
  SetLastError(0);
  EXPECT_EQ(RegisterClassA(&description), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  // Class names are matched without regard to case, while GetClassNameA returns the spelling used
  // at registration, 19 characters long.
  HWND window = CreateWindowExA(0, "usertestglobalCLASS", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                nullptr, platform::ProgramInstance(), nullptr);
  EXPECT_NE(window, nullptr);
  char name[32];
  EXPECT_EQ(GetClassNameA(window, name, sizeof name), 19);
  EXPECT_STREQ(name, "UserTestGlobalClass");
  SetLastError(0);
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
  // The window made above is deliberately kept, since a class in use cannot be unregistered.
  EXPECT_FALSE(UnregisterClassA("UserTestGlobalClass", nullptr));  // it still has a window
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
}

TEST_F(CreationTest, ChildWithoutParentIsRefused) {
  SetLastError(0);
  // No parent is passed, and a child window cannot be top-level, so creation fails with an error
  // of its own.
  EXPECT_EQ(MakeWindow(WS_CHILD, 0, 0, 10, 10), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);
}

}  // namespace
}  // namespace user_tests
