// Dialogs: DialogBoxParamA, the modal loop, EndDialog and the dialog class's procedure.
#include "platform/controls/dialog_box.h"

#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/controls/control_classes.h"
#include "platform/controls/control_window.h"
#include "platform/resources/resource_registry.h"

namespace platform::controls {

namespace {

// The display's resolution, and the system font's base units, when no context can be had.
constexpr int kFallbackDpi = 96;
constexpr BaseUnits kFallbackUnits{8, 16};

// Owned by the RunModalDialog call that made it; the handle map and the window procedure only
// borrow the pointer. EndDialog fills `ended` and `result`, and the modal loop reads them.
struct DialogState {
  DLGPROC procedure = nullptr;
  // Either made from the template or a stock font. `ownsFont` tells which: just an owned font is
  // sent to the controls and deleted at the end.
  HFONT font = nullptr;
  bool ownsFont = false;
  BaseUnits units;
  HWND owner = nullptr;
  bool ownerDisabled = false;  // this dialog disabled its owner and must enable it again
  bool ended = false;
  INT_PTR result = 0;
  int defaultId = 0;           // the default push button's id, 0 for none
  HWND savedFocus = nullptr;   // the control that had the focus when the dialog lost activation
};

// Passed through CreateWindowExA to the dialog's WM_NCCREATE.
struct DialogCreation {
  DialogState* state;
};

// The live dialogs by handle. Handles are never reused while stale ones are around, so an
// entry always belongs to the window it names.
std::unordered_map<HWND, DialogState*>& Dialogs() {
  static std::unordered_map<HWND, DialogState*> dialogs;
  return dialogs;
}

DialogState* FindDialog(HWND window) {
  auto it = Dialogs().find(window);
  return it == Dialogs().end() ? nullptr : it->second;
}

// The WM_CTLCOLOR messages are numbered in one unbroken run, from the message box's to the static
// control's, so a range test covers them.
bool IsColorMessage(UINT message) {
  return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// Messages whose answer is the dialog procedure's own return value rather than DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
  return IsColorMessage(message) || message == WM_INITDIALOG || message == WM_COMPAREITEM ||
         message == WM_VKEYTOITEM || message == WM_CHARTOITEM;
}

HFONT CreateDialogFont(const DialogFont& font) {
  LOGFONTA logFont{};
  HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kFallbackDpi;
  if (screen) DeleteDC(screen);
  // A negative height asks for the height of the characters without the internal leading, which is
  // what a point size means. 8 points at 96 dots per inch give 8 * 96 / 72, rounded to 11, so -11.
  logFont.lfHeight = -MulDiv(font.pointSize, dpi, 72);
  logFont.lfWeight = font.weight ? font.weight : FW_NORMAL;
  logFont.lfItalic = font.italic;
  logFont.lfCharSet = font.charset;
  // The copy stops one short of the array, and the zeroed structure supplies the terminator when a
  // long name is cut.
  std::strncpy(logFont.lfFaceName, font.face ? font.face : "", LF_FACESIZE - 1);
  return CreateFontIndirectA(&logFont);
}

void RestoreFocus(HWND dialog, DialogState& state) {
  if (state.ended) return;  // a dialog on its way out keeps the focus off its controls
  HWND target = state.savedFocus;
  // The saved control may have been destroyed, moved to another parent or disabled since the
  // dialog lost activation, so each is tested before the focus goes back.
  if (target && IsWindow(target) && IsChild(dialog, target) && IsWindowEnabled(target)) {
    SetFocus(target);
  }
}

LRESULT DefaultHandling(HWND dialog, DialogState* state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      // The background brush is asked for with a message to the dialog itself, which gives the
      // dialog procedure the chance to supply its own.
      auto brush = reinterpret_cast<HBRUSH>(
          SendMessageA(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
      RECT client;
      GetClientRect(dialog, &client);
      FillRect(dc, &client, brush);
      return 1;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(DefaultControlColors(reinterpret_cast<HDC>(wParam), message));
    case WM_CLOSE: {
      // The close box means Cancel, unless the Cancel button is disabled.
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      // Posted rather than sent, so the command arrives after this message has been answered.
      // Without a Cancel button it still goes out, with a null control handle.
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case DM_GETDEFID:
      if (state && state->defaultId) {
        // The mark in the high word lets DefaultIdFor tell a real id from the plain 0 that means
        // none.
        return MAKELONG(static_cast<WORD>(state->defaultId), DC_HASDEFID);
      }
      return 0;
    case DM_SETDEFID:
      if (state) {
        state->defaultId = static_cast<int>(wParam);
        // Applies the new default to the look at once; while a push button has the focus, that
        // button keeps the look instead.
        FollowFocusWithDefaultButton(dialog, GetFocus());
      }
      return TRUE;
    case WM_GETFONT:
      return state ? reinterpret_cast<LRESULT>(state->font) : 0;
    case WM_SETFONT:
      // The dialog's size and units were worked out from the font it was built with, so a later
      // font is not taken over.
      return 0;
    case WM_SETFOCUS:
      if (state) RestoreFocus(dialog, *state);
      return 0;
    case WM_ACTIVATE:
      // Losing activation records the focused control. Gaining it again puts the focus back and
      // skips the default handling, which would give the focus to the dialog window itself.
      if (state && LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(dialog, focus)) state->savedFocus = focus;
      } else if (state && state->savedFocus) {
        RestoreFocus(dialog, *state);
        return 0;
      }
      return DefWindowProcA(dialog, message, wParam, lParam);
    case WM_NEXTDLGCTL: {
      HWND target;
      // A nonzero low word of lParam means that wParam is the handle of the control to focus.
      // Otherwise wParam is a direction, nonzero for backwards, and the walk starts at the child
      // that holds the focus.
      if (LOWORD(static_cast<uintptr_t>(lParam))) {
        target = reinterpret_cast<HWND>(wParam);
      } else {
        target = GetNextDlgTabItem(dialog, DialogChildOf(dialog, GetFocus()), wParam != 0);
      }
      if (target) DialogSetFocus(dialog, target);
      return 0;
    }
    case WM_NCDESTROY:
      // Reached for a dialog without a procedure; with one, DefDlgProcA removes the entry before
      // coming here.
      Dialogs().erase(dialog);
      return DefWindowProcA(dialog, message, wParam, lParam);
    default:
      return DefWindowProcA(dialog, message, wParam, lParam);
  }
}

// Whether nothing waits. Reading input can itself post messages (a release on a close box
// closes the window), so the queue counts as empty only when a second look finds it so too.
bool QueueIsEmpty() {
  MSG message;
  return !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) &&
         !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

// Asks the controls themselves, in child order, which one reports itself as the default push
// button; 0 when none does.
int FirstDefaultButtonId(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return GetDlgCtrlID(child);
  }
  return 0;
}

// Creates the template's controls in order; false when one cannot be created.
bool CreateControls(HWND dialog, HINSTANCE instance, const DialogTemplate& dialogTemplate,
                    const DialogState& state) {
  for (const DialogItem& item : dialogTemplate.items) {
    const char* text = item.text.text ? item.text.text : "";
    DWORD style = item.style | WS_CHILD;
    // Spares the dialog a WM_PARENTNOTIFY for the creation and destruction of its controls.
    DWORD exStyle = item.exStyle | WS_EX_NOPARENTNOTIFY;
    if (style & WS_BORDER) {
      // The three-dimensional look of dialogs: a bordered control gets the sunken edge instead.
      style &= ~WS_BORDER;
      exStyle |= WS_EX_CLIENTEDGE;
    }
    HWND control = CreateWindowExA(
        exStyle, item.className, text, style,
        HorizontalPixels(item.x, state.units), VerticalPixels(item.y, state.units),
        HorizontalPixels(item.cx, state.units), VerticalPixels(item.cy, state.units), dialog,
        reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)), instance, nullptr);
    if (!control) return false;
    if (state.ownsFont) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    // An SS_ICON item whose text is a resource number instead of a string gets its picture here.
    // An icon that cannot be loaded does not make the dialog fail.
    if (!item.text.text && item.text.id != 0 && (item.style & SS_TYPEMASK) == SS_ICON) {
      HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(item.text.id));
      if (icon) SendMessageA(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
  }
  return true;
}

}  // namespace

