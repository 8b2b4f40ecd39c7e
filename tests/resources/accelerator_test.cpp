// LoadAcceleratorsA and TranslateAcceleratorA, headless: key presses injected as a user makes
// them, read by a message loop that translates accelerators for the frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/resources/resource_registry.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "test_resources.h"
#include "tests/resources/test_ids.h"

namespace {

namespace testing_ = platform::testing;

// Presses keys on a headless display, drains the queue through a loop that offers each message to
// TranslateAcceleratorA first, and judges the outcome by what the windows received. The fixture
// makes a frame and a focused child of one window class, whose procedure appends to the global
// `received`; Commands picks the WM_COMMAND messages out of it. Tables come from two modules, the
// program's own and a test module that SetUp registers. Because the record is shared, it has to be
// emptied before any press whose commands are counted.
HINSTANCE Program() { return reinterpret_cast<HINSTANCE>(uintptr_t{0x400000}); }
HINSTANCE TestModule() { return reinterpret_cast<HINSTANCE>(uintptr_t{0x7E570000}); }

// Keeps the window beside the message, so a test can tell a command sent to the frame from one
// sent to the child.
struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Global because a window procedure is a plain function and has no fixture to write to.
std::vector<Received> received;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_CHAR ||
      message == WM_SYSCHAR) {
    received.push_back({window, message, wParam, lParam});
  }
  // Recording does not consume a message; the recorded ones get their default handling like the
  // others.
  return DefWindowProcA(window, message, wParam, lParam);
}

class Accelerators : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_::UseHeadlessDisplay();
    platform::RegisterResourceModule(TestModule(), TestResources());
    // The class registration outlives a single test, and registering the same name again would
    // fail. The flag is set after the ASSERT, so a failed attempt is repeated by the next test.
    static bool registered = false;
    if (!registered) {
      WNDCLASSA windowClass{};
      windowClass.lpfnWndProc = RecordingProc;
      windowClass.lpszClassName = "AcceleratorTestWindow";
      ASSERT_NE(RegisterClassA(&windowClass), 0);
      registered = true;
    }
    frame_ = CreateWindowExA(0, "AcceleratorTestWindow", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                             200, nullptr, nullptr, Program(), nullptr);
    ASSERT_NE(frame_, nullptr);
    child_ = CreateWindowExA(0, "AcceleratorTestWindow", "child", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, frame_,
                             nullptr, Program(), nullptr);
    ASSERT_NE(child_, nullptr);
    // Key messages go to the window with the focus, so they are addressed to the child while the
    // accelerators are translated for the frame.
    SetFocus(child_);
    // Creating and focusing windows leaves messages behind. They are dispatched first and the
    // record is cleared after, so that none of them shows up in a test.
    testing_::DispatchPending();
    received.clear();
  }
  void TearDown() override {
    // Destroying the frame destroys its child as well.
    DestroyWindow(frame_);
    platform::UnregisterResourceModule(TestModule());
  }

  // The frame's message loop, without waiting: accelerators first, then the usual steps.
  void RunLoop(HACCEL table) {
    MSG message;
    // An empty queue ends the loop. Messages posted on the way still get their turn:
    // TranslateMessage posts the character of a key, and a later round offers it to the table,
    // which is how ASCII entries match.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) break;
      // A nonzero result means the command has been sent already; translating or dispatching the
      // key as well would handle it twice.
      if (TranslateAcceleratorA(frame_, table, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }

  std::vector<Received> Commands() const {
    std::vector<Received> commands;
    for (const Received& r : received) {
      if (r.message == WM_COMMAND) commands.push_back(r);
    }
    return commands;
  }

  HWND frame_ = nullptr;
  HWND child_ = nullptr;
};

TEST_F(Accelerators, AltSSendsStartToTheFrameWhileAChildHasTheFocus) {
  HACCEL table = LoadAcceleratorsA(Program(), MAKEINTRESOURCEA(102));
  ASSERT_NE(table, nullptr);
  testing_::PressKey('S', testing_::kAlt);
  RunLoop(table);
  std::vector<Received> commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  // The command goes to the window given to TranslateAcceleratorA, not to the one the key was
  // addressed to.
  EXPECT_EQ(commands[0].window, frame_);
  // The low word is the command; the 1 in the high word marks it as coming from an accelerator.
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(40001, 1));
  EXPECT_EQ(HIWORD(commands[0].wParam), 1);
  EXPECT_EQ(commands[0].lParam, 0);
  for (const Received& r : received) {
    EXPECT_FALSE(r.message == WM_SYSKEYDOWN && r.wParam == 'S') << "the translated key is not dispatched";
  }
}

TEST_F(Accelerators, EveryProgramKeyGivesItsCommand) {
  HACCEL table = LoadAcceleratorsA(Program(), MAKEINTRESOURCEA(102));
  ASSERT_NE(table, nullptr);
  const std::pair<char, WORD> keys[] = {{'A', 40006}, {'D', 40003}, {'G', 40002}, {'L', 40005},
                                        {'M', 40004}, {'S', 40001}, {'X', 40007}};
  for (auto [key, command] : keys) {
    received.clear();
    // The virtual key code of a letter is its upper-case character, so the char serves as the
    // code.
    testing_::PressKey(static_cast<unsigned>(key), testing_::kAlt);
    RunLoop(table);
    std::vector<Received> commands = Commands();
    ASSERT_EQ(commands.size(), 1u) << key;
    EXPECT_EQ(LOWORD(commands[0].wParam), command) << key;
  }
}

TEST_F(Accelerators, ModifiersMustMatchExactly) {
  HACCEL table = LoadAcceleratorsA(TestModule(), MAKEINTRESOURCEA(IDR_TEST_KEYS));
  ASSERT_NE(table, nullptr);
  using testing_::kAlt;
  using testing_::kControl;
  using testing_::kNoModifiers;
  using testing_::kShift;
  struct Case {
    unsigned key;
    unsigned modifiers;
    int command;  // 0: no command
  };
  // Lacking a modifier and having one too many both count as a mismatch: F5 is entered with Ctrl
  // and Shift, and neither Ctrl alone nor Ctrl, Shift and Alt together give 52.
  const Case cases[] = {
      {'S', kAlt, CMD_ALT_S},
      {'S', kNoModifiers, 0},
      {'S', kAlt | kControl, 0},
      {VK_F5, kControl | kShift, 52},
      {VK_F5, kControl, 0},
      {VK_F5, kControl | kShift | kAlt, 0},
      {'A', kNoModifiers, 53},
      {'A', kShift, 0},
      {'Q', kNoModifiers, 51},  // the character 'q', an ASCII entry
      {'Q', kShift, 0},         // 'Q' is another character
      {'Q', kAlt, 0},           // Alt+q is WM_SYSCHAR, and the entry has no ALT
  };
  for (const Case& test : cases) {
    received.clear();
    testing_::PressKey(test.key, test.modifiers);
    RunLoop(table);
    std::vector<Received> commands = Commands();
    if (test.command == 0) {
      EXPECT_TRUE(commands.empty()) << test.key << " with " << test.modifiers;
    } else {
      ASSERT_EQ(commands.size(), 1u) << test.key << " with " << test.modifiers;
      EXPECT_EQ(commands[0].wParam, MAKEWPARAM(test.command, 1));
    }
  }
}

TEST_F(Accelerators, CharacterEntriesMatchTheCharacterMessages) {
  HACCEL table = LoadAcceleratorsA(TestModule(), MAKEINTRESOURCEA(IDR_TEST_KEYS));
  ASSERT_NE(table, nullptr);
  // These messages are handed over directly, without queue or keyboard. Ctrl+C arrives as
  // character 3, which is 'C', 67, less 64.
  MSG control{child_, WM_CHAR, 3, 1, 0, {0, 0}};  // Ctrl+C as a character
  EXPECT_EQ(TranslateAcceleratorA(frame_, table, &control), 1);
  MSG plain{child_, WM_CHAR, 'q', 1, 0, {0, 0}};
  EXPECT_EQ(TranslateAcceleratorA(frame_, table, &plain), 1);
  // Read as a virtual key, 'q' is 0x71, the code of F2, and the table must not take it for the
  // character.
  MSG asKey{child_, WM_KEYDOWN, 'q', 1, 0, {0, 0}};  // a key code is not a character
  EXPECT_EQ(TranslateAcceleratorA(frame_, table, &asKey), 0);
  // 'A' is an entry of this table, but it acts on the press and not on the release.
  MSG release{child_, WM_KEYUP, 'A', 1, 0, {0, 0}};
  EXPECT_EQ(TranslateAcceleratorA(frame_, table, &release), 0);
  std::vector<Received> commands = Commands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(50, 1));
  EXPECT_EQ(commands[1].wParam, MAKEWPARAM(51, 1));
}

TEST_F(Accelerators, TablesAreSharedAndBadHandlesAreRefused) {
  HACCEL table = LoadAcceleratorsA(Program(), MAKEINTRESOURCEA(102));
  ASSERT_NE(table, nullptr);
  // Loading the same table again gives the same handle.
  EXPECT_EQ(LoadAcceleratorsA(Program(), MAKEINTRESOURCEA(102)), table);
  EXPECT_EQ(LoadAcceleratorsA(Program(), MAKEINTRESOURCEA(999)), nullptr);
  EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(102)), nullptr);

  // Bit 29 of lParam says that Alt is down, which makes this a complete Alt+S. The refusals below
  // are thus owed to the bad argument, as the last line confirms by translating the same message.
  MSG key{child_, WM_SYSKEYDOWN, 'S', LPARAM{1} << 29, 0, {0, 0}};
  EXPECT_EQ(TranslateAcceleratorA(frame_, nullptr, &key), 0);
  EXPECT_EQ(TranslateAcceleratorA(frame_, table, nullptr), 0);
  EXPECT_EQ(TranslateAcceleratorA(nullptr, table, &key), 0);
  EXPECT_TRUE(Commands().empty());

  EXPECT_TRUE(DestroyAcceleratorTable(table));
  // A single destroy ends the table although it was loaded twice, so the second one has nothing
  // left to destroy.
  EXPECT_FALSE(DestroyAcceleratorTable(table));
  EXPECT_EQ(TranslateAcceleratorA(frame_, table, &key), 0);  // a stale handle
  HACCEL again = LoadAcceleratorsA(Program(), MAKEINTRESOURCEA(102));
  ASSERT_NE(again, nullptr);
  // The new handle must differ from the old one, or the stale handle would come back to life.
  EXPECT_NE(again, table);
  EXPECT_EQ(TranslateAcceleratorA(frame_, again, &key), 1);
}

}  // namespace
