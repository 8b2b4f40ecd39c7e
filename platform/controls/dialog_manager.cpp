// The dialog manager's keys: IsDialogMessageA with Tab, Shift+Tab, the arrows within a group,
// Enter, Esc and mnemonics, and the tab and group orders it walks.
#include <vector>

#include "platform/controls/control_window.h"
#include "platform/controls/dialog_box.h"
#include "platform/controls/dialog_navigation.h"
#include "platform/controls/mnemonic.h"

namespace platform::controls {

namespace {

// A snapshot of the direct children in window order, which serves as the tab order. Messages sent
// to controls during a walk cannot change the sequence being walked.
std::vector<HWND> ChildrenOf(HWND dialog) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

// With a message, the control can claim that very key by answering DLGC_WANTMESSAGE; without one,
// it describes itself in general.
UINT DialogCode(HWND control, const MSG* message = nullptr) {
  WPARAM key = message ? message->wParam : 0;
  return static_cast<UINT>(SendMessageA(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(message)));
}

// Shown and enabled by its own style: a dialog that is not shown yet still has a tab order.
bool Usable(HWND control) {
  DWORD style = StyleOf(control);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// Keeps one item per child at the same position, so an index from NextTabIndex or NextGroupIndex
// can be used on `children` directly.
std::vector<NavigationItem> NavigationOf(const std::vector<HWND>& children, bool forGroups) {
  std::vector<NavigationItem> items;
  for (HWND child : children) {
    DWORD style = StyleOf(child);
    bool usable = Usable(child);
    // Labels and group boxes never take the focus from the arrow keys.
    if (forGroups && usable && (DialogCode(child) & DLGC_STATIC)) usable = false;
    items.push_back(NavigationItem{(style & WS_TABSTOP) != 0, (style & WS_GROUP) != 0, usable});
  }
  return items;
}

int IndexOf(const std::vector<HWND>& children, HWND control) {
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i] == control) return static_cast<int>(i);
  }
  return -1;
}

bool ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

void SendCommand(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  // A disabled button refuses the key with a beep. A missing one still yields the command, with a
  // null handle, so Enter and Esc also reach dialogs without such a button.
  if (control && !IsWindowEnabled(control)) {
    MessageBeep(0);
    return;
  }
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
               reinterpret_cast<LPARAM>(control));
}

// A focused default push button comes first, then the id the dialog reports, and IDOK when it
// reports none.
int DefaultIdFor(HWND dialog, HWND focus) {
  if (focus && (DialogCode(focus) & DLGC_DEFPUSHBUTTON)) return GetDlgCtrlID(focus);
  LRESULT answer = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  if (HIWORD(static_cast<uintptr_t>(answer)) == DC_HASDEFID) return LOWORD(static_cast<uintptr_t>(answer));
  return IDOK;
}

// A typed character that names a control: a button is clicked, a label passes the focus to the
// control after it, anything else takes the focus.
bool HandleMnemonic(HWND dialog, HWND focusChild, char typed) {
  std::vector<HWND> children = ChildrenOf(dialog);
  int count = static_cast<int>(children.size());
  int start = IndexOf(children, focusChild);
  for (int step = 1; step <= count; ++step) {
    // The walk starts after the focused child and tries that child last, so repeated typing cycles
    // through controls sharing a letter. With 5 children and the focus at 3 the order is 4, 0, 1,
    // 2, 3. A `start` of -1 begins at 0.
    HWND child = children[static_cast<size_t>((start + step + count) % count)];
    if (!Usable(child)) continue;
    UINT code = DialogCode(child);
    // A label with SS_NOPREFIX shows its ampersands as text and so has no mnemonic. Buttons are
    // excepted because that style bit means something else for them.
    if ((code & DLGC_STATIC) && (StyleOf(child) & SS_NOPREFIX) && !(code & DLGC_BUTTON)) continue;
    if (!MatchesMnemonic(TextOf(child), typed)) continue;
    if (code & DLGC_STATIC) {
      int at = IndexOf(children, child);
      // The search for the label's control runs to the end of the list without wrapping. The
      // character counts as used even if nothing is found.
      for (int next = at + 1; next < count; ++next) {
        HWND target = children[static_cast<size_t>(next)];
        if (Usable(target) && !(DialogCode(target) & DLGC_STATIC)) {
          DialogSetFocus(dialog, target);
          return true;
        }
      }
      return true;
    }
    // A push button is clicked without being given the focus here; other buttons get the focus
    // first, then the click.
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      SendMessageA(child, BM_CLICK, 0, 0);
    } else if (code & DLGC_BUTTON) {
      DialogSetFocus(dialog, child);
      SendMessageA(child, BM_CLICK, 0, 0);
    } else {
      DialogSetFocus(dialog, child);
    }
    return true;
  }
  return false;
}

