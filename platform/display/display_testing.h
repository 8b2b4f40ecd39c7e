// Test seams of the display: the headless backend, input injection and pixel snapshots.
//
// A test calls UseHeadlessDisplay() first; it gets a 1024 x 768 screen in memory and a clean
// window layer. Injected input waits in the display until a message loop reads it, exactly as
// real input would, so it can be queued before a modal loop (DialogBoxParamA, a message box)
// starts. Points are screen coordinates unless the name says client.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32_user.h"

namespace platform::testing {

// Chooses a fresh headless display for this process and forgets every window, queued message,
// timer, focus, capture and key state left by an earlier test. Window classes stay registered.
void UseHeadlessDisplay(int width = 1024, int height = 768);

enum Modifiers : unsigned { kNoModifiers = 0, kShift = 1, kControl = 2, kAlt = 4 };
enum Button : int { kLeft = 1, kMiddle = 2, kRight = 3 };

// The screen point of client point (x, y) of `window`.
POINT ScreenPointOf(HWND window, int x, int y);

void MoveMouse(POINT screen);
void PressMouse(POINT screen, Button button = kLeft, unsigned modifiers = kNoModifiers);
void ReleaseMouse(POINT screen, Button button = kLeft, unsigned modifiers = kNoModifiers);
// A press and a release at the point; successive clicks are too far apart in time to make a
// double click, unless DoubleClick is used.
void Click(POINT screen, Button button = kLeft, unsigned modifiers = kNoModifiers);
void DoubleClick(POINT screen);
void ClickClient(HWND window, int x, int y, Button button = kLeft);
// Press at `from`, move to `to`, release there.
void Drag(POINT from, POINT to);
void Wheel(POINT screen, int delta);  // delta in WHEEL_DELTA units (120 per notch)

// A key press and release; the modifier keys are pressed before and released after it.
void PressKey(unsigned virtualKey, unsigned modifiers = kNoModifiers);
void KeyDown(unsigned virtualKey, unsigned modifiers = kNoModifiers);
void KeyUp(unsigned virtualKey, unsigned modifiers = kNoModifiers);
// Types ASCII text as key presses (upper-case letters and shifted symbols with Shift).
void TypeText(std::string_view text);

// Called when GetMessageA would otherwise wait for input that never comes: it may inject more
// (for instance once a dialog has appeared) and answers whether it did. Without a handler, or
// when it answers false, GetMessageA ends the test process with a clear message. An empty
// function removes the handler.
void OnIdle(std::function<bool()> handler);

// Dispatches every message that is pending, paints included, without waiting; answers how
// many were dispatched. Stops before a WM_QUIT, which stays queued.
int DispatchPending();
// True when WM_QUIT is the next message.
bool QuitPending();

// Pixels as COLORREF values (0x00BBGGRR), so they compare with RGB(...).
struct Snapshot {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The window's pixels as its top-level window shows them (children and overlapping parts
// included), after painting what is due: its client area, or the whole window with the frame.
Snapshot CaptureWindow(HWND window, bool clientOnly = true);

// The text the program last offered on the clipboard of the headless display.
std::string ClipboardText();
// One client pixel of the window, after painting what is due; CLR_INVALID outside it.
COLORREF PixelAt(HWND window, int x, int y);
// Writes a PNG file of the window (client area or whole window). False when it cannot.
bool WritePng(HWND window, const std::string& path, bool clientOnly = false);
bool WritePng(const Snapshot& snapshot, const std::string& path);

}  // namespace platform::testing
