// The demo's two windows: a captioned main window with lines, an ellipse and text that marks
// clicks and shows the last key, and an elliptic popup owned by it that changes colour when
// clicked. A "Dialogs" button opens the program's dialogs one after the other. Closing the main
// window (close box, Escape) ends the program with status 0.
#pragma once

#include "platform/win32.h"

namespace demo {

// Where the windows stand, so that a test can find their pixels.
constexpr int kMainX = 100, kMainY = 100, kMainWidth = 400, kMainHeight = 300;
constexpr int kPopupX = 560, kPopupY = 140, kPopupWidth = 200, kPopupHeight = 120;
constexpr COLORREF kPopupColor = RGB(0, 160, 0);
constexpr COLORREF kPopupClickedColor = RGB(0, 0, 200);
constexpr COLORREF kClickMarkColor = RGB(255, 0, 0);
constexpr int kClickMarkSize = 6;
// The "Dialogs" button, in client coordinates: below the status line and right of the spot the
// display test clicks, clear of every pixel it checks.
constexpr int kDialogsButtonX = 280, kDialogsButtonY = 230, kDialogsButtonWidth = 90, kDialogsButtonHeight = 26;
constexpr int kDialogsButtonId = 100;

// Registers the classes and creates both windows; false when they cannot be made.
bool CreateDemoWindows(HINSTANCE instance);

}  // namespace demo