bool IsLayerDialog(HWND window) { return window && FindDialog(window) != nullptr; }

BaseUnits MeasureBaseUnits(HFONT font) {
  BaseUnits units = kFallbackUnits;
  HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  if (!screen) return units;
  HGDIOBJ old = SelectObject(screen, font ? font : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA metrics{};
  SIZE sample{0, 0};
  // Both units are replaced together or not at all, so a failed measurement answers the 8 by 16
  // fallback and not a mix of the two.
  if (GetTextMetricsA(screen, &metrics) &&
      GetTextExtentPoint32A(screen, kAverageWidthSample.data(),
                            static_cast<int>(kAverageWidthSample.size()), &sample)) {
    units.x = AverageWidthFromSample(sample.cx);
    units.y = metrics.tmHeight;
  }
  // The font is deselected before the context is deleted, because it belongs to the caller or to
  // the system.
  SelectObject(screen, old);
  DeleteDC(screen);
  return units;
}

BaseUnits DialogBaseUnitsOf(HWND dialog) {
  if (DialogState* state = FindDialog(dialog)) return state->units;
  return MeasureBaseUnits(nullptr);
}

HWND DialogChildOf(HWND dialog, HWND window) {
  // Climbs from parent to parent until the next one up is the dialog. For the edit field of a
  // combo box the first step reaches the combo box, whose parent is the dialog, so the combo box
  // is the answer. A window without WS_CHILD ends the climb with null.
  while (window && (StyleOf(window) & WS_CHILD)) {
    HWND parent = GetParent(window);
    if (parent == dialog) return window;
    window = parent;
  }
  return nullptr;
}

void DialogSetFocus(HWND dialog, HWND control) {
  (void)dialog;
  // The control's own answer decides, not its class name; the range 0 to -1 selects the whole
  // text.
  if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    SendMessageA(control, EM_SETSEL, 0, -1);
  }
  SetFocus(control);
}

