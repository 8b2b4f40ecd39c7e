// The "BUTTON" class: push and default push buttons, auto radio buttons, check boxes, group
// boxes and owner-drawn buttons, in the classic look.
#include <strings.h>

#include <vector>

#include "platform/controls/attached_state.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_window.h"
#include "platform/controls/dc_scopes.h"

namespace platform::controls {

namespace {

// The box of a radio button or check box, and the gap between it and the text.
constexpr int kCheckBoxSize = 12;
constexpr int kCheckTextGap = 4;
// The frame of a group box starts this far right of its left edge before the text.
constexpr int kGroupTextIndent = 8;
// The focus rectangle of a push button lies this far inside its edge.
constexpr int kFocusInset = 4;

// One object per button window, made by AttachedState at WM_NCCREATE and deleted at WM_NCDESTROY;
// a pointer to it must not be used once the window is gone.
struct ButtonState {
  HFONT font = nullptr;
  UINT check = BST_UNCHECKED;
  bool pushed = false;      // drawn pressed: the mouse is down on it, or Space is held
  bool mouseDown = false;   // the left button went down on it and it holds the capture
  // Space went down here, so its release counts as a click; losing the focus clears it.
  bool spaceDown = false;
  bool focused = false;
  UINT drawAction = ODA_DRAWENTIRE;  // what changed since the last paint, for owner drawing
};

// The type is a number in the low style bits, not a set of flags, so it is compared as a whole. It
// is read afresh for each message because BM_SETSTYLE can change it.
DWORD TypeOf(HWND window) { return StyleOf(window) & BS_TYPEMASK; }

bool IsPushType(DWORD type) {
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_PUSHBOX;
}
bool IsRadioType(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsCheckType(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

// Radio buttons, check boxes and group boxes ask the parent for colours as static text does, so
// they can blend into its background.
UINT ColorMessageFor(DWORD type) {
  return (IsPushType(type) || type == BS_OWNERDRAW) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
}

// The siblings of `button` that form its group: from the nearest WS_GROUP sibling at or before
// it to the next WS_GROUP sibling; the parent's whole child list when none has WS_GROUP.
std::vector<HWND> GroupOf(HWND button) {
  std::vector<HWND> siblings;
  HWND parent = GetParent(button);
  if (!parent) return {button};
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    siblings.push_back(child);
  }
  size_t at = 0;
  while (at < siblings.size() && siblings[at] != button) ++at;
  if (at == siblings.size()) return {button};
  // With siblings A (WS_GROUP), B, C, D (WS_GROUP) and C as the button, `first` walks from 2 back
  // to 0 and `last` stays at 2 because D starts the next group: the result is A, B, C.
  size_t first = at;
  while (first > 0 && !(StyleOf(siblings[first]) & WS_GROUP)) --first;
  size_t last = at;
  while (last + 1 < siblings.size() && !(StyleOf(siblings[last + 1]) & WS_GROUP)) ++last;
  return std::vector<HWND>(siblings.begin() + static_cast<long>(first),
                           siblings.begin() + static_cast<long>(last) + 1);
}

// An unchanged value causes no repaint. The parent is not told here; that is left to Click.
void SetCheck(HWND window, ButtonState& state, UINT check) {
  if (state.check == check) return;
  state.check = check;
  InvalidateRect(window, nullptr, TRUE);
}

// What a click does besides telling the parent: auto buttons change their own check.
void Click(HWND window) {
  ButtonState* state = StateOf<ButtonState>(window);
  if (!state) return;
  DWORD type = TypeOf(window);
  if (type == BS_AUTORADIOBUTTON) {
    for (HWND other : GroupOf(window)) {
      if (other == window) continue;
      char name[16] = {};
      GetClassNameA(other, name, sizeof name);
      // The class is checked before the type because the same low style bits mean something else
      // in other classes. Class names ignore case, and a name cut to fit the buffer is still too
      // long to match.
      if (strcasecmp(name, "BUTTON") == 0 && IsRadioType(TypeOf(other))) {
        // BM_SETCHECK sends no notification, so the parent hears of the clicked button alone.
        SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
      }
    }
    SetCheck(window, *state, BST_CHECKED);
  } else if (type == BS_AUTOCHECKBOX) {
    SetCheck(window, *state, state->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  } else if (type == BS_AUTO3STATE) {
    // Cycles unchecked 0, checked 1, indeterminate 2 and back to 0.
    SetCheck(window, *state, (state->check + 1) % 3);
  }
  // The notification comes last: the check is already up to date if the parent asks for it, and
  // the parent may destroy the button, which deletes `state`.
  NotifyParent(window, BN_CLICKED);
}

// Changes the pressed look without clicking. Repeated calls with the same value, as from key
// repeat or mouse moves, cause no repaint.
void SetPushed(HWND window, ButtonState& state, bool pushed) {
  if (state.pushed == pushed) return;
  state.pushed = pushed;
  state.drawAction = ODA_SELECT;
  InvalidateRect(window, nullptr, FALSE);
}

// The answer to WM_GETDLGCODE. The default and non-default codes let the dialog manager recognise
// push buttons and move the default border between them as the focus moves.
UINT DialogCode(DWORD type) {
  if (type == BS_GROUPBOX) return DLGC_STATIC;
  if (IsRadioType(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (type == BS_PUSHBUTTON || type == BS_PUSHBOX) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  return DLGC_BUTTON;
}

// ---- Painting -------------------------------------------------------------------------------

void PaintPush(HWND window, HDC dc, const ButtonState& state, const RECT& client, bool isDefault) {
  // Draws from the outside in: each frame shrinks the rectangle or is drawn over the face, and the
  // text and focus rectangle come last.
  bool enabled = IsWindowEnabled(window);
  RECT r = client;
  if (isDefault) {
    // The default button's thick border: one more black line around the usual edge.
    FrameSolid(dc, r, GetSysColor(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  FillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
  int shift = 0;
  if (state.pushed) {
    // A default button already has its black outer line, so the shadow line alone completes the
    // pressed look; the other types draw both lines here. The two cases end up with the same
    // frame.
    if (isDefault) {
      FrameSolid(dc, r, GetSysColor(COLOR_BTNSHADOW));
    } else {
      FrameSolid(dc, r, GetSysColor(COLOR_WINDOWFRAME));
      RECT inner = r;
      InflateRect(&inner, -1, -1);
      FrameSolid(dc, inner, GetSysColor(COLOR_BTNSHADOW));
    }
    // Text and focus rectangle move one pixel right and down, as if the face had sunk.
    shift = 1;
  } else {
    DrawRaisedEdge(dc, r);
  }
  RECT textRect = r;
  OffsetRect(&textRect, shift, shift);
  DrawControlText(dc, TextOf(window), textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled,
                  GetSysColor(COLOR_BTNTEXT));
  if (state.focused) {
    RECT focus = r;
    InflateRect(&focus, -kFocusInset, -kFocusInset);
    OffsetRect(&focus, shift, shift);
    DrawFocusRect(dc, &focus);
  }
}

// The classic radio button and check box, as pixel maps: S shadow, D dark shadow, L light,
// H highlight, W the field, X the mark; '.' leaves the background.
constexpr const char* kRadioMap[kCheckBoxSize] = {
    "....SSSS....", "..SSDDDDSS..", ".SDDWWWWDDH.", ".SDWWWWWWLH.", "SDWWWWWWWWLH", "SDWWWWWWWWLH",
    "SDWWWWWWWWLH", "SDWWWWWWWWLH", ".SDWWWWWWLH.", ".SLLWWWWLLH.", "..HHLLLLHH..", "....HHHH....",
};
// Drawn at offset 4 in the box of 12, the dot of 4 leaves 4 pixels on each side.
constexpr const char* kRadioDot[4] = {".XX.", "XXXX", "XXXX", ".XX."};
constexpr const char* kCheckMark[7] = {
    "......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X....",
};

// The mark colour is the fallback for 'X'; '.' does not get here because DrawMap skips it.
COLORREF MapColor(char code, COLORREF field, COLORREF mark) {
  switch (code) {
    case 'S': return GetSysColor(COLOR_BTNSHADOW);
    case 'D': return GetSysColor(COLOR_3DDKSHADOW);
    case 'L': return GetSysColor(COLOR_3DLIGHT);
    case 'H': return GetSysColor(COLOR_BTNHIGHLIGHT);
    case 'W': return field;
    default: return mark;
  }
}

void DrawMap(HDC dc, int left, int top, const char* const* rows, int count, COLORREF field, COLORREF mark) {
  for (int y = 0; y < count; ++y) {
    // A row ends at its terminating zero, so maps of different widths need no width argument.
    for (int x = 0; rows[y][x]; ++x) {
      if (rows[y][x] != '.') SetPixel(dc, left + x, top + y, MapColor(rows[y][x], field, mark));
    }
  }
}

void PaintCheck(HWND window, HDC dc, const ButtonState& state, const RECT& client, HBRUSH brush,
                bool radio) {
  // The whole client area is filled because WM_ERASEBKGND erases nothing.
  FillRect(dc, &client, brush);
  bool enabled = IsWindowEnabled(window);
  // Centres the box vertically: in a client area 20 high it starts at (20 - 12) / 2 = 4 and ends
  // at 16.
  int boxTop = client.top + (client.bottom - client.top - kCheckBoxSize) / 2;
  RECT box{client.left, boxTop, client.left + kCheckBoxSize, boxTop + kCheckBoxSize};
  // The field greys while pressed or disabled, as the classic controls do.
  COLORREF field = GetSysColor(enabled && !state.pushed ? COLOR_WINDOW : COLOR_BTNFACE);
  COLORREF mark = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  if (radio) {
    DrawMap(dc, box.left, box.top, kRadioMap, kCheckBoxSize, field, mark);
    if (state.check == BST_CHECKED) DrawMap(dc, box.left + 4, box.top + 4, kRadioDot, 4, field, mark);
  } else {
    FillSolid(dc, box, field);
    DrawFieldEdge(dc, box);
    if (state.check != BST_UNCHECKED) DrawMap(dc, box.left + 2, box.top + 2, kCheckMark, 7, field, mark);
  }
  std::string text = TextOf(window);
  RECT textRect{box.right + kCheckTextGap, client.top, client.right, client.bottom};
  DrawControlText(dc, text, textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE, enabled,
                  GetTextColor(dc));
  if (state.focused && !text.empty()) {
    // DT_CALCRECT only measures, changing the rectangle it is given, so a copy is passed and
    // `textRect` keeps its place.
    RECT measure = textRect;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measure,
              DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    int height = measure.bottom - measure.top;
    // Surrounds the text by one pixel on each side: with text 13 high in a client area 20 high,
    // the top is 3 - 1 = 2 and the bottom 2 + 13 + 2 = 17.
    RECT focus{textRect.left - 1, client.top + (client.bottom - client.top - height) / 2 - 1,
               measure.right + 1, 0};
    focus.bottom = focus.top + height + 2;
    DrawFocusRect(dc, &focus);
  }
}

void PaintGroupBox(HWND window, HDC dc, const RECT& client, HBRUSH brush) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  std::string text = TextOf(window);
  // The top line runs through the middle of the caption: a text height of 16 puts it 8 below the
  // top.
  int lineY = client.top + metrics.tmHeight / 2;
  // The etched frame: a grey line with a white one just inside, below and right.
  RECT frame{client.left, lineY, client.right - 1, client.bottom - 1};
  // The highlight goes first, shifted by one pixel, so that the grey frame covers it where they
  // cross. `frame` stops one pixel short at the right and bottom to leave room for that shift.
  FrameSolid(dc, RECT{frame.left + 1, frame.top + 1, frame.right + 1, frame.bottom + 1},
             GetSysColor(COLOR_BTNHIGHLIGHT));
  FrameSolid(dc, frame, GetSysColor(COLOR_BTNSHADOW));
  if (text.empty()) return;
  RECT measure{0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measure, DT_SINGLELINE | DT_CALCRECT);
  RECT textRect{client.left + kGroupTextIndent, client.top,
                client.left + kGroupTextIndent + (measure.right - measure.left) + 2,
                client.top + metrics.tmHeight};
  // Filling behind the caption breaks the frame line there. The rectangle is 2 wider than the
  // text, and moving its left edge by 1 afterwards leaves a pixel free on either side.
  FillRect(dc, &textRect, brush);
  textRect.left += 1;
  DrawControlText(dc, text, textRect, DT_LEFT | DT_TOP | DT_SINGLELINE, IsWindowEnabled(window),
                  GetTextColor(dc));
}

// Lets the parent draw the button. SendMessageA returns after the parent has finished, so the
// structure can live on the stack; the parent must not keep its pointer or the device context.
void SendDrawItem(HWND window, HDC dc, const ButtonState& state, const RECT& client, UINT action) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
  item.itemID = 0;
  item.itemAction = action;
  item.itemState = (state.pushed ? ODS_SELECTED : 0) | (state.focused ? ODS_FOCUS : 0) |
                   (IsWindowEnabled(window) ? 0 : ODS_DISABLED);
  item.hwndItem = window;
  item.hDC = dc;
  item.rcItem = client;
  HWND parent = GetParent(window);
  if (parent) SendMessageA(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void Paint(HWND window, ButtonState& state) {
  // The action is taken and reset before painting. A paint caused by mere exposure then reports
  // ODA_DRAWENTIRE, and a change made while the parent draws is kept for the next paint.
  UINT ownerDrawAction = state.drawAction;
  state.drawAction = ODA_DRAWENTIRE;
  PaintScope scope(window, FontOrSystem(state.font));
  HDC dc = scope.dc();
  if (!dc) return;
  RECT client;
  GetClientRect(window, &client);
  DWORD type = TypeOf(window);
  HBRUSH brush = ControlColors(window, dc, ColorMessageFor(type));
  if (type == BS_OWNERDRAW) {
    // The background is filled before the parent draws, so parts it leaves alone do not keep old
    // pixels.
    FillRect(dc, &client, brush);
    SendDrawItem(window, dc, state, client, ownerDrawAction);
  } else if (IsRadioType(type)) {
    PaintCheck(window, dc, state, client, brush, true);
  } else if (IsCheckType(type)) {
    PaintCheck(window, dc, state, client, brush, false);
  } else if (type == BS_GROUPBOX) {
    PaintGroupBox(window, dc, client, brush);
  } else {
    // Types not named above also end here and look like plain push buttons.
    PaintPush(window, dc, state, client, type == BS_DEFPUSHBUTTON);
  }
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ButtonState* state = AttachedState<ButtonState>(window, message, lParam);
  // No state means creation, the end of the window, or a message outside its life; the code below
  // may rely on `state`.
  if (!state) return DefWindowProcA(window, message, wParam, lParam);
  if (auto handled = HandleFontMessage(window, state->font, message, wParam, lParam)) return *handled;
  if (auto handled = HandleTextOrEnableMessage(window, message, wParam, lParam)) return *handled;
  DWORD type = TypeOf(window);
  switch (message) {
    case WM_PAINT:
      Paint(window, *state);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting covers the whole button
    case WM_GETDLGCODE:
      return DialogCode(type);
    case WM_NCHITTEST:
      // A group box lets clicks through to the buttons inside it.
      if (type == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_SETFOCUS:
      state->focused = true;
      state->drawAction = ODA_FOCUS;
      InvalidateRect(window, nullptr, FALSE);
      NotifyDialogFocus(window);
      if (StyleOf(window) & BS_NOTIFY) NotifyParent(window, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      state->focused = false;
      state->drawAction = ODA_FOCUS;
      state->spaceDown = false;
      // A press by Space ends with the focus, but a mouse press goes on, because it is tracked
      // through the capture.
      if (!state->mouseDown) SetPushed(window, *state, false);
      InvalidateRect(window, nullptr, FALSE);
      if (StyleOf(window) & BS_NOTIFY) NotifyParent(window, BN_KILLFOCUS);
      return 0;
    // The second press of a double click arrives as WM_LBUTTONDBLCLK; treating it as a normal
    // press makes two quick clicks count as two.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (type == BS_GROUPBOX) return 0;
      if (GetFocus() != window) SetFocus(window);
      state->mouseDown = true;
      // The capture brings moves and the release here even when the pointer has left the button.
      SetCapture(window);
      SetPushed(window, *state, true);
      return 0;
    case WM_MOUSEMOVE:
      if (state->mouseDown) {
        RECT client;
        GetClientRect(window, &client);
        // Coordinates are signed: with the mouse captured they go negative to the left of the
        // button or above it.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Dragging off the button lifts it and dragging back presses it again, which decides
        // whether the release is a click.
        SetPushed(window, *state, PtInRect(&client, point) != FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (state->mouseDown) {
        state->mouseDown = false;
        // `pushed` tells whether the pointer was last inside, so it must be read before SetPushed
        // clears it.
        bool inside = state->pushed;
        SetPushed(window, *state, false);
        // ReleaseCapture sends WM_CAPTURECHANGED at once; `mouseDown` is already false, so that
        // case has nothing to undo.
        if (GetCapture() == window) ReleaseCapture();
        if (inside) Click(window);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Losing the capture to another window cancels the press without a click.
      if (state->mouseDown && reinterpret_cast<HWND>(lParam) != window) {
        state->mouseDown = false;
        SetPushed(window, *state, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_SPACE) && type != BS_GROUPBOX) {
        state->spaceDown = true;
        SetPushed(window, *state, true);
        return 0;
      }
      break;
    case WM_KEYUP:
      // Without a matching key press here, as when the focus arrived with Space already held, the
      // release does not click.
      if (wParam == static_cast<WPARAM>(VK_SPACE) && state->spaceDown) {
        state->spaceDown = false;
        SetPushed(window, *state, false);
        Click(window);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == static_cast<WPARAM>(' ')) return 0;  // Space clicks on its release instead
      break;
    case BM_GETCHECK:
      return state->check;
    case BM_SETCHECK:
      // Push buttons, group boxes and owner-drawn buttons ignore a check. The mask keeps the two
      // low bits, apart from the pushed and focus bits that BM_GETSTATE adds.
      if (IsRadioType(type) || IsCheckType(type)) SetCheck(window, *state, static_cast<UINT>(wParam) & 3);
      return 0;
    case BM_GETSTATE:
      return state->check | (state->pushed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(window, *state, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      DWORD style = StyleOf(window);
      // Replaces the type bits alone, so turning a default button into a plain one keeps
      // WS_VISIBLE, BS_NOTIFY and the other styles.
      DWORD newStyle = (style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
      if (newStyle != style) {
        SetWindowLongA(window, GWL_STYLE, static_cast<LONG_PTR>(newStyle));
        // The low word of lParam is the sender's request to redraw.
        if (LOWORD(static_cast<uintptr_t>(lParam))) InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    }
    case BM_CLICK:
      // Clicks at once, without showing the pressed look; a disabled button ignores the message.
      if (IsWindowEnabled(window) && type != BS_GROUPBOX) Click(window);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace platform::controls
