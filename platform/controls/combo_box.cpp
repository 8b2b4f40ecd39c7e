// The "COMBOBOX" class with CBS_DROPDOWN: an edit field, a drop button and a dropped list in a
// popup owned by the dialog. The items live in the dropped list.
#include <algorithm>
#include <string>

#include "platform/controls/attached_state.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_window.h"
#include "platform/controls/dc_scopes.h"

namespace platform::controls {

namespace {

// The edit field's id inside the combo box, as on Windows.
constexpr int kEditId = 1001;
// The sunken field edge around the closed combo box.
constexpr int kEdge = 2;
// Pixels of the closed box beyond the text height: the edge and a margin, top and bottom.
constexpr int kClosedPadding = 8;
// Rows shown at least when the list drops, however small the given height.
constexpr int kMinDroppedRows = 1;

// One per combo box, fetched by ComboBoxProc for each message. `edit` is a child window, but
// `list` is a popup that belongs to the top-level window, so WM_DESTROY has to destroy it
// explicitly.
struct ComboState {
  HWND edit = nullptr;
  HWND list = nullptr;
  HFONT font = nullptr;
  int droppedHeight = 0;  // the creation height: closed box and dropped list together
  bool dropped = false;
  // The list's selection when it dropped, -1 for none. CloseUp restores it on cancel and compares
  // against it to decide whether CBN_SELCHANGE is due.
  int selectionBeforeDrop = -1;
  bool settingText = false;  // the edit text changes by a message, not by typing
  bool placing = false;      // guards the box's own resizing against WM_SIZE recursion
};

int ButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

// Measures the font given by WM_SETFONT, or the system font before that. The temporary DC scope
// lives until the end of the statement, long enough for the call that uses it.
int TextHeight(HWND window, const ComboState& state) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(WindowDcScope(window, FontOrSystem(state.font)).dc(), &metrics);
  return metrics.tmHeight;
}

// The one height the closed box may have: a 13-pixel font gives 13 + 8 = 21.
int ClosedHeight(HWND window, const ComboState& state) {
  return TextHeight(window, state) + kClosedPadding;
}

// In client coordinates, inside the edge. With a 100 by 21 client and a 16-pixel scroll bar width
// the button spans x 82 to 98 and y 2 to 19.
RECT ButtonRect(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return RECT{client.right - kEdge - ButtonWidth(), kEdge, client.right - kEdge, client.bottom - kEdge};
}

// Keeps the box at its closed height and the edit field beside the button.
void Layout(HWND window, ComboState& state) {
  // SetWindowPos below sends WM_SIZE before it returns, which calls Layout again. The inner call
  // stops here and the outer one finishes the work.
  if (state.placing) return;
  state.placing = true;
  RECT rect;
  GetWindowRect(window, &rect);
  int height = ClosedHeight(window, state);
  if (rect.bottom - rect.top != height) {
    SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Read after the resize, so that the edit field gets the corrected height.
  RECT client;
  GetClientRect(window, &client);
  if (state.edit) {
    // A 100 by 21 client with a 16-pixel button leaves the field 80 by 17. The clamps keep a very
    // small box from asking for a negative size.
    MoveWindow(state.edit, kEdge, kEdge, std::max(0, static_cast<int>(client.right) - 2 * kEdge - ButtonWidth()),
               std::max(0, static_cast<int>(client.bottom) - 2 * kEdge), TRUE);
  }
  state.placing = false;
}

// While `settingText` is on, FromEdit swallows the EN_CHANGE and EN_UPDATE this causes, so the
// parent hears of edits only when they are not the box's own. The whole text ends up selected, so
// typing replaces it.
void SetEditText(ComboState& state, const std::string& text) {
  state.settingText = true;
  SetWindowTextA(state.edit, text.c_str());
  SendMessageA(state.edit, EM_SETSEL, 0, -1);
  state.settingText = false;
}

// LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, hence the extra byte, cut off
// again afterwards. An index the list refuses gives an empty string.
std::string ItemText(const ComboState& state, int index) {
  LRESULT length = SendMessageA(state.list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(state.list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

// LB_ERR is -1, so callers test for a negative value to find that nothing is selected.
int Selection(const ComboState& state) {
  return static_cast<int>(SendMessageA(state.list, LB_GETCURSEL, 0, 0));
}

// Selects `index` in the list and shows it in the edit field; answers whether it exists.
bool SelectItem(ComboState& state, int index) {
  // An index the list refuses, -1 included, empties the edit field. No notification is sent from
  // here; KeyDown sends its own.
  bool known = SendMessageA(state.list, LB_SETCURSEL, static_cast<WPARAM>(index), 0) != LB_ERR;
  SetEditText(state, known ? ItemText(state, index) : std::string());
  return known;
}

// Screen rectangle right below the box, as wide as the box and cut to whole rows. With a creation
// height of 100, a 21-pixel box, a 2-pixel frame and 13-pixel items, 77 pixels hold 5 rows; 3
// items shrink that to 3 rows, 41 pixels in all. An empty list still gets one row.
RECT DroppedRect(HWND window, const ComboState& state) {
  RECT box;
  GetWindowRect(window, &box);
  // At least 1, because the room is divided by it below.
  int itemHeight = std::max(1, static_cast<int>(SendMessageA(state.list, LB_GETITEMHEIGHT, 0, 0)));
  int count = static_cast<int>(SendMessageA(state.list, LB_GETCOUNT, 0, 0));
  int frame = 2 * GetSystemMetrics(SM_CXBORDER);
  // Negative when the creation height is less than the closed box; the minimum row count then
  // takes over.
  int room = state.droppedHeight - (box.bottom - box.top) - frame;
  int rows = std::max(kMinDroppedRows, room / itemHeight);
  rows = std::max(kMinDroppedRows, std::min(rows, count));
  return RECT{box.left, box.bottom, box.right, box.bottom + rows * itemHeight + frame};
}

void Drop(HWND window, ComboState& state) {
  if (state.dropped || !state.list) return;
  // Sent before anything is read from the list, so a parent that fills the list in its
  // CBN_DROPDOWN handler gets the right selection, count and size.
  NotifyParent(window, CBN_DROPDOWN);
  state.selectionBeforeDrop = Selection(state);
  RECT place = DroppedRect(window, state);
  int itemHeight = std::max(1, static_cast<int>(SendMessageA(state.list, LB_GETITEMHEIGHT, 0, 0)));
  int count = static_cast<int>(SendMessageA(state.list, LB_GETCOUNT, 0, 0));
  // The frame is still in this height but is lost in the division when it is smaller than an item:
  // 41 / 13 is 3 rows.
  int rows = (place.bottom - place.top) / itemHeight;
  // The list shows a scroll bar only when its items do not all fit.
  DWORD style = StyleOf(state.list);
  DWORD wanted = count > rows ? (style | WS_VSCROLL) : (style & ~WS_VSCROLL);
  if (wanted != style) SetWindowLongA(state.list, GWL_STYLE, static_cast<LONG_PTR>(wanted));
  // SWP_FRAMECHANGED makes a changed scroll bar style take effect. SWP_NOACTIVATE leaves the focus
  // in the edit field, whose loss of focus would close the list.
  SetWindowPos(state.list, HWND_TOP, place.left, place.top, place.right - place.left,
               place.bottom - place.top, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // Repeated now that the list has its final size, since LB_SETCURSEL also scrolls the item into
  // view.
  if (state.selectionBeforeDrop >= 0) {
    SendMessageA(state.list, LB_SETCURSEL, static_cast<WPARAM>(state.selectionBeforeDrop), 0);
  }
  state.dropped = true;
  // Mouse input now goes to the list even when the pointer is outside it.
  SetCapture(state.list);
  InvalidateRect(window, nullptr, FALSE);
}

// Ends a drop either way. `chosen` keeps the list's current selection and copies it to the edit
// field; otherwise the list goes back to the selection it had before. CBN_CLOSEUP comes last in
// both cases.
void CloseUp(HWND window, ComboState& state, bool chosen) {
  if (!state.dropped) return;
  // Cleared first: releasing the capture or notifying the parent can lead back here, for instance
  // through EN_KILLFOCUS, and the nested call must find nothing to close.
  state.dropped = false;
  // Released only if the list still holds it, so that a capture another window has taken since is
  // left alone.
  if (GetCapture() == state.list) ReleaseCapture();
  ShowWindow(state.list, SW_HIDE);
  InvalidateRect(window, nullptr, FALSE);
  int selection = Selection(state);
  if (chosen) {
    // With nothing selected the edit field keeps the text it has.
    if (selection >= 0) SetEditText(state, ItemText(state, selection));
    if (selection != state.selectionBeforeDrop) NotifyParent(window, CBN_SELCHANGE);
    NotifyParent(window, CBN_SELENDOK);
  } else {
    SendMessageA(state.list, LB_SETCURSEL, static_cast<WPARAM>(state.selectionBeforeDrop), 0);
    NotifyParent(window, CBN_SELENDCANCEL);
  }
  NotifyParent(window, CBN_CLOSEUP);
}

void KeyDown(HWND window, ComboState& state, WPARAM key) {
  switch (static_cast<int>(key)) {
    case VK_F4:
      if (state.dropped) CloseUp(window, state, true);
      else Drop(window, state);
      return;
    // Enter and Escape do nothing on a closed list, as CloseUp returns at once.
    case VK_RETURN:
      CloseUp(window, state, true);
      return;
    case VK_ESCAPE:
      CloseUp(window, state, false);
      return;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
      int count = static_cast<int>(SendMessageA(state.list, LB_GETCOUNT, 0, 0));
      if (count == 0) return;
      int current = Selection(state);
      // The page keys move by a single item, just like the arrows.
      int step = (key == static_cast<WPARAM>(VK_UP) || key == static_cast<WPARAM>(VK_PRIOR)) ? -1 : 1;
      // With no selection either direction starts at item 0. At the last of 5 items, Down gives 5,
      // clamped back to 4, which equals `current` and ends without a notification.
      int target = std::clamp(current < 0 ? 0 : current + step, 0, count - 1);
      if (target == current) return;
      SelectItem(state, target);
      // While the list is down, the change is reported by CloseUp instead, once and only if the
      // choice is accepted.
      if (!state.dropped) NotifyParent(window, CBN_SELCHANGE);
      return;
    }
    default:
      return;
  }
}

void Paint(HWND window, const ComboState& state) {
  PaintScope scope(window, nullptr);  // no text here: the field is an edit control of its own
  HDC dc = scope.dc();
  if (!dc) return;
  RECT client;
  GetClientRect(window, &client);
  HBRUSH field = ControlColors(window, dc, WM_CTLCOLOREDIT);
  FillRect(dc, &client, field);
  DrawFieldEdge(dc, client);
  RECT button = ButtonRect(window);
  FillSolid(dc, button, GetSysColor(COLOR_BTNFACE));
  if (state.dropped) {
    FrameSolid(dc, button, GetSysColor(COLOR_BTNSHADOW));
  } else {
    DrawRaisedEdge(dc, button);
  }
  bool enabled = IsWindowEnabled(window) != FALSE;
  // The arrow moves one pixel down and right with the pressed button.
  int shift = state.dropped ? 1 : 0;
  int cx = (button.left + button.right) / 2 + shift;
  int cy = (button.top + button.bottom) / 2 + shift;
  // Four centred rows, 7, 5, 3 and 1 pixels wide, form the downward arrow. The right edge of a
  // rectangle is exclusive, hence the + 1.
  for (int row = 0; row < 4; ++row) {
    int half = 3 - row;
    RECT line{cx - half, cy - 2 + row, cx + half + 1, cy - 1 + row};
    FillSolid(dc, line, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  }
}

// Translates the edit field's notifications into the combo box's own, which the parent receives
// with the combo box's id and handle.
LRESULT FromEdit(HWND window, ComboState& state, WORD code) {
  switch (code) {
    case EN_CHANGE:
      if (!state.settingText) NotifyParent(window, CBN_EDITCHANGE);
      break;
    case EN_UPDATE:
      if (!state.settingText) NotifyParent(window, CBN_EDITUPDATE);
      break;
    case EN_SETFOCUS:
      // The focus is in the combo box as far as its dialog is concerned: the default frame
      // goes back to the dialog's default button.
      NotifyDialogFocus(window);
      NotifyParent(window, CBN_SETFOCUS);
      break;
    case EN_KILLFOCUS:
      // Losing the focus cancels an open list, and the parent hears of the closing before
      // CBN_KILLFOCUS.
      CloseUp(window, state, false);
      NotifyParent(window, CBN_KILLFOCUS);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT Create(HWND window, ComboState& state, const CREATESTRUCTA& create) {
  // Kept now, because Layout soon shrinks the window to its closed height and DroppedRect needs
  // the original.
  state.droppedHeight = create.cy;
  HINSTANCE instance = create.hInstance;
  // A drop-down list shows its choice in a field that takes no typing.
  DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
  // CBS_DROPDOWNLIST shares a bit with CBS_DROPDOWN, so all its bits must match; a test for
  // non-zero would make plain drop-downs read-only too.
  if ((create.style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) editStyle |= ES_READONLY;
  state.edit = CreateWindowExA(0, "EDIT", create.lpszName ? create.lpszName : "",
                               editStyle, 0, 0, 0, 0, window,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(kEditId)), instance, nullptr);
  HWND owner = GetAncestor(window, GA_ROOT);
  // A tool popup above everything: the display keeps it out of window management, as a menu.
  state.list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kComboListClass, "",
                               WS_POPUP | WS_BORDER | WS_VSCROLL, 0, 0,
                               create.cx, 0, owner, nullptr, instance, window);
  // Answering -1 to WM_CREATE makes the window's creation fail.
  if (!state.edit || !state.list) return -1;
  Layout(window, state);
  return 0;
}

}  // namespace

LRESULT CALLBACK ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboState* state = AttachedState<ComboState>(window, message, lParam);
  if (!state) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_NCCALCSIZE:
      // WS_VSCROLL on a combo box is meant for its list: the box itself has no frame.
      return 0;
    case WM_NCPAINT:
      return 0;
    case WM_CREATE:
      return Create(window, *state, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_DESTROY:
      // The list may be gone already, since destroying the top-level window destroys the popups it
      // owns.
      if (state->list && IsWindow(state->list)) DestroyWindow(state->list);
      state->list = nullptr;
      return 0;
    case WM_SIZE:
      Layout(window, *state);
      return 0;
    case WM_PAINT:
      Paint(window, *state);
      return 0;
    // Paint fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wParam);
      if (state->edit) SendMessageA(state->edit, WM_SETFONT, wParam, lParam);
      if (state->list) SendMessageA(state->list, WM_SETFONT, wParam, lParam);
      // The closed height depends on the font.
      Layout(window, *state);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state->font);
    // The box's text is the edit field's text, so all three messages go there.
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return state->edit ? SendMessageA(state->edit, message, wParam, lParam) : 0;
    case WM_ENABLE:
      if (state->edit) EnableWindow(state->edit, wParam ? TRUE : FALSE);
      if (!wParam) CloseUp(window, *state, false);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    // Keeps the dialog manager from using the arrow keys to move between controls.
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      if (state->edit) SetFocus(state->edit);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Focus first, so the parent gets CBN_SETFOCUS before CBN_DROPDOWN.
      if (state->edit && GetFocus() != state->edit) SetFocus(state->edit);
      if (state->dropped) CloseUp(window, *state, false);
      else Drop(window, *state);
      return 0;
    case WM_KEYDOWN:
      KeyDown(window, *state, wParam);
      return 0;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == state->edit) return FromEdit(window, *state, HIWORD(wParam));
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX: {
      // The edit field's colours are the combo box's, asked of the combo box's parent.
      HDC dc = reinterpret_cast<HDC>(wParam);
      return reinterpret_cast<LRESULT>(ControlColors(window, dc, message));
    }
    case kComboListClosed:
      // The index in lParam is not needed, as CloseUp asks the list for its selection.
      CloseUp(window, *state, wParam != 0);
      return 0;
    // The list holds the items, so these messages are passed on to it. LB_ERR and CB_ERR have the
    // same value, so the answers need no translation.
    case CB_ADDSTRING:
      return SendMessageA(state->list, LB_ADDSTRING, 0, lParam);
    case CB_INSERTSTRING:
      return SendMessageA(state->list, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING:
      return SendMessageA(state->list, LB_DELETESTRING, wParam, lParam);
    case CB_GETCOUNT:
      return SendMessageA(state->list, LB_GETCOUNT, 0, 0);
    case CB_GETLBTEXT:
      return SendMessageA(state->list, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
      return SendMessageA(state->list, LB_GETTEXTLEN, wParam, lParam);
    case CB_GETITEMDATA:
      return SendMessageA(state->list, LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA:
      return SendMessageA(state->list, LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRING:
      return SendMessageA(state->list, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
      return SendMessageA(state->list, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMHEIGHT:
      return SendMessageA(state->list, LB_GETITEMHEIGHT, 0, 0);
    case CB_RESETCONTENT:
      SendMessageA(state->list, LB_RESETCONTENT, 0, 0);
      SetEditText(*state, std::string());
      return CB_OKAY;
    case CB_SETCURSEL: {
      // The signed cast keeps a wParam of -1 negative, which clears the edit field and answers
      // CB_ERR.
      int index = static_cast<int>(static_cast<intptr_t>(wParam));
      return SelectItem(*state, index) ? index : CB_ERR;
    }
    case CB_GETCURSEL:
      return Selection(*state);
    case CB_SHOWDROPDOWN:
      if (wParam) Drop(window, *state);
      else CloseUp(window, *state, true);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return state->dropped ? TRUE : FALSE;
    // Computed afresh, so it also answers while the list is closed.
    case CB_GETDROPPEDCONTROLRECT:
      if (!lParam) return CB_ERR;
      *reinterpret_cast<RECT*>(lParam) = DroppedRect(window, *state);
      return CB_OKAY;
    case CB_LIMITTEXT:
      SendMessageA(state->edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL:
      return SendMessageA(state->edit, EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL:
      // The start is in the low word and the end in the high word. Going through SHORT turns
      // 0xFFFF into -1, so a start of 0 with an end of -1 selects the whole text.
      SendMessageA(state->edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lParam)))),
                   static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(lParam))));
      return TRUE;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace platform::controls
