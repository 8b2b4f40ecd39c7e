// Shared pieces of the framework tests: the headless display, small windows, rectangles and input.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>

#include "framework/app_instance.h"
#include "framework/window.h"
#include "platform/win32.h"

// Global, beside RECT and SIZE, so that the test macros find them.
bool operator==(const RECT& a, const RECT& b);
bool operator==(const SIZE& a, const SIZE& b);
std::ostream& operator<<(std::ostream& out, const RECT& r);
std::ostream& operator<<(std::ostream& out, const SIZE& s);

namespace framework {

// Every framework test runs on a fresh headless display with the program's instance set, and
// leaves the thread's queue empty behind it. The display is chosen in the constructor, so that
// windows made by a test fixture's members live on it. Once the fixture's members are gone, every
// drawing object and context made during the test must have been released again.
class FrameworkTest : public ::testing::Test {
 protected:
  FrameworkTest();
  ~FrameworkTest() override;
  void TearDown() override;

 private:
  std::size_t drawingObjectsAtStart_ = 0;
  std::size_t contextsAtStart_ = 0;
};

// Removes and dispatches everything queued, the quit message included.
void DrainMessages();

// A plain popup (owned by `owner` when given) covering `screenRect`, served by DefWindowProcA.
HWND MakePopup(const RECT& screenRect, HWND owner, DWORD extraStyle = 0);
RECT ScreenRect(HWND window);
SIZE ClientSize(HWND window);
// A child's window rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);

// A window object with a 600 x 200 popup of `style` that counts the WM_USER + 1 messages it
// receives, records the last WM_COMMAND and the last ButtonBar::kRelayedMessage.
class CountingWindow : public Window {
 public:
  explicit CountingWindow(DWORD style = WS_POPUP);
  ~CountingWindow();
  int RegisterWindowClass() override;
  int OnCreate() override { return 1; }
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  int userMessages = 0;
  int commands = 0;
  WPARAM lastCommandWParam = 0;
  LPARAM lastCommandLParam = 0;
  UINT lastRelayed = 0;
};

// Input and pixels of the headless display, at client coordinates of `window`.
void ClickClient(HWND window, int x, int y);
void PressKey(UINT virtualKey);
// Presses the left button at (x, y), moves it by (dx, dy) and releases it.
void DragClient(HWND window, int x, int y, int dx, int dy);
COLORREF ClientPixel(HWND window, int x, int y);
// Writes a PNG of the whole window for a person to look at (under the test's temp folder).
void SnapshotWindow(HWND window, const char* name);

}  // namespace framework
