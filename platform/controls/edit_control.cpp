// The "EDIT" class, single line: caret, typing, backspace and delete, Home and End, selection
// with Shift and the arrows or the mouse, EN_CHANGE. The combo box's edit field is one of these.
#include <strings.h>

#include <algorithm>
#include <cctype>

#include "platform/controls/attached_state.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_window.h"
#include "platform/controls/dc_scopes.h"
#include "platform/controls/edit_text.h"

namespace platform::controls {

namespace {

// Space between the field's edge and its text.
constexpr int kTextMargin = 2;

// What one edit window remembers between messages; EditProc hands it to each helper. Positions in
// the text are character counts kept by EditText, while pixels appear only in scroll.
struct EditState {
  EditText text;
  HFONT font = nullptr;
  bool focused = false;
  // True from a button press until the release or the loss of the capture; mouse moves extend the
  // selection only in that time.
  bool mouseSelecting = false;
  int scroll = 0;  // pixels of text scrolled out on the left, so that the caret stays in view
};

// Goes by the parent's class name, ignoring case. A name too long for the buffer arrives cut to 15
// characters and so cannot equal the 8 of COMBOBOX.
bool SendsToCombo(HWND window) {
  HWND parent = GetParent(window);
  if (!parent) return false;
  char name[16] = {};
  GetClassNameA(parent, name, sizeof name);
  return strcasecmp(name, "COMBOBOX") == 0;
}

// Width in pixels of the first `count` characters, measured in the font Paint draws with, so that
// caret, selection and mouse positions line up with the text. `count` must not exceed the text's
// length.
int TextWidth(HWND window, const EditState& state, size_t count) {
  if (count == 0) return 0;
  const WindowDcScope measuring(window, FontOrSystem(state.font));
  SIZE size{0, 0};
  GetTextExtentPoint32A(measuring.dc(), state.text.Text().c_str(), static_cast<int>(count), &size);
  return size.cx;
}

// The character position nearest to client x. Prefix widths grow with the prefix, so a binary
// search finds the first prefix reaching past x in a few measurements, however long the text.
size_t PositionAt(HWND window, const EditState& state, int x) {
  // Undoes the shift Paint gives the text: a click at client x 30 with 50 pixels scrolled out lies
  // 30 - 2 + 50 = 78 pixels into the text.
  int target = x - kTextMargin + state.scroll;
  size_t low = 0;
  size_t high = state.text.Text().size();
  // Besides answering for clicks beyond the text, this makes sure that the search below has a
  // prefix wider than the target to find.
  if (TextWidth(window, state, high) <= target) return high;
  while (low < high) {  // the first position whose prefix is wider than the target
    size_t middle = (low + high) / 2;
    if (TextWidth(window, state, middle) > target) high = middle;
    else low = middle + 1;
  }
  // Only a target left of the text gets here with 0, because the empty prefix has width 0. The
  // return also keeps low - 1 from wrapping.
  if (low == 0) return 0;
  int before = TextWidth(window, state, low - 1);
  int after = TextWidth(window, state, low);
  // Takes the nearer side of the character: with prefixes of 20 and 28 pixels, target 23 gives the
  // position before it, and the tie at 24 the one after it.
  return (target - before < after - target) ? low - 1 : low;
}

// Changes the scroll by the least that brings the caret into view, so it has to run after each
// change of text or caret. With 100 visible pixels and the caret at 130, scroll becomes 31 and the
// caret stands on the last visible pixel, 99.
void KeepCaretVisible(HWND window, EditState& state) {
  RECT client;
  GetClientRect(window, &client);
  int visible = std::max(1, static_cast<int>(client.right) - 2 * kTextMargin);
  int caretX = TextWidth(window, state, state.text.Caret());
  if (caretX < state.scroll) state.scroll = caretX;
  if (caretX > state.scroll + visible - 1) state.scroll = caretX - visible + 1;
  if (state.scroll < 0) state.scroll = 0;
}

// The common end of every edit. The parent is told last, when text, caret and scroll agree again,
// and EN_UPDATE goes before EN_CHANGE.
void Changed(HWND window, EditState& state, bool notify) {
  KeepCaretVisible(window, state);
  InvalidateRect(window, nullptr, TRUE);
  if (notify) {
    NotifyParent(window, EN_UPDATE);
    NotifyParent(window, EN_CHANGE);
  }
}

// The counterpart of Changed for caret and selection moves: the text is the same, so the parent
// gets no notification.
void Moved(HWND window, EditState& state) {
  KeepCaretVisible(window, state);
  InvalidateRect(window, nullptr, TRUE);
}

// Paints in layers: background, the whole text in its ordinary colour, the selected part again on
// a highlight band, then the caret. The order matters, since each layer covers part of the one
// before.
void Paint(HWND window, EditState& state) {
  PaintScope scope(window, FontOrSystem(state.font));
  HDC dc = scope.dc();
  if (!dc) return;
  RECT client;
  GetClientRect(window, &client);
  bool enabled = IsWindowEnabled(window) != FALSE;
  bool readOnly = (StyleOf(window) & ES_READONLY) != 0;
  // Disabled and read-only fields ask for static colours, as on Windows.
  HBRUSH brush = ControlColors(window, dc, enabled && !readOnly ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
  FillRect(dc, &client, brush);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // Centres the text vertically: a 20-pixel field with 14-pixel text starts it at 3. Text taller
  // than the field starts at 0 and loses its lower part.
  int y = std::max(0, static_cast<int>(client.bottom - metrics.tmHeight) / 2);
  // The text's left end, negative once enough is scrolled out. Text, band and caret are all placed
  // from it, so they scroll together.
  int x = kTextMargin - state.scroll;
  const std::string& text = state.text.Text();
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
  bool showSelection = state.focused || (StyleOf(window) & ES_NOHIDESEL);
  if (showSelection && state.text.HasSelection()) {
    size_t from = state.text.SelectionStart();
    size_t to = state.text.SelectionEnd();
    int left = x + TextWidth(window, state, from);
    int right = x + TextWidth(window, state, to);
    RECT band{left, y, right, y + metrics.tmHeight};
    FillSolid(dc, band, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOutA(dc, left, y, text.c_str() + from, static_cast<int>(to - from));
  }
  if (state.focused) {
    // The caret: a one-pixel bar the height of the text, drawn without blinking.
    int caretX = x + TextWidth(window, state, state.text.Caret());
    FillSolid(dc, RECT{caretX, y, caretX + 1, y + metrics.tmHeight}, GetSysColor(COLOR_WINDOWTEXT));
  }
}

// The high bit of GetKeyState says that the key is down; the low bit is only its toggle state.
bool ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

// Handles the keys that move or delete; characters and backspace come through Char. Shift keeps
// the anchor in place, so the same moves extend the selection.
LRESULT KeyDown(HWND window, EditState& state, WPARAM key) {
  bool extend = ShiftDown();
  EditText& text = state.text;
  switch (static_cast<int>(key)) {
    case VK_LEFT:
      // Without Shift an arrow first collapses a selection to the end it points at: from 2 to 5,
      // Left goes to 2 and Right to 5. The test for 0 keeps the unsigned position from wrapping,
      // whereas Right may step past the end because MoveCaret clamps.
      if (!extend && text.HasSelection()) text.MoveCaret(text.SelectionStart(), false);
      else if (text.Caret() > 0) text.MoveCaret(text.Caret() - 1, extend);
      Moved(window, state);
      return 0;
    case VK_RIGHT:
      if (!extend && text.HasSelection()) text.MoveCaret(text.SelectionEnd(), false);
      else text.MoveCaret(text.Caret() + 1, extend);
      Moved(window, state);
      return 0;
    case VK_HOME:
      text.MoveCaret(0, extend);
      Moved(window, state);
      return 0;
    case VK_END:
      text.MoveCaret(text.Text().size(), extend);
      Moved(window, state);
      return 0;
    case VK_DELETE:
      // DeleteForward answers false at the end of the text, so pressing Delete there sends no
      // EN_CHANGE.
      if (!(StyleOf(window) & ES_READONLY) && text.DeleteForward()) Changed(window, state, true);
      return 0;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_F4:
      // In a combo box these keys move the list selection or drop the list.
      if (SendsToCombo(window)) SendMessageA(GetParent(window), WM_KEYDOWN, key, 0);
      return 0;
    default:
      return 0;
  }
}

// Backspace is taken out first because it is itself a control character and would be dropped by
// the test below. The style filters then see one printable character, and case is converted just
// before it is inserted.
LRESULT Char(HWND window, EditState& state, WPARAM code) {
  if (StyleOf(window) & ES_READONLY) return 0;
  char c = static_cast<char>(code);
  if (c == '\b') {
    if (state.text.DeleteBackward()) Changed(window, state, true);
    return 0;
  }
  // The cast matters where char is signed: letters from 0x80 up would be negative and be dropped
  // here as control characters.
  if (static_cast<unsigned char>(c) < 0x20) return 0;  // other control characters type nothing
  DWORD style = StyleOf(window);
  if ((style & ES_NUMBER) && (c < '0' || c > '9')) return 0;
  if (style & ES_UPPERCASE) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  if (style & ES_LOWERCASE) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  // Insert fails for a single character only when nothing was selected and the limit leaves no
  // room, which is what EN_MAXTEXT reports.
  if (state.text.Insert(std::string_view(&c, 1))) {
    Changed(window, state, true);
  } else {
    NotifyParent(window, EN_MAXTEXT);
  }
  return 0;
}

// A field starts with its window text.
void TakeCreationText(EditState& state, const CREATESTRUCTA* create) {
  // Goes to EditText directly and not through Changed, so creating a field sends no EN_CHANGE.
  if (create && create->lpszName) state.text.SetText(create->lpszName);
}

}  // namespace

// Font messages are answered before the switch. Without a state the window gets default handling,
// so the cases below can rely on `state` being set.
LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  EditState* state = AttachedState<EditState>(window, message, lParam, TakeCreationText);
  if (!state) return DefWindowProcA(window, message, wParam, lParam);
  if (auto handled = HandleFontMessage(window, state->font, message, wParam, lParam)) return *handled;
  switch (message) {
    case WM_PAINT:
      Paint(window, *state);
      return 0;
    case WM_ERASEBKGND:
      // Claims the erasing as done, because Paint fills the whole client area itself; erasing
      // first would only flicker.
      return 1;
    case WM_SETTEXT:
      state->text.SetText(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      state->scroll = 0;
      // The default procedure stores the window's own text. Typing later changes EditText alone,
      // which is why WM_GETTEXT and WM_GETTEXTLENGTH answer from there.
      DefWindowProcA(window, message, wParam, lParam);
      Changed(window, *state, true);
      return TRUE;
    case WM_GETTEXT: {
      // wParam counts the terminator: a buffer of 5 receives "abcd" from "abcdef" and the answer
      // is 4. Refusing 0 keeps the subtraction below from wrapping.
      if (wParam == 0 || !lParam) return 0;
      size_t count = std::min(static_cast<size_t>(wParam) - 1, state->text.Text().size());
      auto* buffer = reinterpret_cast<char*>(lParam);
      state->text.Text().copy(buffer, count);
      buffer[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(state->text.Text().size());
    case WM_ENABLE:
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE: {
      UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // While the combo box's list is dropped, Enter and Esc belong to it, not to the dialog.
      if (SendsToCombo(window) &&
          SendMessageA(GetParent(window), CB_GETDROPPEDSTATE, 0, 0) != 0) {
        code |= DLGC_WANTALLKEYS;
      }
      return code;
    }
    case WM_SETFOCUS:
      state->focused = true;
      InvalidateRect(window, nullptr, TRUE);
      NotifyDialogFocus(window);
      NotifyParent(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      state->focused = false;
      InvalidateRect(window, nullptr, TRUE);
      NotifyParent(window, EN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN:
      if (SendsToCombo(window) && (wParam == static_cast<WPARAM>(VK_RETURN) ||
                                   wParam == static_cast<WPARAM>(VK_ESCAPE))) {
        SendMessageA(GetParent(window), WM_KEYDOWN, wParam, 0);
        return 0;
      }
      return KeyDown(window, *state, wParam);
    case WM_SYSKEYDOWN:
      // Alt with Down or Up reaches the combo box as F4, the key KeyDown also forwards. Other
      // system keys go on to the default procedure.
      if (SendsToCombo(window) && (wParam == static_cast<WPARAM>(VK_DOWN) ||
                                   wParam == static_cast<WPARAM>(VK_UP))) {
        SendMessageA(GetParent(window), WM_KEYDOWN, static_cast<WPARAM>(VK_F4), 0);
        return 0;
      }
      break;
    case WM_CHAR:
      return Char(window, *state, wParam);
    case WM_LBUTTONDOWN: {
      if (SendsToCombo(window) && (StyleOf(window) & ES_READONLY)) {
        // The field of a drop-down list: a click anywhere drops the list.
        SendMessageA(GetParent(window), WM_LBUTTONDOWN, wParam, 0);
        return 0;
      }
      if (GetFocus() != window) SetFocus(window);
      size_t at = PositionAt(window, *state, GET_X_LPARAM(lParam));
      // Shift keeps the old anchor and so selects up to the click; a plain click moves the anchor
      // too, and the drag that follows extends from there.
      state->text.MoveCaret(at, ShiftDown());
      state->mouseSelecting = true;
      // With the capture, moves outside the field still arrive, and a drag past an edge scrolls
      // the text through KeepCaretVisible.
      SetCapture(window);
      Moved(window, *state);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (state->mouseSelecting) {
        state->text.MoveCaret(PositionAt(window, *state, GET_X_LPARAM(lParam)), true);
        Moved(window, *state);
      }
      return 0;
    case WM_LBUTTONUP:
      if (state->mouseSelecting) {
        // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED back into
        // this procedure.
        state->mouseSelecting = false;
        if (GetCapture() == window) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window may take the capture in mid-drag, and then no button release comes here;
      // without this, later moves would go on selecting.
      state->mouseSelecting = false;
      return 0;
    case EM_GETSEL: {
      auto start = static_cast<DWORD>(state->text.SelectionStart());
      auto end = static_cast<DWORD>(state->text.SelectionEnd());
      // Either pointer may be null. The return value has only 16 bits for each end, so positions
      // above 65535 come whole only through the pointers.
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end))));
    }
    case EM_SETSEL:
      state->text.SetSelection(static_cast<long>(static_cast<intptr_t>(wParam)),
                               static_cast<long>(lParam));
      Moved(window, *state);
      return 0;
    case EM_REPLACESEL: {
      std::string_view inserted = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      // Asked before Insert, which clears the selection: replacing selected text with an empty
      // string is a change too.
      bool removed = state->text.HasSelection();
      if (state->text.Insert(inserted) || removed) Changed(window, *state, true);
      return 0;
    }
    case EM_LIMITTEXT:
      // Only later insertions meet the new limit; text that is already longer stays whole.
      state->text.SetLimit(static_cast<size_t>(wParam));
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(state->text.Limit());
    case EM_SETREADONLY: {
      DWORD style = StyleOf(window);
      // The style bit is the only record of being read-only: Paint, KeyDown and Char read it each
      // time. WM_SETTEXT and EM_REPLACESEL do not ask for it, so a program can still change the
      // text.
      style = wParam ? (style | ES_READONLY) : (style & ~ES_READONLY);
      SetWindowLongA(window, GWL_STYLE, static_cast<LONG_PTR>(style));
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace platform::controls