bool IsAutoRadio(HWND control) {
  // The dialog code is asked first, since the type bits mean a radio button just for button
  // controls.
  return (DialogCode(control) & DLGC_RADIOBUTTON) && (StyleOf(control) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// Handles a key press; false to let the message go on to its window.
bool HandleKeyDown(HWND dialog, MSG* message) {
  HWND focus = GetFocus();
  HWND focusChild = DialogChildOf(dialog, focus);
  UINT code = focus ? DialogCode(focus, message) : 0;
  // A control that wants all keys, or this one, gets it before the dialog gives it a meaning, even
  // Enter and Esc.
  if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
  switch (static_cast<int>(message->wParam)) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      HWND next = GetNextDlgTabItem(dialog, focusChild, ShiftDown());
      if (next) DialogSetFocus(dialog, next);
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return false;
      bool previous = message->wParam == static_cast<WPARAM>(VK_LEFT) ||
                      message->wParam == static_cast<WPARAM>(VK_UP);
      HWND next = focusChild ? GetNextDlgGroupItem(dialog, focusChild, previous) : nullptr;
      // A group with no other usable control answers the same one, and then nothing is clicked
      // again. The key is used up either way.
      if (next && next != focusChild) {
        DialogSetFocus(dialog, next);
        if (IsAutoRadio(next)) SendMessageA(next, BM_CLICK, 0, 0);
      }
      return true;
    }
    case VK_RETURN:
      SendCommand(dialog, DefaultIdFor(dialog, focus));
      return true;
    case VK_ESCAPE:
      SendCommand(dialog, IDCANCEL);
      return true;
    case 'C':
      // Ctrl+C asks the dialog to copy what it shows, unless the focus is in an edit field,
      // which copies its own selection.
      if ((GetKeyState(VK_CONTROL) & 0x8000) == 0 || (code & DLGC_HASSETSEL)) return false;
      SendMessageA(dialog, WM_COPY, 0, 0);
      return true;
    default:
      return false;
  }
}

}  // namespace

}  // namespace platform::controls

BOOL IsDialogMessageA(HWND dialog, MSG* message) {
  using namespace platform::controls;
  if (!message || !dialog || !IsWindow(dialog)) return FALSE;
  // Messages for other windows are refused, and the caller's loop has to dispatch them.
  if (message->hwnd != dialog && !IsChild(dialog, message->hwnd)) return FALSE;
  switch (message->message) {
    case WM_KEYDOWN:
      if (HandleKeyDown(dialog, message)) return TRUE;
      break;
    case WM_CHAR: {
      HWND focus = GetFocus();
      UINT code = focus ? DialogCode(focus, message) : 0;
      // An edit field keeps its typed characters this way, so plain letters act as mnemonics just
      // where the focused control has no use for them.
      if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) break;
      char typed = static_cast<char>(message->wParam);
      if (typed != ' ' && HandleMnemonic(dialog, DialogChildOf(dialog, focus), typed)) return TRUE;
      break;
    }
    case WM_SYSCHAR:
      // With Alt held, the focused control is not asked, so mnemonics also work from within an
      // edit field.
      if (HandleMnemonic(dialog, DialogChildOf(dialog, GetFocus()), static_cast<char>(message->wParam))) {
        return TRUE;
      }
      break;
    default:
      break;
  }
  // The dialog's other messages are dispatched here. TRUE tells the caller not to dispatch them a
  // second time.
  TranslateMessage(message);
  DispatchMessageA(message);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  using namespace platform::controls;
  if (!dialog || !IsWindow(dialog)) return nullptr;
  std::vector<HWND> children = ChildrenOf(dialog);
  // A null or unknown control has index -1, which makes the search begin at the end of the list
  // that suits the direction.
  int index = NextTabIndex(NavigationOf(children, false), IndexOf(children, control), previous != FALSE);
  return index < 0 ? nullptr : children[static_cast<size_t>(index)];
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  using namespace platform::controls;
  if (!dialog || !IsWindow(dialog)) return nullptr;
  std::vector<HWND> children = ChildrenOf(dialog);
  int at = IndexOf(children, control);
  // Unlike the tab order, a group is defined by the control in it, so there is no answer without
  // one.
  if (at < 0) return nullptr;
  int index = NextGroupIndex(NavigationOf(children, true), at, previous != FALSE);
  return index < 0 ? nullptr : children[static_cast<size_t>(index)];
}
