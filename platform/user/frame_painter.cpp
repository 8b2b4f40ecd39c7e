/*
 * Paints everything of a window outside its client area, working from the outer edge inwards:
 * border or raised frame, caption with title and boxes, client and static edges, then the
 * scroll-bar strips. PaintFrame takes style, size and title from the window record and gets the
 * rectangles of the caption and its boxes from the frame geometry functions, which work in window
 * coordinates like the DC it draws on. Solid areas go through FillRect with system colour brushes,
 * and the bevels through DrawEdge, which is defined at global scope at the end and does the
 * two-line classic edges itself.
 */
#include "platform/user/frame_painter.h"

#include "platform/user/frame_geometry.h"
#include "platform/user/system_metrics.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

// FillRect accepts a system colour index plus one in place of a brush handle. The one keeps index
// 0 (COLOR_SCROLLBAR) from becoming a null handle, and since no brush is created there is none to
// delete.
HBRUSH SystemBrush(int colorIndex) {
  return reinterpret_cast<HBRUSH>(static_cast<intptr_t>(colorIndex + 1));
}

// Empty and inverted rectangles are skipped here, so callers can subtract margins from a very
// small window without checking the result.
void Fill(HDC dc, RECT r, int colorIndex) {
  if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, SystemBrush(colorIndex));
}

// The ring between `outer` and `outer` shrunk by `width` on every side.
void FillRing(HDC dc, RECT outer, int width, int colorIndex) {
  if (width <= 0) return;
  // Top and bottom run the full width and the sides fit between them, so corners are painted once.
  // For a 100 x 50 rectangle and width 2, the top covers rows 0-1, the bottom rows 48-49 and the
  // sides rows 2-47.
  Fill(dc, RECT{outer.left, outer.top, outer.right, outer.top + width}, colorIndex);
  Fill(dc, RECT{outer.left, outer.bottom - width, outer.right, outer.bottom}, colorIndex);
  Fill(dc, RECT{outer.left, outer.top + width, outer.left + width, outer.bottom - width}, colorIndex);
  Fill(dc, RECT{outer.right - width, outer.top + width, outer.right, outer.bottom - width}, colorIndex);
}

// The close box: a small raised button with a black cross.
void PaintCloseBox(HDC dc, RECT box) {
  RECT face = box;
  DrawEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  // The cross: 8 x 7 pixels, two pixels thick, centred a little left and up as in the classic look.
  int left = box.left + (Width(box) - 8) / 2;
  int top = box.top + (Height(box) - 7) / 2;
  // Each row has two runs of two pixels, one moving right and the other left. Row 0 fills columns
  // 0-1 and 6-7, in row 3 both runs fall on columns 3-4, and row 6 mirrors row 0.
  for (int i = 0; i < 7; ++i) {
    Fill(dc, RECT{left + i, top + i, left + i + 2, top + i + 1}, COLOR_BTNTEXT);
    Fill(dc, RECT{left + 6 - i, top + i, left + 8 - i, top + i + 1}, COLOR_BTNTEXT);
  }
}

// The glyphs of the minimise, maximise and restore boxes, in the classic look.
enum class BoxGlyph { Minimise, Maximise, Restore };