void FollowFocusWithDefaultButton(HWND dialog, HWND focus) {
  DialogState* state = FindDialog(dialog);
  if (!state) return;
  // Either bit marks a push button, default or not; check boxes and radio buttons report neither.
  // Just the look moves here: `defaultId` stays as it is, so the look can return to that button
  // when the focus leaves the push buttons.
  constexpr UINT kPushButton = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;
  HWND current = nullptr;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
      current = child;
      break;
    }
  }
  HWND wanted = nullptr;
  if (focus && (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & kPushButton) && GetParent(focus) == dialog) {
    wanted = focus;
  } else if (state->defaultId) {
    HWND button = GetDlgItem(dialog, state->defaultId);
    if (button && (SendMessageA(button, WM_GETDLGCODE, 0, 0) & kPushButton)) wanted = button;
  }
  if (current == wanted) return;
  // The old button loses the look before the new one gains it, so two never show it together.
  if (current) SendMessageA(current, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (wanted) SendMessageA(wanted, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

INT_PTR RunModalDialog(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner,
                       DLGPROC dialogProc, LPARAM initParam) {
  RegisterControlClasses();
  if (owner && !IsWindow(owner)) return -1;
  auto state = std::make_unique<DialogState>();
  state->procedure = dialogProc;
  // Ownership, disabling and the idle messages need a top-level window, so a child passed as owner
  // is replaced by its root. The position below still follows the window that was passed in.
  state->owner = owner ? GetAncestor(owner, GA_ROOT) : nullptr;

  if ((dialogTemplate.style & DS_SETFONT) && dialogTemplate.hasFont) {
    state->font = CreateDialogFont(dialogTemplate.font);
    state->ownsFont = state->font != nullptr;
  }
  if (!state->font) {
    int stock = (dialogTemplate.style & DS_FIXEDSYS) ? SYSTEM_FIXED_FONT : SYSTEM_FONT;
    state->font = static_cast<HFONT>(GetStockObject(stock));
  }
  // Each conversion from template units to pixels below depends on this, so the font has to be
  // settled first.
  state->units = MeasureBaseUnits(state->font);

  int clientWidth = HorizontalPixels(dialogTemplate.cx, state->units);
  int clientHeight = VerticalPixels(dialogTemplate.cy, state->units);
  // The window stays hidden until its controls exist and WM_INITDIALOG has been answered;
  // ShowWindow brings it up later.
  DWORD style = dialogTemplate.style & ~WS_VISIBLE;
  DWORD exStyle = dialogTemplate.exStyle | ((style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  // The template places the dialog's frame relative to its owner's client area.
  POINT origin{HorizontalPixels(dialogTemplate.x, state->units),
               VerticalPixels(dialogTemplate.y, state->units)};
  if (owner && !(style & DS_ABSALIGN)) ClientToScreen(owner, &origin);
  int width = outer.right - outer.left;
  int height = outer.bottom - outer.top;
  // Centering replaces the template's position altogether. A dialog 400 pixels wide on a screen of
  // 1920 starts at (1920 - 400) / 2 = 760.
  if (style & DS_CENTER) {
    origin.x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    origin.y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  }

  const char* className = dialogTemplate.className ? dialogTemplate.className : kDialogClass;
  // It may live on the stack because DefDlgProcA reads it during CreateWindowExA and keeps just
  // the state pointer.
  DialogCreation creation{state.get()};
  HWND dialog = CreateWindowExA(exStyle, className, dialogTemplate.caption, style, origin.x, origin.y,
                                width, height, state->owner, nullptr, instance, &creation);
  // Each return below calls this once the window is gone or was never made, since the controls
  // draw with the font while they live.
  auto releaseFont = [&] {
    if (state->ownsFont) DeleteObject(state->font);
  };
  if (!dialog) {
    releaseFont();
    return -1;
  }
  if (!FindDialog(dialog)) {
    // A dialog class of the program's own, whose procedure passes on to DefDlgProcA.
    Dialogs()[dialog] = state.get();
    SetWindowLongA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(dialogProc));
  }
  // Whatever frame the dialog got, its client area is the template's size.
  RECT client;
  GetClientRect(dialog, &client);
  // The outer size is corrected by the difference. If 300 client pixels were wanted and 296 came
  // out, the window grows by 4.
  if (client.right != clientWidth || client.bottom != clientHeight) {
    SetWindowPos(dialog, nullptr, 0, 0, width + clientWidth - client.right,
                 height + clientHeight - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (state->ownsFont) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
  if (!CreateControls(dialog, instance, dialogTemplate, *state)) {
    DestroyWindow(dialog);
    releaseFont();
    return -1;
  }
  // Taken before WM_INITDIALOG, so that a DM_SETDEFID sent by the dialog procedure there has the
  // last word.
  state->defaultId = FirstDefaultButtonId(dialog);

  HWND firstFocus = GetNextDlgTabItem(dialog, nullptr, FALSE);
  // The procedure may call EndDialog or destroy the window while it initializes, so both are
  // checked before the owner is disabled or anything is shown. A nonzero answer asks for the focus
  // to be set on the first tab stop.
  LRESULT setFocus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstFocus), initParam);
  if (!IsWindow(dialog)) {
    releaseFont();
    return state->ended ? state->result : -1;
  }
  // An owner that was already disabled is left alone and not marked, so this dialog does not
  // enable what something else had disabled. With nested dialogs, each one undoes its own
  // disabling.
  if (!state->ended && state->owner && IsWindowEnabled(state->owner)) {
    EnableWindow(state->owner, FALSE);
    state->ownerDisabled = true;
  }
  if (!state->ended) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    if (setFocus && firstFocus && IsWindow(firstFocus)) DialogSetFocus(dialog, firstFocus);
    UpdateWindow(dialog);
  }
  bool idleMessages = !(style & DS_NOIDLEMSG);
  while (!state->ended && IsWindow(dialog)) {
    MSG message;
    if (idleMessages && state->owner && QueueIsEmpty()) {
      // Tell the owner the dialog waits, as Windows does; tests drive dialogs from here.
      SendMessageA(state->owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
      // The owner may have ended the dialog while handling the idle message. Going on to
      // GetMessageA would then wait for a message that might not come.
      if (state->ended || !IsWindow(dialog)) break;
    }
    // No window filter: while the dialog runs, this loop also serves the thread's other windows,
    // which would otherwise stop painting.
    BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
      // A quit ends the dialog; the loop above this one must see it too.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got < 0) break;
    if (!IsDialogMessageA(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  // EndDialog has usually done this and cleared the flag. This covers a loop left through a quit,
  // an error or the window's destruction, and runs before DestroyWindow so that the owner can be
  // activated again.
  if (state->ownerDisabled && IsWindow(state->owner)) EnableWindow(state->owner, TRUE);
  state->ownerDisabled = false;
  if (IsWindow(dialog)) DestroyWindow(dialog);
  releaseFont();
  // A dialog that left the loop without EndDialog answers 0.
  return state->ended ? state->result : 0;
}

}  // namespace platform::controls

using platform::controls::DialogState;
using platform::controls::FindDialog;

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                        LPARAM initParam) {
  const platform::DialogTemplate* found = platform::FindDialogTemplate(instance, templateName);
  if (!found) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
  }
  return platform::controls::RunModalDialog(instance, *found, owner, dialogProc, initParam);
}

// Marks and hides the dialog but does not destroy it, so a dialog procedure that calls this still
// has a live window when it returns. RunModalDialog destroys the window once its loop sees
// `ended`.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* state = FindDialog(dialog);
  if (!state) return FALSE;
  state->ended = true;
  state->result = result;
  // The owner is enabled before the dialog goes, so that the activation returns to it.
  if (state->ownerDisabled && IsWindow(state->owner)) EnableWindow(state->owner, TRUE);
  state->ownerDisabled = false;
  HWND focus = GetFocus();
  // Takes the focus off the controls before they are hidden. `ended` must be set by now, or
  // RestoreFocus could answer the dialog's WM_SETFOCUS by handing the focus back.
  if (focus && IsChild(dialog, focus)) SetFocus(dialog);
  // Read before hiding, which can itself change the active window.
  bool wasActive = GetActiveWindow() == dialog;
  SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (wasActive && state->owner && IsWindow(state->owner)) SetActiveWindow(state->owner);
  return TRUE;
}

// The dialog procedure sees a message first, and DefaultHandling gets what it leaves unanswered.
// WM_NCCREATE is the exception: it ties the state and the procedure to the window, and the
// procedure is not called for it.
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace platform::controls;
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    const auto* creation = create ? static_cast<const DialogCreation*>(create->lpCreateParams) : nullptr;
    if (creation && creation->state) {
      Dialogs()[dialog] = creation->state;
      SetWindowLongA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(creation->state->procedure));
    }
    return DefWindowProcA(dialog, message, wParam, lParam);
  }
  auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongA(dialog, DWLP_DLGPROC));
  if (procedure) {
    // Cleared for each message, so that a result left by an earlier one is not returned for this
    // one.
    SetWindowLongA(dialog, DWLP_MSGRESULT, 0);
    INT_PTR handled = procedure(dialog, message, wParam, lParam);
    // The entry is dropped whatever the procedure answered, because the state outlives the window
    // only briefly.
    if (message == WM_NCDESTROY) {
      Dialogs().erase(dialog);
      return DefWindowProcA(dialog, message, wParam, lParam);
    }
    if (handled) {
      if (AnswersDirectly(message)) return handled;
      // The procedure may have destroyed the window, and the stored result would be gone with it.
      return IsWindow(dialog) ? GetWindowLongA(dialog, DWLP_MSGRESULT) : handled;
    }
    if (!IsWindow(dialog)) return 0;
    // Zero tells RunModalDialog that the procedure has placed the focus itself.
    if (message == WM_INITDIALOG) return 0;
  }
  return DefaultHandling(dialog, FindDialog(dialog), message, wParam, lParam);
}
