/*
 * Answers size queries from two sources: values that depend on the screen come from the current
 * display, the others are fixed numbers, largely the constants of the metrics header. The screen
 * is asked again on each query and nothing is cached here, so there is no state to refresh. Window
 * creation takes its default sizes and tracking limits from these answers.
 */
#include "platform/user/system_metrics.h"

#include "platform/display/display.h"
#include "platform/win32_user.h"

namespace {

// Without a display the size is taken as 1024 by 768, so callers need no failure case.
SIZE Screen() {
  platform::display::Display* display = platform::display::CurrentDisplay();
  return display ? display->ScreenSize() : SIZE{1024, 768};
}

}  // namespace

int GetSystemMetrics(int index) {
  using namespace platform::user;
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
      return Screen().cx;
    case SM_CYSCREEN:
    case SM_CYMAXIMIZED:
      return Screen().cy;
    // The caption's height is taken off: a screen 768 high leaves 768 - 19 = 749.
    case SM_CYFULLSCREEN:
      return Screen().cy - kCaptionHeight;
    // The sizing frame is added on both sides, so a screen 1024 wide allows 1024 + 2 * 4 = 1032.
    case SM_CXMAXTRACK:
      return Screen().cx + 2 * kSizingFrame;
    case SM_CYMAXTRACK:
      return Screen().cy + 2 * kSizingFrame;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return kScrollBarSize;
    case SM_CYCAPTION:
      return kCaptionHeight;
    case SM_CYSMCAPTION:
    case SM_CYMENU:
      return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER:
      return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return kFixedFrame;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return kSizingFrame;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return kEdge;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return kIconSize;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
      return 75;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return kCaptionHeight - 1;
    case SM_CXMIN:
    case SM_CXMINTRACK:
      return kMinTrackWidth;
    case SM_CYMIN:
    case SM_CYMINTRACK:
      return kMinTrackHeight;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return kDoubleClickSlop;
    case SM_CMOUSEBUTTONS:
      return 3;
    case SM_MOUSEWHEELPRESENT:
      return 1;
    // An unknown index answers 0 without setting an error.
    default:
      return 0;
  }
}

UINT GetDoubleClickTime() { return platform::user::kDoubleClickTime; }