void PaintSizeBox(HDC dc, RECT box, BoxGlyph glyph, bool enabled) {
  RECT face = box;
  DrawEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  int colour = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
  // The glyphs share a 9 x 9 cell centred in the box, so all offsets below count from its top left
  // corner.
  int left = box.left + (Width(box) - 9) / 2;
  int top = box.top + (Height(box) - 9) / 2;
  auto frame = [&](int x, int y, int w, int h) {
    // A window outline: a two-pixel title line over a one-pixel frame.
    Fill(dc, RECT{x, y, x + w, y + 2}, colour);
    Fill(dc, RECT{x, y + h - 1, x + w, y + h}, colour);
    Fill(dc, RECT{x, y, x + 1, y + h}, colour);
    Fill(dc, RECT{x + w - 1, y, x + w, y + h}, colour);
  };
  switch (glyph) {
    case BoxGlyph::Minimise:
      Fill(dc, RECT{left + 1, top + 7, left + 7, top + 9}, colour);
      break;
    case BoxGlyph::Maximise:
      frame(left, top, 9, 9);
      break;
    case BoxGlyph::Restore:
      // The order matters: the rear window goes first, then the face colour wipes the 6 x 6 square
      // of the front window, then the front outline is drawn. Without the wipe the rear outline
      // would show through where the two overlap, in columns and rows 3 to 5.
      frame(left + 3, top, 6, 6);
      Fill(dc, RECT{left, top + 3, left + 6, top + 9}, COLOR_BTNFACE);
      frame(left, top + 3, 6, 6);
      break;
  }
}

void PaintSizeBoxes(HDC dc, DWORD style, DWORD exStyle, int width) {
  RECT max = MaxBoxRect(style, exStyle, width);
  RECT min = MinBoxRect(style, exStyle, width);
  // The two boxes stand or fall together, so testing one is enough. Each is then enabled by its
  // own style bit, and shows the restore glyph while the window is in the state that box leads to.
  if (max.right <= max.left) return;
  PaintSizeBox(dc, max, (style & WS_MAXIMIZE) ? BoxGlyph::Restore : BoxGlyph::Maximise,
               (style & WS_MAXIMIZEBOX) != 0);
  PaintSizeBox(dc, min, (style & WS_MINIMIZE) ? BoxGlyph::Restore : BoxGlyph::Minimise,
               (style & WS_MINIMIZEBOX) != 0);
}

}  // namespace

