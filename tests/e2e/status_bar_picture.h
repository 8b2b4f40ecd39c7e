// The frame's status bar as this process draws it, with the program's own status bar code, in a
// headless frame of the same size as the program's: where it lies in the frame and its pixels.
#pragma once

#include <string>

#include "tests/e2e/screen_reading.h"

namespace e2e {

struct StatusBarPicture {
  Box window;    // the status window, from the frame window's top-left corner
  Image pixels;  // its client area
};

// The status bar of a `frameWidth` x `frameHeight` frame whose first part shows `text`.
StatusBarPicture DrawStatusBar(int frameWidth, int frameHeight, const std::string& text);

}  // namespace e2e
