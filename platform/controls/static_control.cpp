// The "STATIC" class: left, centred and right-aligned text, and icons.
#include "platform/controls/attached_state.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_window.h"
#include "platform/controls/dc_scopes.h"

namespace platform::controls {

namespace {

struct StaticState {
  HFONT font = nullptr;
  HICON icon = nullptr;
};

void Paint(HWND window, const StaticState& state) {
  PaintScope scope(window, FontOrSystem(state.font));
  HDC dc = scope.dc();
  if (!dc) return;
  RECT client;
  GetClientRect(window, &client);
  HBRUSH brush = ControlColors(window, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &client, brush);
  DWORD style = StyleOf(window);
  DWORD type = style & SS_TYPEMASK;
  if (type == SS_ICON) {
    if (state.icon) DrawIcon(dc, 0, 0, state.icon);
  } else if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
             type == SS_LEFTNOWORDWRAP) {
    UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) format |= DT_WORDBREAK;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    DrawControlText(dc, TextOf(window), client, format | DT_EXPANDTABS,
                    IsWindowEnabled(window) != FALSE, GetTextColor(dc));
  } else if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
    int color = type == SS_BLACKRECT ? COLOR_WINDOWFRAME
                : type == SS_GRAYRECT ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    FillSolid(dc, client, GetSysColor(color));
  }
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  StaticState* state = AttachedState<StaticState>(window, message, lParam);
  if (!state) return DefWindowProcA(window, message, wParam, lParam);
  if (auto handled = HandleFontMessage(window, state->font, message, wParam, lParam)) return *handled;
  if (auto handled = HandleTextOrEnableMessage(window, message, wParam, lParam)) return *handled;
  switch (message) {
    case WM_PAINT:
      Paint(window, *state);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // Statics let clicks through to their parent unless asked to report them.
      return (StyleOf(window) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if (StyleOf(window) & SS_NOTIFY) NotifyParent(window, STN_CLICKED);
      return 0;
    case STM_SETICON: {
      HICON previous = state->icon;
      state->icon = reinterpret_cast<HICON>(wParam);
      InvalidateRect(window, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(state->icon);
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace platform::controls
