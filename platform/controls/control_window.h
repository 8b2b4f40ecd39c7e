// What every control of the layer shares: its state object in the window's extra bytes, the
// colour messages to its parent, its font, notifications, and the classic drawing helpers.
#pragma once

#include <optional>
#include <string>

#include "platform/win32.h"

namespace platform::controls {

// Sent by the combo box's dropped list to its combo box when the list closes: wParam TRUE when
// an item was chosen, lParam that item's index.
constexpr UINT kComboListClosed = WM_USER + 0x1F0;

// Extra window bytes every control class registers: one pointer to the control's state.
constexpr int kControlExtraBytes = static_cast<int>(sizeof(void*));

// The state object of type T kept in a control window's first extra slot.
template <class T>
T* StateOf(HWND window) {
  return reinterpret_cast<T*>(GetWindowLongA(window, 0));
}
template <class T>
void SetState(HWND window, T* state) {
  SetWindowLongA(window, 0, reinterpret_cast<LONG_PTR>(state));
}

// Asks the parent for the colours of `message` (a WM_CTLCOLOR* message) on `dc`. A parent that
// answers no brush gets the system's defaults, which this sets on `dc` too.
HBRUSH ControlColors(HWND control, HDC dc, UINT message);
// The system's colours for `message`: text and background set on `dc`, the brush answered.
HBRUSH DefaultControlColors(HDC dc, UINT message);

// WM_COMMAND with `code` and the control's id to its parent.
void NotifyParent(HWND control, WORD code);

// The font a control draws with: the one given by WM_SETFONT, else the system font.
HFONT FontOrSystem(HFONT font);

// WM_SETFONT and WM_GETFONT for a control whose font changes only its drawing: the font is kept
// in `font` and the control repaints when the sender asks. Answers nothing for other messages.
std::optional<LRESULT> HandleFontMessage(HWND window, HFONT& font, UINT message, WPARAM wParam,
                                         LPARAM lParam);
// WM_SETTEXT and WM_ENABLE for a control that draws its window text and its enabled state: the
// system keeps the text and the state, the control repaints. Answers nothing for other messages.
std::optional<LRESULT> HandleTextOrEnableMessage(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam);

DWORD StyleOf(HWND window);
std::string TextOf(HWND window);

// Classic edges. The raised button edge: white and light outer, grey and black inner.
void DrawRaisedEdge(HDC dc, const RECT& rect);
void DrawSunkenEdge(HDC dc, const RECT& rect);
// A 2-pixel sunken field edge, as around edit fields and list boxes.
void DrawFieldEdge(HDC dc, const RECT& rect);
void FillSolid(HDC dc, const RECT& rect, COLORREF color);
void FrameSolid(HDC dc, const RECT& rect, COLORREF color);

// Text in `rect` with DrawTextA `format`; disabled text is drawn embossed in the classic way,
// a white copy one pixel down and right under a grey one. The background is left alone.
void DrawControlText(HDC dc, const std::string& text, RECT rect, UINT format, bool enabled,
                     COLORREF color);

// Tells the dialog manager (when the control sits in a dialog) that `control` took the focus,
// so that the default push button follows the focus.
void NotifyDialogFocus(HWND control);

}  // namespace platform::controls
