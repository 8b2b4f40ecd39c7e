// A window class for tests that records the messages its windows receive, in order.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/win32.h"

namespace user_tests {

struct LoggedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The messages every logging window received since the last Clear, oldest first.
std::vector<LoggedMessage>& Log();
// Only the message numbers, for order checks; `window` null takes every window's.
std::vector<UINT> Messages(HWND window = nullptr);
std::vector<UINT> MessagesAmong(const std::vector<UINT>& wanted, HWND window = nullptr);

// What a logging window does with a message; answering false passes it to DefWindowProcA.
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;
void SetHandler(Handler handler);

// Registers (once) and answers the logging class name, with the given background brush.
const char* LoggingClass();
const char* LoggingClassWithBackground();  // white background, CS_DBLCLKS

// A test fixture with a fresh headless display and an empty log.
class UserTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  HWND MakeWindow(DWORD style, int x, int y, int width, int height, HWND parent = nullptr,
                  DWORD exStyle = 0, int id = 0, const char* windowClass = nullptr);
};

}  // namespace user_tests
