/*
 * Carries the behaviour the controls have in common: asking the parent for colours, notifying it,
 * answering font, text and enable messages, and drawing edges and text. It keeps no state of its
 * own; callers pass in the window, the DC or their font variable. The two message helpers answer
 * an empty optional for messages they don't handle, so a window procedure can try them and carry
 * on. The edges are all built from one-pixel FillSolid strips.
 */
#include "platform/controls/control_window.h"

#include "platform/controls/dialog_box.h"

namespace platform::controls {

// Edit fields and list boxes get the window colour, everything else the button face. The brush
// belongs to the system and must not be deleted.
HBRUSH DefaultControlColors(HDC dc, UINT message) {
  bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  int background = field ? COLOR_WINDOW : COLOR_BTNFACE;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(background));
  return GetSysColorBrush(background);
}

HBRUSH ControlColors(HWND control, HDC dc, UINT message) {
  HWND parent = GetParent(control);
  if (parent) {
    LRESULT answer = SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc),
                                  reinterpret_cast<LPARAM>(control));
    // A parent may answer something that is no brush, such as a plain TRUE, so the handle's type
    // is checked before it is used.
    if (answer != 0 && GetObjectType(reinterpret_cast<HGDIOBJ>(answer)) == OBJ_BRUSH) {
      return reinterpret_cast<HBRUSH>(answer);
    }
  }
  return DefaultControlColors(dc, message);
}

// The parent's handler runs before this returns and may send messages back to the control, so
// callers should have their state in order first.
void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  WORD id = static_cast<WORD>(GetDlgCtrlID(control));
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

HFONT FontOrSystem(HFONT font) {
  return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// The font is only stored here, not copied or deleted, so it must outlive its use by the control.
std::optional<LRESULT> HandleFontMessage(HWND window, HFONT& font, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
  switch (message) {
    case WM_SETFONT:
      font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(static_cast<uintptr_t>(lParam))) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font);
    default:
      return std::nullopt;
  }
}

std::optional<LRESULT> HandleTextOrEnableMessage(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
  if (message != WM_SETTEXT && message != WM_ENABLE) return std::nullopt;
  // The default handling comes first, so the repaint finds the new text or state.
  LRESULT result = DefWindowProcA(window, message, wParam, lParam);
  InvalidateRect(window, nullptr, TRUE);
  return message == WM_SETTEXT ? TRUE : result;
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }

// The reported length only sizes the buffer, with one byte more for the terminator; the result is
// cut to what was actually copied.
std::string TextOf(HWND window) {
  int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int copied = GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied < 0 ? 0 : copied));
  return text;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FrameRect(dc, &rect, brush);
  DeleteObject(brush);
}

namespace {
// One-pixel lines along the top-left and the bottom-right of `r`.
void DrawBevel(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  FillSolid(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
  FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}
RECT Inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }
}  // namespace

void DrawRaisedEdge(HDC dc, const RECT& rect) {
  DrawBevel(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  // The second ring lies one pixel further in, making the edge 2 pixels thick.
  DrawBevel(dc, Inset(rect, 1), GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void DrawSunkenEdge(HDC dc, const RECT& rect) {
  DrawBevel(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

void DrawFieldEdge(HDC dc, const RECT& rect) {
  DrawBevel(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  DrawBevel(dc, Inset(rect, 1), GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
}

void DrawControlText(HDC dc, const std::string& text, RECT rect, UINT format, bool enabled,
                     COLORREF color) {
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColor;
  if (enabled) {
    oldColor = SetTextColor(dc, color);
  } else {
    // The colour saved here is the DC's original; the later change to grey ignores its return
    // value so that this one is restored.
    oldColor = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT shadow{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    // The light copy goes first, so the grey text covers it where they overlap.
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &shadow, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}

void NotifyDialogFocus(HWND control) {
  HWND parent = GetParent(control);
  // A parent that is not one of the layer's dialogs has no default button to move, so nothing
  // happens.
  if (parent && IsLayerDialog(parent)) FollowFocusWithDefaultButton(parent, control);
}

}  // namespace platform::controls
