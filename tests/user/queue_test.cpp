// The queue: posted messages, WM_QUIT, input, paint; sending; translation.
#include <gtest/gtest.h>

#include "message_log.h"

namespace user_tests {
namespace {

using QueueTest = UserTest;
using platform::testing::DispatchPending;

// The pump of long work: dispatches what is pending and reports a quit that is next.
bool PumpUntilQuitOrEmpty() {
  MSG message;
  // Peeking with PM_NOREMOVE first means GetMessageA below is reached when a message is known to
  // be there, so the pump does not wait. WM_QUIT is left in the queue and can be reported again;
  // an empty queue gives false.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    if (message.message == WM_QUIT) return true;
    GetMessageA(&message, nullptr, 0, 0);
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return false;
}

TEST_F(QueueTest, QuitIsReportedWithoutRemovalAfterTheMessagesAheadOfIt) {
  HWND window = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  Log().clear();
  PostMessageA(window, WM_USER + 1, 1, 0);
  PostMessageA(window, WM_USER + 2, 2, 0);
  // The quit shows once the posted messages are gone, and 7 comes back later as its wParam.
  PostQuitMessage(7);
  PostMessageA(window, WM_USER + 3, 3, 0);  // posted after the quit request: still comes first
  EXPECT_TRUE(PumpUntilQuitOrEmpty());
  EXPECT_EQ(Messages(window), (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
  // Peeking again and again leaves the quit in place.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(PumpUntilQuitOrEmpty());
  MSG message;
  // GetMessageA returns FALSE for WM_QUIT and, unlike the peeks, takes it out of the queue.
  EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), FALSE);
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 7u);
  EXPECT_FALSE(PumpUntilQuitOrEmpty());  // gone now
}

TEST_F(QueueTest, PostedMessagesComeBeforeInputAndInputBeforePaint) {
  HWND window = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  // Clears out what showing the window caused, its first paint included, so that the WM_PAINT
  // checked below comes from the InvalidateRect.
  DispatchPending();
  // The three are raised in the reverse of the expected order, so an order of mere arrival would
  // fail the test.
  InvalidateRect(window, nullptr, FALSE);
  platform::testing::PressKey('K');
  PostMessageA(window, WM_USER, 0, 0);
  Log().clear();
  DispatchPending();
  // The filter leaves out other messages, such as the WM_CHAR that the K key leads to.
  EXPECT_EQ(MessagesAmong({WM_USER, WM_KEYDOWN, WM_KEYUP, WM_PAINT}, window),
            (std::vector<UINT>{WM_USER, WM_KEYDOWN, WM_KEYUP, WM_PAINT}));
}

TEST_F(QueueTest, PaintComesOnlyWhileTheUpdateRegionIsNotEmpty) {
  HWND window = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  DispatchPending();  // the first paint after showing
  Log().clear();
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  RECT rect{10, 10, 20, 20};
  InvalidateRect(window, &rect, TRUE);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_PAINT);
  RECT update;
  // Reading the rectangle with FALSE neither erases nor validates, so the update region stays and
  // the next peek still finds a paint.
  EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_TRUE(EqualRect(&update, &rect));
  // Removing WM_PAINT does not validate: it comes again until the window paints.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_PAINT);
  DispatchMessageA(&message);  // the default procedure validates
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
  // Validating explicitly also ends it; a hidden window gets no paint at all.
  InvalidateRect(window, nullptr, FALSE);
  ValidateRect(window, nullptr);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  ShowWindow(window, SW_HIDE);
  InvalidateRect(window, nullptr, FALSE);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
  // One paint since the log was cleared: taking WM_PAINT out with a peek does not reach the window
  // procedure, so the log holds just the one that was dispatched.
  EXPECT_EQ(MessagesAmong({WM_PAINT}, window), std::vector<UINT>{WM_PAINT});
}

