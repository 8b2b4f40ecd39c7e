// The layer's system metrics: the classic values the non-client area is built from.
#pragma once

namespace platform::user {

// Caption bar: 18 rows of caption colour and one row of button face below them.
constexpr int kCaptionHeight = 19;
constexpr int kBorder = 1;          // WS_BORDER
constexpr int kFixedFrame = 3;      // WS_DLGFRAME, WS_CAPTION, modal frames
constexpr int kSizingFrame = 4;     // WS_THICKFRAME
constexpr int kEdge = 2;            // WS_EX_CLIENTEDGE and the raised outer frame edge
constexpr int kScrollBarSize = 16;  // width of a vertical, height of a horizontal scroll bar
constexpr int kIconSize = 32;
constexpr int kCaptionButtonWidth = 16;  // the close box
constexpr int kCaptionButtonHeight = 14;
constexpr int kMinTrackWidth = 112;
constexpr int kMinTrackHeight = 27;
constexpr int kDoubleClickTime = 500;  // milliseconds between the clicks of a double click
constexpr int kDoubleClickSlop = 4;    // pixels the second click may be away from the first

}  // namespace platform::user
