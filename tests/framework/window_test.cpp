// The window base: attachment, the dispatcher's results and the handle's life.
#include "framework/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/control.h"
#include "platform/testing.h"
#include "tests/framework/framework_test_support.h"

namespace framework {

namespace {

constexpr LPCSTR kRecordingClass = "FrameworkRecordingClass";

// A window object that records which handlers ran, with answers a test can choose.
class RecordingWindow : public Window {
 public:
  // The class is registered by the constructor, so an object that has made no window is enough for
  // others to use the class.
  RecordingWindow() { RegisterWindowClass(); }
  ~RecordingWindow() {
    // Destroying the window sends messages that still append to the vectors below. It has to
    // happen here, while the members and this class's overrides are alive.
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }

  int RegisterWindowClass() override {
    static bool registered = false;
    return RegisterClassOnce(registered, ClassOf(kRecordingClass, 0, nullptr));
  }

  int Make(HWND parent = nullptr) {
    windowStyle = parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP;
    return CreateWindowHandle(kRecordingClass, parent, nullptr, "recorded", 10, 10, 200, 100);
  }

  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Recorded before it is passed on, so a message sent from within a handler comes after the one
    // that caused it.
    messages.push_back(message);
    return Window::WndProc(message, wParam, lParam);
  }
  int OnCreate() override {
    // Copied during the call, since a look at the handle after creation could not tell whether it
    // was already known here.
    handleDuringCreate = hwnd;
    calls.push_back("OnCreate");
    return createAnswer;
  }
  void OnDestroy() override { calls.push_back("OnDestroy"); }
  int OnTerminate() override {
    calls.push_back("OnTerminate");
    return 0;
  }
  void OnDestroyed() override { calls.push_back("OnDestroyed"); }
  void OnEndSession(WPARAM, LPARAM) override { calls.push_back("OnEndSession"); }
  void OnDrawItem(WPARAM, LPARAM) override { calls.push_back("OnDrawItem"); }
  void OnNotify(WPARAM, LPARAM) override { calls.push_back("OnNotify"); }
  int OnOtherMessage(UINT message, WPARAM, LPARAM) override {
    // Only this one message is logged, because many others arrive here and would upset the
    // comparisons of whole call lists. The chosen answer applies to them all, however.
    if (message == WM_GETTEXTLENGTH) calls.push_back("OnOtherMessage");
    return otherAnswer;
  }

  int createAnswer = 1;
  int otherAnswer = 0;
  HWND handleDuringCreate = nullptr;
  std::vector<UINT> messages;
  std::vector<std::string> calls;
};

// A control wrapper whose reflected notifications answer a chosen value.
class NotifiedControl : public Control {
 public:
  int OnReflectedNotify(NMHDR* header) override {
    seenCode = header->code;
    return answer;
  }
  int answer = 42;
  UINT seenCode = 0;
};

class WindowTest : public FrameworkTest {};

TEST_F(WindowTest, AttachesAtNcCreateAndKnowsItsHandleDuringCreation) {
  RecordingWindow window;
  ASSERT_EQ(window.Make(), 1);
  EXPECT_NE(window.hwnd, nullptr);
  EXPECT_EQ(window.handleDuringCreate, window.hwnd);
  ASSERT_FALSE(window.messages.empty());
  // WM_GETMINMAXINFO comes before WM_NCCREATE and so goes to DefWindowProcA, not the object.
  EXPECT_EQ(window.messages.front(), WM_NCCREATE);
  // The window's user data holds the address of its object, which is how a message finds the
  // object. A window made without an object has 0 there.
  EXPECT_EQ(GetWindowLongA(window.hwnd, GWL_USERDATA), reinterpret_cast<LONG_PTR>(&window));
}

TEST_F(WindowTest, ACreateThatNoClassSuppliesWarnsAndFails) {
  RecordingWindow window;
  bool warned = false;
  // The warning box waits for a key: look at it, then close it.
  platform::testing::OnIdle([&] {
    // Once the box was found there is nothing more to supply. Enter is pressed on the first idle
    // wait whether or not it was found, and the flag decides the test.
    if (warned) return false;
    HWND box = FindWindowA(nullptr, "App Error");
    warned = box != nullptr;
    PressKey(VK_RETURN);
    return true;
  });
  // This class does not override Create, so the base version runs. It names no window class to
  // create from, hence the warning and the result 0.
  EXPECT_EQ(window.Create(nullptr, nullptr, "", 0, 0, 10, 10), 0);
  // The handler refers to the local flag and must not outlive it.
  platform::testing::OnIdle({});
  EXPECT_TRUE(warned);
  EXPECT_EQ(window.hwnd, nullptr);
}

TEST_F(WindowTest, CreationFailsWhenOnCreateAnswersZero) {
  RecordingWindow window;
  window.createAnswer = 0;
  window.messages.clear();
  EXPECT_EQ(window.Make(), 0);
  // The failed creation also clears the handle, so the object does not keep one of a window that
  // is gone.
  EXPECT_EQ(window.hwnd, nullptr);
  // WM_CREATE answered -1, so the window went away again.
  EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "OnCreate"), window.calls.end());
}