TEST_F(QueueTest, SentMessagesRunAtOnceAndPostedOnesWaitForTheLoop) {
  HWND window = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  // Returning false leaves a message unhandled; true makes result the answer, here 21 * 2 = 42.
  SetHandler([](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_USER) return false;
    result = static_cast<LRESULT>(wParam * 2);
    return true;
  });
  Log().clear();
  EXPECT_EQ(SendMessageA(window, WM_USER, 21, 0), 42);
  EXPECT_EQ(Log().size(), 1u);
  EXPECT_TRUE(PostMessageA(window, WM_USER, 1, 0));
  // The post is queued but has not run, so the log still holds just the sent message; the dispatch
  // after it brings the second entry.
  EXPECT_EQ(Log().size(), 1u);
  EXPECT_EQ(DispatchPending(), 1);
  EXPECT_EQ(Log().size(), 2u);
  // Messages for a destroyed window are dropped from the queue.
  PostMessageA(window, WM_USER, 1, 0);
  DestroyWindow(window);
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(QueueTest, FiltersSelectByWindowAndRange) {
  HWND first = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  HWND second = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  PostMessageA(first, WM_USER + 1, 0, 0);
  PostMessageA(second, WM_USER + 2, 0, 0);
  PostMessageA(first, WM_USER + 3, 0, 0);
  MSG message;
  // The window filter passes over the older message for the first window and leaves it queued.
  ASSERT_TRUE(PeekMessageA(&message, second, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER + 2);
  // Equal lower and upper bounds pick out a single message number, again ahead of the older
  // WM_USER + 1; 0, 0 sets no range.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER + 3);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER + 1);
  EXPECT_FALSE(PeekMessageA(&message, second, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, TranslateMessageMakesCharactersFromKeys) {
  MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  DispatchPending();
  struct Case {
    unsigned key;
    unsigned modifiers;
    // Zero means that the key must give no character message, as for the arrow and function keys.
    UINT charMessage;
    // Ctrl with a letter gives its place in the alphabet, so C gives 3; Alt gives WM_SYSCHAR in
    // place of WM_CHAR.
    WPARAM character;
  };
  const Case cases[] = {
      {'A', 0, WM_CHAR, 'a'},
      {'A', platform::testing::kShift, WM_CHAR, 'A'},
      {'7', 0, WM_CHAR, '7'},
      {'1', platform::testing::kShift, WM_CHAR, '!'},
      {VK_SPACE, 0, WM_CHAR, ' '},
      {VK_RETURN, 0, WM_CHAR, '\r'},
      {VK_OEM_PERIOD, 0, WM_CHAR, '.'},
      {'C', platform::testing::kControl, WM_CHAR, 3},
      {'S', platform::testing::kAlt, WM_SYSCHAR, 's'},
      {VK_LEFT, 0, 0, 0},
      {VK_F5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Log().clear();
    platform::testing::PressKey(c.key, c.modifiers);
    DispatchPending();
    std::vector<LoggedMessage> chars;
    for (const LoggedMessage& m : Log()) {
      if (m.message == WM_CHAR || m.message == WM_SYSCHAR) chars.push_back(m);
    }
    if (c.charMessage == 0) {
      EXPECT_TRUE(chars.empty()) << "key " << c.key;
      continue;
    }
    ASSERT_EQ(chars.size(), 1u) << "key " << c.key;
    EXPECT_EQ(chars[0].message, c.charMessage) << "key " << c.key;
    EXPECT_EQ(chars[0].wParam, c.character) << "key " << c.key;
  }
}

TEST_F(QueueTest, KeysOfAltCombinationsAreSystemKeys) {
  MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  DispatchPending();
  Log().clear();
  platform::testing::PressKey('X', platform::testing::kAlt);
  DispatchPending();
  std::vector<LoggedMessage> keys;
  for (const LoggedMessage& m : Log()) {
    if (m.message >= WM_KEYDOWN && m.message <= WM_SYSKEYUP && m.message != WM_SYSCHAR) keys.push_back(m);
  }
  // Alt goes down first and up last: Alt down, X down, X up, Alt up. The count is asserted because
  // the entries are indexed next.
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].message, WM_SYSKEYDOWN);
  EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_MENU));
  EXPECT_EQ(keys[1].message, WM_SYSKEYDOWN);
  EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>('X'));
  EXPECT_TRUE(keys[1].lParam & KF_ALTDOWN_BIT);
  EXPECT_EQ(keys[2].message, WM_SYSKEYUP);
  EXPECT_EQ(keys[3].message, WM_KEYUP);  // Alt released alone... as Windows reports it
  EXPECT_EQ(keys[3].wParam, static_cast<WPARAM>(VK_MENU));
  // The high bit says that the key is down; it must be clear once Alt is released.
  EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);
}

TEST_F(QueueTest, TimersComeAfterEverythingElseUntilKilled) {
  HWND window = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  ASSERT_EQ(SetTimer(window, 5, 1, nullptr), 5u);
  PostMessageA(window, WM_USER, 0, 0);
  MSG message;
  ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_USER);
  ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));  // waits for the elapse
  EXPECT_EQ(message.message, WM_TIMER);
  EXPECT_EQ(message.wParam, 5u);
  EXPECT_TRUE(KillTimer(window, 5));
  EXPECT_FALSE(KillTimer(window, 5));
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
}

TEST(QueueDeathTest, AnEndlessHeadlessWaitEndsTheTestWithAMessage) {
  // The threadsafe style runs the test binary anew for the child process instead of carrying on
  // from a fork, so the child starts without state left by earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A plain TEST has no fixture, so the statement chooses the display itself; the text is matched
  // against what the child writes to stderr before it dies.
  EXPECT_DEATH(
      {
        platform::testing::UseHeadlessDisplay();
        MSG message;
        GetMessageA(&message, nullptr, 0, 0);
      },
      "GetMessageA would wait forever");
}

TEST_F(QueueTest, AnIdleHandlerFeedsAWaitingLoop) {
  HWND window = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  // The queue must be empty here, or GetMessageA would return an older message without needing the
  // handler.
  DispatchPending();
  int calls = 0;
  platform::testing::OnIdle([&] {
    ++calls;
    PostMessageA(window, WM_USER, 0, 0);  // what a test would do once a dialog is up
    return true;
  });
  MSG message;
  ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_USER);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace user_tests
