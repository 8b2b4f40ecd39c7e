// The "LISTBOX" class with single selection, tab stops, keyboard and mouse selection and a
// working vertical scroll bar in its frame. The combo box's dropped list ("ComboLBox") is the
// same control in a popup that reports to its combo box.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/controls/attached_state.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_window.h"
#include "platform/controls/dc_scopes.h"
#include "platform/controls/dialog_box.h"
#include "platform/controls/dialog_units.h"
#include "platform/controls/list_model.h"
#include "platform/controls/scroll_geometry.h"

namespace platform::controls {

namespace {

// Text starts this far right of a row's left edge.
constexpr int kRowTextIndent = 2;
// Rows the wheel scrolls per notch (WHEEL_DELTA), the system's usual setting.
constexpr int kWheelRows = 3;
// Tab stops every this many dialog units when none were set: eight average characters.
constexpr int kDefaultTabUnits = 32;
// Tab stops a list box keeps at most.
constexpr int kMaxTabStops = 64;
// An arrow or the track held down scrolls again after a pause, then steadily, as on Windows.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kRepeatDelayMs = 400;
constexpr UINT kRepeatRateMs = 50;

// What one list window remembers between messages. Rows, selection and top row live in the model;
// the rest is how they are drawn and which mouse action is under way.
struct ListState {
  ListModel model;
  HFONT font = nullptr;
  // Mouse positions are divided by this, so MeasureItems never lets it fall below 1.
  int itemHeight = 16;
  std::vector<int> tabUnits;  // in dialog template units, as LB_SETTABSTOPS gave them
  bool focused = false;
  bool mouseSelecting = false;
  bool draggingThumb = false;
  int dragOffset = 0;  // from the pointer to the thumb's top, while dragging
  // The bar part held down, the thumb included; None when the bar is not in use. Painting, the
  // repeat timer and the button release all go by it.
  ScrollPart pressedPart = ScrollPart::None;
  // Wheel movement short of a full notch, kept with its sign for the next wheel message.
  int wheelRemainder = 0;
  HWND combo = nullptr;  // set for a combo box's dropped list
  bool comboArmed = false;  // the pointer has been inside the dropped list since it opened
};

// A dropped list behaves differently in several ways: it takes no focus, draws no focus rectangle,
// sends no LBN_ notifications and keeps the capture after a bar press.
bool IsComboList(const ListState& state) { return state.combo != nullptr; }

// Has to run again whenever the font or the client height changes, since row positions and the
// scroll range depend on both. Only whole rows count: 100 pixels at 16 a row make 6.
void MeasureItems(HWND window, ListState& state) {
  TEXTMETRICA metrics{};
  // The temporary scope lives until the end of this statement, so its device context is valid for
  // the whole call.
  GetTextMetricsA(WindowDcScope(window, FontOrSystem(state.font)).dc(), &metrics);
  state.itemHeight = std::max(1, static_cast<int>(metrics.tmHeight));
  RECT client;
  GetClientRect(window, &client);
  state.model.SetVisibleRows(static_cast<int>(client.bottom) / state.itemHeight);
}

bool HasBar(HWND window) { return (StyleOf(window) & WS_VSCROLL) != 0; }

// The scroll bar's rectangle in window coordinates: right of the client area, as tall as it.
RECT BarRect(HWND window) {
  // The distance from the window's corner to the client's corner is the frame's thickness. With
  // the window at 100, the client at 102 and 80 pixels wide, the bar begins at 82.
  RECT windowRect;
  GetWindowRect(window, &windowRect);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT client;
  GetClientRect(window, &client);
  int left = origin.x - windowRect.left + client.right;
  int top = origin.y - windowRect.top;
  return RECT{left, top, left + GetSystemMetrics(SM_CXVSCROLL), top + client.bottom};
}

// Built anew for each use from the current frame and model, so no stored geometry can fall behind
// a resize or a changed item count.
ScrollGeometry BarGeometry(HWND window, const ListState& state) {
  return ScrollGeometry(BarRect(window), state.model.MaxTop(), state.model.VisibleRows());
}

// A point in client coordinates (as captured mouse messages carry it) in window coordinates.
POINT ClientToWindow(HWND window, POINT point) {
  RECT windowRect;
  GetWindowRect(window, &windowRect);
  ClientToScreen(window, &point);
  return POINT{point.x - windowRect.left, point.y - windowRect.top};
}

// A pressed arrow gets a flat frame in place of the raised edge, and its triangle moves one pixel
// right and down.
void DrawArrow(HDC dc, const RECT& box, bool up, bool pressed, bool enabled) {
  FillSolid(dc, box, GetSysColor(COLOR_BTNFACE));
  if (pressed) {
    FrameSolid(dc, box, GetSysColor(COLOR_BTNSHADOW));
  } else {
    DrawRaisedEdge(dc, box);
  }
  // A solid triangle four rows high, pointing up or down.
  int cx = (box.left + box.right) / 2 + (pressed ? 1 : 0);
  int cy = (box.top + box.bottom) / 2 + (pressed ? 1 : 0);
  for (int row = 0; row < 4; ++row) {
    // Half the width of each line: upwards 0, 1, 2, 3, which draws lines of 1, 3, 5 and 7 pixels;
    // downwards the same in reverse.
    int half = up ? row : 3 - row;
    int y = cy - 2 + row;
    RECT line{cx - half, y, cx + half + 1, y + 1};
    // A disabled arrow looks engraved: a light copy one pixel right and down goes first, then the
    // grey line. The grey must come second, as the next row lies over the copy of this one.
    if (!enabled) {
      RECT emboss = line;
      OffsetRect(&emboss, 1, 1);
      FillSolid(dc, emboss, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    FillSolid(dc, line, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  }
}

// Draws at once on the window's device context, because the bar lies in the frame, which neither
// Paint nor InvalidateRect reaches. Whatever changes the top row, the item count or the pressed
// part must therefore lead here, mostly through Refresh.
void PaintBar(HWND window, const ListState& state) {
  if (!HasBar(window) || !IsWindowVisible(window)) return;
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  ScrollGeometry geometry = BarGeometry(window, state);
  RECT bar = BarRect(window);
  RECT up = geometry.UpArrow();
  RECT down = geometry.DownArrow();
  // The track: the classic checker of white and button face.
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (int y = up.bottom; y < down.top; ++y) {
    // Neighbouring pixels differ in the parity of x + y, which makes the checker. Window
    // coordinates keep the pattern in place from one repaint to the next.
    for (int x = bar.left; x < bar.right; ++x) SetPixel(dc, x, y, ((x + y) & 1) ? face : light);
  }
  bool enabled = geometry.Enabled() && IsWindowEnabled(window);
  DrawArrow(dc, up, true, state.pressedPart == ScrollPart::UpArrow, enabled);
  DrawArrow(dc, down, false, state.pressedPart == ScrollPart::DownArrow, enabled);
  // A bar with nothing to scroll, or of a disabled window, shows grey arrows and an empty track
  // without a thumb.
  if (enabled) {
    RECT thumb = geometry.Thumb(state.model.Top());
    FillSolid(dc, thumb, face);
    DrawRaisedEdge(dc, thumb);
  }
  ReleaseDC(window, dc);
}

// Converts the stops at each paint, so they follow the current font or dialog. `dc` must already
// have the list's font selected, because outside a dialog the average width is measured on it.
// Only units.x is filled in, as horizontal conversion needs nothing else.
std::vector<int> TabPixels(HWND window, const ListState& state, HDC dc) {
  BaseUnits units{};
  HWND parent = GetParent(window);
  if (parent && IsLayerDialog(parent)) {
    units = DialogBaseUnitsOf(parent);
  } else {
    SIZE sample{0, 0};
    GetTextExtentPoint32A(dc, kAverageWidthSample.data(), static_cast<int>(kAverageWidthSample.size()),
                          &sample);
    units.x = AverageWidthFromSample(sample.cx);
  }
  std::vector<int> pixels;
  // TabbedTextOutA repeats a single stop at its multiples: with an average width of 6, 32 units
  // are 48 pixels, so the columns lie at 48, 96, 144 and so on.
  const std::vector<int> defaults{kDefaultTabUnits};
  for (int unit : state.tabUnits.empty() ? defaults : state.tabUnits) {
    pixels.push_back(HorizontalPixels(unit, units));
  }
  return pixels;
}

// Has to cover the whole client area, empty rows included, because WM_ERASEBKGND leaves the
// background to it.
void Paint(HWND window, ListState& state) {
  PaintScope scope(window, FontOrSystem(state.font));
  HDC dc = scope.dc();
  if (!dc) return;
  RECT client;
  GetClientRect(window, &client);
  HBRUSH brush = ControlColors(window, dc, WM_CTLCOLORLISTBOX);
  // Read after ControlColors, which lets the parent choose the colours, and kept because a
  // selected row changes the colour for the rows after it.
  COLORREF textColor = GetTextColor(dc);
  bool useTabs = (StyleOf(window) & LBS_USETABSTOPS) != 0;
  std::vector<int> tabs = useTabs ? TabPixels(window, state, dc) : std::vector<int>{};
  bool enabled = IsWindowEnabled(window) != FALSE;
  int rows = state.model.VisibleRows() + 1;  // a partly visible last row is drawn too
  int y = 0;
  for (int row = 0; row < rows && y < client.bottom; ++row, y += state.itemHeight) {
    RECT rowRect{0, y, client.right, y + state.itemHeight};
    int index = state.model.Top() + row;
    if (!state.model.Has(index)) {
      FillRect(dc, &rowRect, brush);
      continue;
    }
    bool selected = index == state.model.Selection();
    if (selected) {
      FillSolid(dc, rowRect, GetSysColor(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      FillRect(dc, &rowRect, brush);
      SetTextColor(dc, enabled ? textColor : GetSysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(dc, TRANSPARENT);
    const std::string& text = state.model.TextOf(index);
    if (useTabs) {
      // The last argument is the origin of the tab stops; giving the indent makes columns count
      // from where the text starts.
      TabbedTextOutA(dc, kRowTextIndent, y, text.c_str(), static_cast<int>(text.size()),
                     static_cast<int>(tabs.size()), tabs.data(), kRowTextIndent);
    } else {
      TextOutA(dc, kRowTextIndent, y, text.c_str(), static_cast<int>(text.size()));
    }
    // With no selection the focus rectangle marks the first item, so that a focused list still
    // shows it has the focus.
    int caret = state.model.Selection() < 0 ? 0 : state.model.Selection();
    if (state.focused && index == caret && !IsComboList(state)) DrawFocusRect(dc, &rowRect);
  }
  if (y < client.bottom) {
    RECT rest{0, y, client.right, client.bottom};
    FillRect(dc, &rest, brush);
  }
}

// Invalidating covers only the client area and takes effect at the next WM_PAINT; the bar has to
// be redrawn separately.
void Refresh(HWND window, const ListState& state) {
  InvalidateRect(window, nullptr, TRUE);
  PaintBar(window, state);
}

// An ordinary list notifies only with LBS_NOTIFY. A dropped list stays silent here and reports its
// end through CloseComboList.
void Notify(HWND window, const ListState& state, WORD code) {
  if (!IsComboList(state) && (StyleOf(window) & LBS_NOTIFY)) NotifyParent(window, code);
}

// Selects `index` as the user did, scrolling it into view; tells the parent when it changed.
void SelectByUser(HWND window, ListState& state, int index) {
  if (!state.model.Has(index)) return;
  // Compared before Select overwrites it. The refresh below does not depend on it, since choosing
  // the same item again can still scroll it into view.
  bool changed = state.model.Selection() != index;
  state.model.Select(index);
  state.model.EnsureVisible(index);
  Refresh(window, state);
  if (changed) Notify(window, state, LBN_SELCHANGE);
}

// Callers pass positions unchecked, such as -1 for a line up from the first row. Comparing the
// model's top before and after, not the request, avoids a redraw when nothing moved.
void ScrollTo(HWND window, ListState& state, int top) {
  int before = state.model.Top();
  state.model.SetTop(top);
  if (state.model.Top() != before) Refresh(window, state);
}

LRESULT VScroll(HWND window, ListState& state, WPARAM wParam) {
  int top = state.model.Top();
  // A page leaves one row in common with the previous view: 6 visible rows move by 5. The minimum
  // of 1 lets a one-row list page at all.
  int page = std::max(1, state.model.VisibleRows() - 1);
  switch (LOWORD(wParam)) {
    case SB_LINEUP: ScrollTo(window, state, top - 1); break;
    case SB_LINEDOWN: ScrollTo(window, state, top + 1); break;
    case SB_PAGEUP: ScrollTo(window, state, top - page); break;
    case SB_PAGEDOWN: ScrollTo(window, state, top + page); break;
    case SB_THUMBTRACK:
    // The position is the upper half of wParam, so a thumb message can carry at most 65535.
    case SB_THUMBPOSITION: ScrollTo(window, state, HIWORD(wParam)); break;
    case SB_TOP: ScrollTo(window, state, 0); break;
    case SB_BOTTOM: ScrollTo(window, state, state.model.MaxTop()); break;
    default: break;
  }
  return 0;
}

// The list's own bar scrolls by sending WM_VSCROLL to itself, so its presses take the same path
// through VScroll as messages from a program.
void SendScroll(HWND window, WORD code, int position = 0) {
  SendMessageA(window, WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)), 0);
}

// The scroll request a held part repeats; SB_ENDSCROLL for the thumb and nothing.
WORD RequestOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::UpArrow: return SB_LINEUP;
    case ScrollPart::DownArrow: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

// The held part scrolls once more while the pointer is still on it; paging stops when the
// thumb has come under the pointer.
void RepeatBar(HWND window, ListState& state) {
  WORD request = RequestOf(state.pressedPart);
  if (request == SB_ENDSCROLL) return;
  POINT cursor;
  RECT windowRect;
  GetCursorPos(&cursor);
  GetWindowRect(window, &windowRect);
  POINT inWindow{cursor.x - windowRect.left, cursor.y - windowRect.top};
  // Tested against the current top, because the thumb has moved since the last repeat.
  if (BarGeometry(window, state).HitTest(inWindow, state.model.Top()) == state.pressedPart) {
    SendScroll(window, request);
  }
  // Set even when nothing scrolled, so that moving back onto the part resumes. Using the same
  // timer id replaces the first delay of 400 ms with the steady 50 ms.
  SetTimer(window, kRepeatTimer, kRepeatRateMs, nullptr);
}

// A press on the scroll bar at `point` (window coordinates).
void PressBar(HWND window, ListState& state, POINT point) {
  ScrollGeometry geometry = BarGeometry(window, state);
  ScrollPart part = geometry.HitTest(point, state.model.Top());
  if (RequestOf(part) != SB_ENDSCROLL) SetTimer(window, kRepeatTimer, kRepeatDelayMs, nullptr);
  switch (part) {
    case ScrollPart::UpArrow: SendScroll(window, SB_LINEUP); break;
    case ScrollPart::DownArrow: SendScroll(window, SB_LINEDOWN); break;
    case ScrollPart::PageUp: SendScroll(window, SB_PAGEUP); break;
    case ScrollPart::PageDown: SendScroll(window, SB_PAGEDOWN); break;
    case ScrollPart::Thumb:
      state.draggingThumb = true;
      // Keeps the thumb from jumping to the pointer: pressed at 57 with its top at 50 the offset
      // is 7, and moving to 80 asks for a top of 73.
      state.dragOffset = point.y - geometry.Thumb(state.model.Top()).top;
      break;
    case ScrollPart::None: return;
  }
  // Set before PaintBar, which draws the held arrow pushed in by it, and needed by RepeatBar and
  // ReleaseBar later.
  state.pressedPart = part;
  if (GetCapture() != window) SetCapture(window);
  PaintBar(window, state);
}

void ReleaseBar(HWND window, ListState& state) {
  KillTimer(window, kRepeatTimer);
  if (state.draggingThumb) {
    // A drag ends as Windows scroll bars end it, with the final position and then SB_ENDSCROLL,
    // which VScroll itself ignores.
    SendScroll(window, SB_THUMBPOSITION, state.model.Top());
    SendScroll(window, SB_ENDSCROLL);
  }
  // Cleared before the capture goes: ReleaseCapture sends WM_CAPTURECHANGED straight back, and its
  // handler should find no press left to undo.
  state.draggingThumb = false;
  state.pressedPart = ScrollPart::None;
  // A dropped list keeps the capture until it closes.
  if (!IsComboList(state) && GetCapture() == window) ReleaseCapture();
  PaintBar(window, state);
}

int RowIndexAt(const ListState& state, int y) {
  // Division rounds towards zero, so without this test a point just above the list, -5 / 16, would
  // count as row 0.
  if (y < 0) return ListModel::kNone;
  return state.model.IndexAtRow(y / state.itemHeight);
}

// Tells the combo box which item is selected and whether the user chose it or cancelled. Neither
// this function nor its caller touches the state after the message.
void CloseComboList(HWND window, ListState& state, bool chosen) {
  HWND combo = state.combo;
  int index = state.model.Selection();
  SendMessageA(combo, kComboListClosed, chosen ? TRUE : FALSE, index);
  (void)window;
}

// A dropped list works under the mouse capture, so presses on its bar and outside the window
// arrive as client messages too. The point is therefore sorted into items, bar or elsewhere first.
LRESULT ComboMouse(HWND window, ListState& state, UINT message, POINT point) {
  RECT client;
  GetClientRect(window, &client);
  bool inItems = PtInRect(&client, point) != FALSE;
  POINT inWindow = ClientToWindow(window, point);
  RECT bar = BarRect(window);
  bool inBar = HasBar(window) && PtInRect(&bar, inWindow) != FALSE;
  switch (message) {
    case WM_MOUSEMOVE:
      // Comes before the test for the items, so a thumb drag goes on wherever the pointer strays
      // and does not select rows on its way.
      if (state.draggingThumb) {
        int top = BarGeometry(window, state).PositionForThumbTop(inWindow.y - state.dragOffset);
        SendScroll(window, SB_THUMBTRACK, top);
      } else if (inItems) {
        state.comboArmed = true;
        int index = RowIndexAt(state, point.y);
        // Rows follow the pointer without a press. Skipping the row already selected saves a
        // redraw for each small move.
        if (index != ListModel::kNone && index != state.model.Selection()) {
          state.model.Select(index);
          Refresh(window, state);
        }
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (inBar) {
        PressBar(window, state, inWindow);
      } else if (inItems) {
        state.comboArmed = true;
        int index = RowIndexAt(state, point.y);
        if (index != ListModel::kNone) {
          state.model.Select(index);
          Refresh(window, state);
        }
      } else {
        CloseComboList(window, state, false);  // a press outside the list cancels it
      }
      return 0;
    case WM_LBUTTONUP:
      // The end of a press on the bar is dealt with first, so releasing over a row after scrolling
      // does not choose it.
      if (state.pressedPart != ScrollPart::None) {
        ReleaseBar(window, state);
      } else if (inItems && state.comboArmed) {
        int index = RowIndexAt(state, point.y);
        // A release on the empty space below the last item leaves the list open.
        if (index != ListModel::kNone) {
          state.model.Select(index);
          CloseComboList(window, state, true);
        }
      }
      return 0;
    default:
      return 0;
  }
}

LRESULT Mouse(HWND window, ListState& state, UINT message, POINT point) {
  if (IsComboList(state)) return ComboMouse(window, state, message, point);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The focus is taken before selecting, so the parent hears LBN_SETFOCUS before
      // LBN_SELCHANGE.
      if (GetFocus() != window) SetFocus(window);
      int index = RowIndexAt(state, point.y);
      if (index != ListModel::kNone) SelectByUser(window, state, index);
      state.mouseSelecting = true;
      SetCapture(window);
      // Sent after SelectByUser, so the item is already selected when the parent handles the
      // double click. A double click below the last item sends nothing.
      if (message == WM_LBUTTONDBLCLK && index != ListModel::kNone) Notify(window, state, LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (state.draggingThumb) {
        POINT inWindow = ClientToWindow(window, point);
        int top = BarGeometry(window, state).PositionForThumbTop(inWindow.y - state.dragOffset);
        SendScroll(window, SB_THUMBTRACK, top);
      } else if (state.mouseSelecting) {
        // A pointer below the list counts as being on its last whole row.
        int row = std::clamp(point.y / state.itemHeight, 0, state.model.VisibleRows() - 1);
        if (point.y < 0) row = -1;
        if (row < 0) {
          // Above the list each move selects the item before the top one, which scrolls up by a
          // row, until item 0 is reached.
          SelectByUser(window, state, std::max(0, state.model.Top() - 1));
        } else {
          int index = state.model.IndexAtRow(row);
          // Over the empty space after the items the drag holds on to the last item. In an empty
          // list this gives -1, which SelectByUser ignores.
          if (index == ListModel::kNone) index = state.model.Count() - 1;
          SelectByUser(window, state, index);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (state.pressedPart != ScrollPart::None) ReleaseBar(window, state);
      if (state.mouseSelecting) {
        state.mouseSelecting = false;
        if (GetCapture() == window) ReleaseCapture();
      }
      return 0;
    default:
      return 0;
  }
}

LRESULT KeyDown(HWND window, ListState& state, WPARAM key) {
  // The model works out the target from its selection and the key; a key that leads nowhere gives
  // kNone and is swallowed.
  int index = state.model.IndexAfterKey(static_cast<unsigned>(key));
  if (index != ListModel::kNone) SelectByUser(window, state, index);
  return 0;
}

// LB_GETTEXT carries no buffer size, so the caller must provide room for the length from
// LB_GETTEXTLEN plus the terminator. The answer leaves the terminator out.
int CopyText(const std::string& text, LPARAM buffer) {
  if (!buffer) return LB_ERR;
  auto* out = reinterpret_cast<char*>(buffer);
  text.copy(out, text.size());
  out[text.size()] = '\0';
  return static_cast<int>(text.size());
}

// A combo box's dropped list is created with its combo box as the creation parameter.
void TakeComboOfDroppedList(ListState& state, const CREATESTRUCTA* create) {
  char name[16] = {};
  // A class may be given as an atom, a small number in place of a pointer, which must not be read
  // as a string. The name then stays empty and the window is an ordinary list.
  if (create && create->lpszClass && !IS_INTRESOURCE(create->lpszClass)) {
    snprintf(name, sizeof name, "%s", create->lpszClass);
  }
  if (strcasecmp(name, kComboListClass) == 0 && create) {
    state.combo = reinterpret_cast<HWND>(create->lpCreateParams);
  }
}

}  // namespace

// Turns messages into calls on the model, followed by a redraw where something visible changed.
// Indexes from wParam pass through a signed type, so that -1 stays -1 until the model checks it.
LRESULT CALLBACK ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ListState* state = AttachedState<ListState>(window, message, lParam, TakeComboOfDroppedList);
  if (!state) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      MeasureItems(window, *state);
      return 0;
    case WM_SIZE:
      MeasureItems(window, *state);
      Refresh(window, *state);
      return 0;
    case WM_PAINT:
      Paint(window, *state);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_NCPAINT: {
      // The default procedure draws the frame first; the list's own bar then goes on top of it.
      LRESULT result = DefWindowProcA(window, message, wParam, lParam);
      PaintBar(window, *state);
      return result;
    }
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wParam);
      // A new font changes the row height and so the number of visible rows, even when the sender
      // asks for no redraw in lParam.
      MeasureItems(window, *state);
      if (LOWORD(static_cast<uintptr_t>(lParam))) Refresh(window, *state);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state->font);
    case WM_ENABLE:
      Refresh(window, *state);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_MOUSEACTIVATE:
      // A click in the dropped list must not activate its popup and so take the focus from the
      // combo box.
      if (IsComboList(*state)) return MA_NOACTIVATE;
      break;
    case WM_SETFOCUS:
      state->focused = true;
      InvalidateRect(window, nullptr, TRUE);
      NotifyDialogFocus(window);
      Notify(window, *state, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      state->focused = false;
      InvalidateRect(window, nullptr, TRUE);
      Notify(window, *state, LBN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN:
      return KeyDown(window, *state, wParam);
    case WM_CHAR: {
      char typed[2] = {static_cast<char>(wParam), '\0'};
      if (static_cast<unsigned char>(typed[0]) >= 0x20) {
        // Searches for an item beginning with the typed character, giving the current selection as
        // the place to start from.
        int index = state->model.Find(state->model.Selection(), typed, false);
        if (index != ListModel::kNone) SelectByUser(window, *state, index);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      return Mouse(window, *state, message, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (wParam == static_cast<WPARAM>(HTVSCROLL)) {
        if (!IsComboList(*state) && GetFocus() != window) SetFocus(window);
        RECT windowRect;
        GetWindowRect(window, &windowRect);
        // Frame messages carry screen coordinates, unlike the client messages handled by Mouse, so
        // the window's corner is subtracted here.
        PressBar(window, *state,
                 POINT{GET_X_LPARAM(lParam) - windowRect.left, GET_Y_LPARAM(lParam) - windowRect.top});
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      // Nothing is lost when the window taking the capture is this one. Otherwise the press is
      // dropped without SB_ENDSCROLL, and the bar is redrawn with its arrow released.
      if (reinterpret_cast<HWND>(lParam) != window) {
        state->mouseSelecting = false;
        if (state->pressedPart != ScrollPart::None) {
          KillTimer(window, kRepeatTimer);
          state->draggingThumb = false;
          state->pressedPart = ScrollPart::None;
          PaintBar(window, *state);
        }
      }
      return 0;
    case WM_VSCROLL:
      return VScroll(window, *state, wParam);
    case WM_TIMER:
      if (wParam == kRepeatTimer) {
        // A timer message already queued can still arrive after the button was released; it must
        // not scroll again.
        if (state->pressedPart == ScrollPart::None) KillTimer(window, kRepeatTimer);
        else RepeatBar(window, *state);
        return 0;
      }
      break;
    case WM_MOUSEWHEEL: {
      state->wheelRemainder += GET_WHEEL_DELTA_WPARAM(wParam);
      // Fine wheels send parts of a notch: two messages of 60 give first 0 notches with 60 kept,
      // then 1 notch, which scrolls 3 rows up. Division towards zero does the same for negative
      // movement.
      int notches = state->wheelRemainder / WHEEL_DELTA;
      state->wheelRemainder -= notches * WHEEL_DELTA;
      if (notches != 0) ScrollTo(window, *state, state->model.Top() - notches * kWheelRows);
      return 0;
    }
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      if (!lParam) return LB_ERR;
      // -1 stands for the end of the list, so adding is inserting there.
      int at = message == LB_ADDSTRING ? -1 : static_cast<int>(static_cast<intptr_t>(wParam));
      int index = state->model.Insert(at, reinterpret_cast<LPCSTR>(lParam));
      if (index == ListModel::kNone) return LB_ERR;
      Refresh(window, *state);
      return index;
    }
    case LB_DELETESTRING: {
      int remaining = state->model.Remove(static_cast<int>(static_cast<intptr_t>(wParam)));
      // 0 is a success here, the removal of the last item; only a negative answer means that the
      // index was refused.
      if (remaining < 0) return LB_ERR;
      Refresh(window, *state);
      return remaining;
    }
    case LB_RESETCONTENT:
      state->model.Clear();
      Refresh(window, *state);
      return 0;
    case LB_GETCOUNT:
      return state->model.Count();
    case LB_GETTEXT: {
      int index = static_cast<int>(static_cast<intptr_t>(wParam));
      if (!state->model.Has(index)) return LB_ERR;
      return CopyText(state->model.TextOf(index), lParam);
    }
    case LB_GETTEXTLEN: {
      int index = static_cast<int>(static_cast<intptr_t>(wParam));
      if (!state->model.Has(index)) return LB_ERR;
      return static_cast<LRESULT>(state->model.TextOf(index).size());
    }
    case LB_SETCURSEL: {
      int index = static_cast<int>(static_cast<intptr_t>(wParam));
      // Selecting by message sends no LBN_SELCHANGE, which is kept for the user's own choices in
      // SelectByUser.
      bool known = state->model.Select(index);
      if (known) state->model.EnsureVisible(index);
      Refresh(window, *state);
      return known ? index : LB_ERR;
    }
    case LB_GETCURSEL:
      return state->model.Selection();
    case LB_GETSEL: {
      int index = static_cast<int>(static_cast<intptr_t>(wParam));
      if (!state->model.Has(index)) return LB_ERR;
      return index == state->model.Selection() ? 1 : 0;
    }
    case LB_SETTOPINDEX: {
      int index = static_cast<int>(static_cast<intptr_t>(wParam));
      // Index 0 is accepted for an empty list as well, so a program can go to the top without
      // asking for the count first.
      if (!state->model.Has(index) && !(index == 0 && state->model.Count() == 0)) return LB_ERR;
      ScrollTo(window, *state, index);
      return 0;
    }
    case LB_GETTOPINDEX:
      return state->model.Top();
    case LB_SETTABSTOPS: {
      int count = static_cast<int>(wParam);
      // A count of 0 needs no array; it empties the list of stops, and TabPixels then falls back
      // to the default spacing.
      if (count < 0 || count > kMaxTabStops || (count > 0 && !lParam)) return FALSE;
      const int* stops = reinterpret_cast<const int*>(lParam);
      state->tabUnits.assign(stops, stops + count);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case LB_GETITEMHEIGHT:
      return state->itemHeight;
    case LB_GETITEMRECT: {
      int index = static_cast<int>(static_cast<intptr_t>(wParam));
      if (!state->model.Has(index) || !lParam) return LB_ERR;
      RECT client;
      GetClientRect(window, &client);
      // Counted from the top row: item 5 with item 3 on top and 16-pixel rows begins at 32. Items
      // scrolled out above get negative positions, so the rectangle may lie outside the client
      // area.
      int top = (index - state->model.Top()) * state->itemHeight;
      *reinterpret_cast<RECT*>(lParam) = RECT{0, top, client.right, top + state->itemHeight};
      return 0;
    }
    case LB_GETITEMDATA: {
      int index = static_cast<int>(static_cast<intptr_t>(wParam));
      if (!state->model.Has(index)) return LB_ERR;
      return static_cast<LRESULT>(state->model.DataOf(index));
    }
    case LB_SETITEMDATA: {
      int index = static_cast<int>(static_cast<intptr_t>(wParam));
      if (!state->model.Has(index)) return LB_ERR;
      state->model.SetData(index, static_cast<uintptr_t>(lParam));
      return 0;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      if (!lParam) return LB_ERR;
      return state->model.Find(static_cast<int>(static_cast<intptr_t>(wParam)),
                               reinterpret_cast<LPCSTR>(lParam), message == LB_FINDSTRINGEXACT);
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace platform::controls