void PaintFrame(HWND handle) {
  WindowRecord* window = Windows().Find(handle);
  if (!window || !IsShownTree(*window)) return;
  DWORD style = window->style, exStyle = window->exStyle;
  int width = Width(window->rect), height = Height(window->rect);
  // A child window with a caption has no activation of its own here and is painted in the active
  // colours.
  bool active = window->active || (window->parent != nullptr);
  std::string title = window->text;
  HDC dc = GetWindowDC(handle);
  if (!dc) return;

  RECT rect{0, 0, width, height};
  int frame = OuterFrameWidth(style, exStyle);
  if (frame == kBorder) {
    FillRing(dc, rect, 1, COLOR_WINDOWFRAME);
  } else if (frame > kBorder) {
    // DrawEdge paints the two bevel lines, and the ring fills the rest of the frame width inside
    // kEdge with the face colour.
    RECT edge = rect;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    FillRing(dc, RECT{rect.left + kEdge, rect.top + kEdge, rect.right - kEdge, rect.bottom - kEdge},
             frame - kEdge, COLOR_BTNFACE);
  }
  if (HasCaption(style)) {
    RECT caption = CaptionRect(style, exStyle, width);
    Fill(dc, caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Fill(dc, RECT{caption.left, caption.bottom, caption.right, caption.bottom + 1}, COLOR_BTNFACE);
    RECT closeBox = CloseBoxRect(style, exStyle, width);
    RECT minBox = MinBoxRect(style, exStyle, width);
    // The title ends two pixels before the leftmost box. The test for the minimise box comes
    // second because its limit has to replace that of the close box.
    RECT textArea{caption.left + 2, caption.top, caption.right - 2, caption.bottom};
    if (closeBox.right > closeBox.left) textArea.right = closeBox.left - 2;
    if (minBox.right > minBox.left) textArea.right = minBox.left - 2;
    if (!title.empty() && textArea.right > textArea.left) {
      // The previous font goes back into the DC after the text, so the DC is not released with
      // this selection still in it.
      HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
      SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
      SetBkMode(dc, TRANSPARENT);
      DrawTextA(dc, title.c_str(), static_cast<int>(title.size()), &textArea,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
      SelectObject(dc, oldFont);
    }
    if (closeBox.right > closeBox.left) PaintCloseBox(dc, closeBox);
    PaintSizeBoxes(dc, style, exStyle, width);
  }
  // `inner` is the area left inside frame and caption; each edge style below draws on it and then
  // shrinks it by its own thickness.
  RECT inner{frame, frame + (HasCaption(style) ? kCaptionHeight : 0), width - frame, height - frame};
  if (exStyle & WS_EX_CLIENTEDGE) {
    RECT edge = inner;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    inner = RECT{inner.left + kEdge, inner.top + kEdge, inner.right - kEdge, inner.bottom - kEdge};
  }
  if (exStyle & WS_EX_STATICEDGE) {
    RECT edge = inner;
    // BDR_SUNKENOUTER alone is a single line, hence the shrink by 1 and not by kEdge.
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    inner = RECT{inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
  }
  // Scroll-bar strips start out in the scroll-bar colour; their control draws over them.
  WindowRecord* current = Windows().Find(handle);
  if (current) {
    const RECT& client = current->client;
    // A strip is the gap between the client area and `inner`: with client.right 184 and
    // inner.right 200 it is 16 pixels wide. The vertical one runs down to inner.bottom and so
    // covers the corner when both styles are set; the horizontal one stops at client.right.
    if (style & WS_VSCROLL) Fill(dc, RECT{client.right, client.top, inner.right, inner.bottom}, COLOR_SCROLLBAR);
    if (style & WS_HSCROLL) Fill(dc, RECT{client.left, client.bottom, client.right, inner.bottom}, COLOR_SCROLLBAR);
  }
  ReleaseDC(handle, dc);
}

}  // namespace platform::user

namespace {

// The top and left lines stop one pixel short, which leaves the top right and bottom left corners
// to the bottom and right lines. `sides` takes the BF_* side bits.
void EdgeLines(HDC dc, const RECT& r, int topLeft, int bottomRight, UINT sides) {
  auto fill = [dc](RECT area, int color) {
    if (area.right > area.left && area.bottom > area.top) {
      FillRect(dc, &area, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(color + 1)));
    }
  };
  if (sides & BF_TOP) fill(RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  if (sides & BF_LEFT) fill(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
  if (sides & BF_BOTTOM) fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  if (sides & BF_RIGHT) fill(RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// The rectangle inside one line on each of the given sides.
RECT Shrink(RECT r, UINT sides) {
  if (sides & BF_LEFT) r.left++;
  if (sides & BF_TOP) r.top++;
  if (sides & BF_RIGHT) r.right--;
  if (sides & BF_BOTTOM) r.bottom--;
  return r;
}

}  // namespace

// Draws up to two nested lines and optionally fills the middle. With EDGE_RAISED and BF_RECT on a
// 20 x 20 rectangle, the outer line takes pixels 0 and 19, the inner one 1 and 18, and BF_MIDDLE
// fills 2 to 17. Outer and inner bits are judged separately, so a raised outer line can go with a
// sunken inner one. The caller's rectangle changes only with BF_ADJUST, when it receives the area
// inside the lines.
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  if (!dc || !rect) return FALSE;
  RECT r = *rect;
  // Outer lines first, on the rectangle's edge; inner lines one pixel in.
  UINT outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
  UINT inner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
  if (outer) {
    if (outer & BDR_RAISEDOUTER) EdgeLines(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW, flags);
    else EdgeLines(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, flags);
    r = Shrink(r, flags);
  }
  if (inner) {
    if (inner & BDR_RAISEDINNER) EdgeLines(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, flags);
    else EdgeLines(dc, r, COLOR_3DDKSHADOW, COLOR_3DLIGHT, flags);
    r = Shrink(r, flags);
  }
  if ((flags & BF_MIDDLE) && r.right > r.left && r.bottom > r.top) {
    FillRect(dc, &r, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1)));
  }
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}
