/*
 * Records the messages of test windows and lets a test step in on them. LoggingProc appends each
 * message to one shared log, then asks the current handler, and falls back to DefWindowProcA when
 * there is none or it answers false. Log and handler outlive a single test, so the fixture resets
 * both in SetUp and drops the handler again in TearDown.
 */
#include "message_log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace user_tests {

namespace {
Handler handler;

LRESULT CALLBACK LoggingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before the handler runs, so messages sent while handling this one come after it.
  Log().push_back(LoggedMessage{window, message, wParam, lParam});
  LRESULT result = 0;
  if (handler && handler(window, message, wParam, lParam, result)) return result;
  return DefWindowProcA(window, message, wParam, lParam);
}

// The first registration of a name decides its brush and style; later calls fail without effect.
const char* Register(const char* name, HBRUSH background, UINT style) {
  WNDCLASSA description{};
  description.style = style;
  description.lpfnWndProc = LoggingProc;
  description.hbrBackground = background;
  description.lpszClassName = name;
  RegisterClassA(&description);  // already registered by an earlier test: fine
  return name;
}
}  // namespace

std::vector<LoggedMessage>& Log() {
  static std::vector<LoggedMessage> log;
  return log;
}

std::vector<UINT> Messages(HWND window) {
  std::vector<UINT> result;
  for (const LoggedMessage& m : Log()) {
    if (!window || m.window == window) result.push_back(m.message);
  }
  return result;
}

// Keeps arrival order and repeats, not the order of `wanted`.
std::vector<UINT> MessagesAmong(const std::vector<UINT>& wanted, HWND window) {
  std::vector<UINT> result;
  for (UINT m : Messages(window)) {
    if (std::find(wanted.begin(), wanted.end(), m) != wanted.end()) result.push_back(m);
  }
  return result;
}

void SetHandler(Handler newHandler) { handler = std::move(newHandler); }

const char* LoggingClass() { return Register("UserTestLogging", nullptr, 0); }
const char* LoggingClassWithBackground() {
  return Register("UserTestLoggingWhite", static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), CS_DBLCLKS);
}

void UserTest::SetUp() {
  platform::testing::UseHeadlessDisplay();
  Log().clear();
  handler = nullptr;
}

void UserTest::TearDown() {
  // A handler may hold references to locals of the finished test.
  handler = nullptr;
  platform::testing::OnIdle(nullptr);
}

// The id travels in the menu argument, which is a child's identifier but a top-level window's
// menu.
HWND UserTest::MakeWindow(DWORD style, int x, int y, int width, int height, HWND parent,
                          DWORD exStyle, int id, const char* windowClass) {
  return CreateWindowExA(exStyle, windowClass ? windowClass : LoggingClass(), "Test", style, x, y,
                         width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

}  // namespace user_tests