TEST_F(WindowTest, ACreationWithoutObjectIsServedByDefWindowProc) {
  RecordingWindow owner;  // registers the class
  HWND bare = CreateWindowExA(0, kRecordingClass, "bare", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                              AppInstance, nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(GetWindowLongA(bare, GWL_USERDATA), 0);
  EXPECT_EQ(SendMessageA(bare, WM_GETTEXTLENGTH, 0, 0), 4);
  DestroyWindow(bare);
}

TEST_F(WindowTest, CreateWindowHandleMakesNoSecondWindow) {
  RecordingWindow window;
  ASSERT_EQ(window.Make(), 1);
  HWND first = window.hwnd;
  // A repeated call reports success but keeps the existing window: the handle is unchanged and
  // OnCreate ran once.
  EXPECT_EQ(window.Make(), 1);
  EXPECT_EQ(window.hwnd, first);
  EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "OnCreate"), 1);
}

TEST_F(WindowTest, DestroyRunsTheEndingHandlersInOrderAndForgetsTheHandle) {
  RecordingWindow window;
  ASSERT_EQ(window.Make(), 1);
  // Drops the OnCreate entry, so the list compared below holds only what the destruction adds.
  window.calls.clear();
  // Kept apart because Destroy clears the object's handle, and the check that the window is gone
  // needs the old value.
  HWND old = window.hwnd;
  EXPECT_EQ(window.Destroy(), 1);
  EXPECT_EQ(window.hwnd, nullptr);
  EXPECT_FALSE(IsWindow(old));
  EXPECT_EQ(window.calls, (std::vector<std::string>{"OnDestroy", "OnTerminate", "OnDestroyed"}));
  // A window that is gone cannot be destroyed again.
  EXPECT_EQ(window.Destroy(), 0);
}

TEST_F(WindowTest, EndSessionCallsOnTerminateOnlyWhenTheSessionEnds) {
  RecordingWindow window;
  ASSERT_EQ(window.Make(), 1);
  window.calls.clear();
  // The wParam says whether the session really ends. With 0 only OnEndSession is told, and
  // cleaning up in OnTerminate would come too early, since the program goes on.
  EXPECT_EQ(SendMessageA(window.hwnd, WM_ENDSESSION, 0, 0), 0);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"OnEndSession"}));
  window.calls.clear();
  EXPECT_EQ(SendMessageA(window.hwnd, WM_ENDSESSION, 1, 0), 0);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"OnEndSession", "OnTerminate"}));
  // A destruction after the session's end runs OnTerminate again.
  window.calls.clear();
  window.Destroy();
  // OnTerminate can thus run twice for one window, so an override has to bear a second call.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"OnDestroy", "OnTerminate", "OnDestroyed"}));
}

TEST_F(WindowTest, DispatcherResults) {
  RecordingWindow window;
  ASSERT_EQ(window.Make(), 1);
  DRAWITEMSTRUCT item{};
  // WM_DRAWITEM answers 1 whatever the handler does.
  EXPECT_EQ(SendMessageA(window.hwnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)), 1);
  // For this message -1 asks the list box to do its default action for the key.
  EXPECT_EQ(SendMessageA(window.hwnd, WM_VKEYTOITEM, 0, 0), -1);
  // Without an override the window agrees to the session's end.
  EXPECT_EQ(SendMessageA(window.hwnd, WM_QUERYENDSESSION, 0, 0), 1);
  EXPECT_EQ(SendMessageA(window.hwnd, WM_CTLCOLORLISTBOX, 0, 0), 0);
  EXPECT_EQ(SendMessageA(window.hwnd, WM_COMMAND, 1, 0), 0);
}

TEST_F(WindowTest, OtherMessagesGoToDefWindowProcUnlessHandled) {
  RecordingWindow window;
  ASSERT_EQ(window.Make(), 1);
  // Not handled: DefWindowProcA answers the title's length.
  EXPECT_EQ(SendMessageA(window.hwnd, WM_GETTEXTLENGTH, 0, 0), 8);
  // Handled: the result is 0, whatever DefWindowProcA would have said.
  window.otherAnswer = 5;
  // The handler's 5 means only that the message was handled; it is not passed to the sender. A
  // handler of this kind therefore cannot return a value of its own.
  EXPECT_EQ(SendMessageA(window.hwnd, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "OnOtherMessage"), 2);
}

TEST_F(WindowTest, NotifyIsReflectedToTheChildsControlInsteadOfOnNotify) {
  RecordingWindow parent;
  ASSERT_EQ(parent.Make(), 1);
  NotifiedControl control;
  // Style and id are set before CreateControl, so that they are in place when the child window is
  // made.
  control.windowStyle = WS_CHILD | WS_VISIBLE;
  control.id = 77;
  ASSERT_EQ(control.CreateControl("STATIC", parent.hwnd, "child", 0, 0, 40, 20), 1);

  NMHDR header{};
  header.hwndFrom = control.hwnd;
  header.idFrom = 77;
  header.code = 1234;
  parent.calls.clear();
  // The 42 is the control's own answer, so a reflected notification does hand its result back to
  // the sender, and the parent's OnNotify is left out.
  EXPECT_EQ(SendMessageA(parent.hwnd, WM_NOTIFY, 77, reinterpret_cast<LPARAM>(&header)), 42);
  EXPECT_EQ(control.seenCode, 1234u);
  EXPECT_TRUE(parent.calls.empty());

  // A child without a wrapper (as the status window) notifies the parent's own OnNotify.
  HWND bare = CreateWindowExA(0, "STATIC", "bare", WS_CHILD, 0, 0, 10, 10, parent.hwnd, nullptr,
                              AppInstance, nullptr);
  // The header keeps its id 77 and its code, but now names a window with no object behind it. The
  // notification then falls to the parent and the result is 0.
  header.hwndFrom = bare;
  EXPECT_EQ(SendMessageA(parent.hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), 0);
  EXPECT_EQ(parent.calls, (std::vector<std::string>{"OnNotify"}));
}

}  // namespace

}  // namespace framework
