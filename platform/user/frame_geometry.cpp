/*
 * Computes where the parts of a window's frame lie and which part a point hits, from style bits
 * and sizes alone. OuterFrameWidth is the base: FrameInsetsFor adds edges, caption and scroll bars
 * to it, and the caption and its boxes are placed from it. HitTestFrame tests points against those
 * same rectangles, so a change to one of them moves its hit area too. Caption and box rectangles
 * count from the window's top-left corner, and an absent one is empty, so no point is inside it.
 */
#include "platform/user/frame_geometry.h"

#include "platform/user/system_metrics.h"

namespace platform::user {

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so a test for nonzero would take a plain
// border for a caption.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

int OuterFrameWidth(DWORD style, DWORD exStyle) {
  // The first match wins; the widths of several frame styles do not add up.
  if (style & WS_THICKFRAME) return kSizingFrame;
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return kFixedFrame;
  if (style & WS_BORDER) return kBorder;
  return 0;
}

FrameInsets FrameInsetsFor(DWORD style, DWORD exStyle) {
  int frame = OuterFrameWidth(style, exStyle);
  if (exStyle & WS_EX_CLIENTEDGE) frame += kEdge;
  if (exStyle & WS_EX_STATICEDGE) frame += kBorder;
  FrameInsets insets{frame, frame, frame, frame};
  if (HasCaption(style)) insets.top += kCaptionHeight;
  if (style & WS_VSCROLL) insets.right += kScrollBarSize;
  if (style & WS_HSCROLL) insets.bottom += kScrollBarSize;
  return insets;
}

RECT CaptionRect(DWORD style, DWORD exStyle, int width) {
  if (!HasCaption(style)) return RECT{0, 0, 0, 0};
  int frame = OuterFrameWidth(style, exStyle);
  // The last caption row is the button-face line between caption and client area.
  return RECT{frame, frame, width - frame, frame + kCaptionHeight - 1};
}

RECT CloseBoxRect(DWORD style, DWORD exStyle, int width) {
  if (!HasCaption(style) || !(style & WS_SYSMENU)) return RECT{0, 0, 0, 0};
  RECT caption = CaptionRect(style, exStyle, width);
  // Centred in the caption: with 18 rows and a button height of 14, (18 - 14) / 2 puts it 2 rows
  // down.
  int top = caption.top + (caption.bottom - caption.top - kCaptionButtonHeight) / 2;
  int right = caption.right - 2;
  return RECT{right - kCaptionButtonWidth, top, right, top + kCaptionButtonHeight};
}

namespace {
bool HasSizeBoxes(DWORD style) {
  // Either size style brings both boxes, so MinBoxRect can place its box from the maximise box.
  return HasCaption(style) && (style & WS_SYSMENU) && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}
}  // namespace

RECT MaxBoxRect(DWORD style, DWORD exStyle, int width) {
  if (!HasSizeBoxes(style)) return RECT{0, 0, 0, 0};
  // Two pixels apart from the close box, as the classic caption has them.
  RECT close = CloseBoxRect(style, exStyle, width);
  return RECT{close.left - 2 - kCaptionButtonWidth, close.top, close.left - 2, close.bottom};
}

RECT MinBoxRect(DWORD style, DWORD exStyle, int width) {
  if (!HasSizeBoxes(style)) return RECT{0, 0, 0, 0};
  RECT max = MaxBoxRect(style, exStyle, width);
  return RECT{max.left - kCaptionButtonWidth, max.top, max.left, max.bottom};
}

namespace {
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
}  // namespace

LRESULT HitTestFrame(DWORD style, DWORD exStyle, SIZE size, const RECT& client, POINT point) {
  if (point.x < 0 || point.y < 0 || point.x >= size.cx || point.y >= size.cy) return HTNOWHERE;
  if (Inside(client, point)) return HTCLIENT;
  // The boxes lie inside the caption, so they are tested before it; otherwise they would answer
  // HTCAPTION.
  if (Inside(CloseBoxRect(style, exStyle, size.cx), point)) return HTCLOSE;
  if (Inside(MaxBoxRect(style, exStyle, size.cx), point)) return HTMAXBUTTON;
  if (Inside(MinBoxRect(style, exStyle, size.cx), point)) return HTMINBUTTON;
  if (Inside(CaptionRect(style, exStyle, size.cx), point)) return HTCAPTION;
  int frame = OuterFrameWidth(style, exStyle);
  // A minimised or maximised window is not sized by its border.
  if ((style & WS_THICKFRAME) && !(style & (WS_MINIMIZE | WS_MAXIMIZE))) {
    // Corners take a caption-height stretch of the frame, as on Windows.
    constexpr int kCorner = kCaptionHeight;
    bool left = point.x < frame, right = point.x >= size.cx - frame;
    bool top = point.y < frame, bottom = point.y >= size.cy - frame;
    bool nearLeft = point.x < kCorner, nearRight = point.x >= size.cx - kCorner;
    bool nearTop = point.y < kCorner, nearBottom = point.y >= size.cy - kCorner;
    // Corners come before edges. With a frame of 4 and a corner of 19, (10,2) is HTTOPLEFT through
    // top and nearLeft, while (50,2) in a window 200 wide is HTTOP.
    if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  // Scroll bars sit between the frame and the client area, right and bottom.
  if ((style & WS_VSCROLL) && point.x >= client.right && point.y >= client.top && point.y < client.bottom) {
    return HTVSCROLL;
  }
  if ((style & WS_HSCROLL) && point.y >= client.bottom && point.x >= client.left && point.x < client.right) {
    return HTHSCROLL;
  }
  // The frame, the client edge and anything else outside the client area.
  return HTBORDER;
}

}  // namespace platform::user

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) {
  if (!rect) return FALSE;
  // Overlapped windows always have a caption, as CreateWindowExA gives them one.
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION;
  platform::user::FrameInsets insets = platform::user::FrameInsetsFor(style, exStyle);
  // Grows a client rectangle outwards to the window's: 0,0,100,50 with insets of 23 at the top and
  // 4 elsewhere becomes -4,-23,104,54.
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }
