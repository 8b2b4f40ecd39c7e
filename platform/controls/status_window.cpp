// The status window of the common controls: a strip along its parent's bottom, divided into
// parts that each show a text.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/attached_state.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_window.h"
#include "platform/controls/dc_scopes.h"

namespace platform::controls {

namespace {

// The most parts a status window takes, as on Windows.
constexpr int kMaxParts = 256;
// Pixels between neighbouring parts, and the strip's borders above and below the parts.
constexpr int kPartGap = 2;
constexpr int kTopBorder = 2;
constexpr int kBottomBorder = 1;
// Text starts this far inside its part.
constexpr int kTextIndent = 3;
// Height beyond the text: part borders, text margins and the strip's borders.
constexpr int kHeightPadding = 7;

struct Part {
  int right = -1;  // right edge in client pixels; -1 reaches the right end
  std::string text;
  UINT drawStyle = 0;  // SBT_* bits
};

struct StatusState {
  HFONT font = nullptr;  // WM_SETFONT's; drawing falls back to the GUI font
  // The list starts with one part and SetParts refuses a count of zero, so parts[0] exists for the
  // creation text and for WM_SETTEXT.
  std::vector<Part> parts = std::vector<Part>(1);
  int minHeight = 0;
  // True while PlaceAlongParent moves the window: SetWindowPos sends WM_SIZE back to StatusProc,
  // which would otherwise place the strip again from inside the first placement.
  bool placing = false;
};

HFONT DrawingFont(const StatusState& state) {
  return state.font ? state.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int StripHeight(HWND window, const StatusState& state) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(WindowDcScope(window, DrawingFont(state)).dc(), &metrics);
  // A text height of 13 gives 13 + 7 = 20 pixels; a minimum of 30 would win over that, one of 10
  // changes nothing.
  return std::max(state.minHeight, static_cast<int>(metrics.tmHeight) + kHeightPadding);
}

// Lays the strip along the bottom of its parent's client area at its own height.
void PlaceAlongParent(HWND window, StatusState& state) {
  DWORD style = StyleOf(window);
  HWND parent = GetParent(window);
  if (!parent || (style & CCS_NOPARENTALIGN) || (style & CCS_NORESIZE) || state.placing) return;
  state.placing = true;
  RECT client;
  GetClientRect(parent, &client);
  int height = StripHeight(window, state);
  // A client rectangle starts at 0, 0, so right and bottom are its width and height: in a client
  // area 400 high, a strip of 20 goes to y = 380.
  SetWindowPos(window, nullptr, 0, client.bottom - height, client.right, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  state.placing = false;
}

// Derives a part from its own right edge and its left neighbour's; `index` must be below the part
// count. In a strip 300 wide with edges 100 and -1, part 0 spans 0 to 100 and part 1 spans 102 to
// 300.
RECT PartRect(HWND window, const StatusState& state, size_t index) {
  RECT client;
  GetClientRect(window, &client);
  int left = index == 0 ? 0 : state.parts[index - 1].right + kPartGap;
  // After a neighbour that reaches the right end, this part starts at that end too; the sum above
  // would have put it at -1 + 2 = 1.
  if (index > 0 && state.parts[index - 1].right < 0) left = client.right;
  int right = state.parts[index].right < 0 ? client.right : state.parts[index].right;
  return RECT{left, kTopBorder, std::max(left, right), client.bottom - kBottomBorder};
}

void Paint(HWND window, const StatusState& state) {
  PaintScope scope(window, DrawingFont(state));
  HDC dc = scope.dc();
  if (!dc) return;
  RECT client;
  GetClientRect(window, &client);
  FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (size_t i = 0; i < state.parts.size(); ++i) {
    RECT r = PartRect(window, state, i);
    if (r.right <= r.left) continue;
    const Part& part = state.parts[i];
    if (!(part.drawStyle & SBT_NOBORDERS)) {
      if (part.drawStyle & SBT_POPOUT) {
        // A raised part has a light top and left and a dark bottom and right, one pixel thick. The
        // shadow comes last, so it takes the two corners that both colours cover.
        FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
        FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
        FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, GetSysColor(COLOR_BTNSHADOW));
        FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, GetSysColor(COLOR_BTNSHADOW));
      } else {
        DrawSunkenEdge(dc, r);
      }
    }
    RECT text{r.left + kTextIndent, r.top + 1, r.right - 1, r.bottom - 1};
    DrawTextA(dc, part.text.c_str(), static_cast<int>(part.text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// Replaces the edges but keeps text and style where the index survives: going from 3 parts to 2
// drops the third, going to 4 adds an empty fourth. `edges` must point to `count` ints. A refused
// call leaves the parts as they were.
LRESULT SetParts(HWND window, StatusState& state, WPARAM count, LPARAM edges) {
  if (count == 0 || count > kMaxParts || !edges) return FALSE;
  const int* rights = reinterpret_cast<const int*>(edges);
  std::vector<Part> parts(count);
  for (size_t i = 0; i < count; ++i) {
    if (i < state.parts.size()) parts[i] = state.parts[i];
    parts[i].right = rights[i];
  }
  state.parts = std::move(parts);
  InvalidateRect(window, nullptr, TRUE);
  return TRUE;
}

// Tells the parent which part was hit. Only x is compared, so the strip's borders above and below
// a part count as that part.
void Click(HWND window, const StatusState& state, LPARAM lParam, UINT code) {
  HWND parent = GetParent(window);
  if (!parent) return;
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  NMMOUSE notice{};
  notice.hdr.hwndFrom = window;
  notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
  notice.hdr.code = code;
  notice.pt = point;
  // This value stays when no part holds the point: with edges 100 and -1, a click at x = 101 falls
  // in the gap.
  notice.dwItemSpec = static_cast<DWORD_PTR>(-1);
  for (size_t i = 0; i < state.parts.size(); ++i) {
    RECT r = PartRect(window, state, i);
    if (point.x >= r.left && point.x < r.right) {
      notice.dwItemSpec = i;
      break;
    }
  }
  SendMessageA(parent, WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

// The window text at creation is the first part's text.
void TakeCreationText(StatusState& state, const CREATESTRUCTA* create) {
  if (create && create->lpszName) state.parts[0].text = create->lpszName;
}

}  // namespace

LRESULT CALLBACK StatusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  StatusState* state = AttachedState<StatusState>(window, message, lParam, TakeCreationText);
  if (!state) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      PlaceAlongParent(window, *state);
      return 0;
    case WM_SIZE:
      // The parent passes its own WM_SIZE on; the strip then finds its place again.
      PlaceAlongParent(window, *state);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      Paint(window, *state);
      return 0;
    case WM_ERASEBKGND:
      // Nonzero reports the background as erased. Paint fills the whole client area itself, so
      // erasing here as well would only add flicker.
      return 1;
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wParam);
      // The strip's height depends on the font, so it is placed again before any redraw.
      PlaceAlongParent(window, *state);
      if (LOWORD(static_cast<uintptr_t>(lParam))) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state->font);
    case WM_SETTEXT:
      state->parts[0].text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      // The default handling keeps the window's own text in step with the first part.
      DefWindowProcA(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case WM_LBUTTONUP:
      Click(window, *state, lParam, NM_CLICK);
      return 0;
    case WM_LBUTTONDBLCLK:
      Click(window, *state, lParam, NM_DBLCLK);
      return 0;
    case WM_RBUTTONUP:
      Click(window, *state, lParam, NM_RCLICK);
      return 0;
    case SB_SETPARTS:
      return SetParts(window, *state, wParam, lParam);
    case SB_GETPARTS: {
      int count = static_cast<int>(state->parts.size());
      if (lParam) {
        int* out = reinterpret_cast<int*>(lParam);
        // wParam is the room in the caller's array. The return value is the full count even when
        // fewer edges are copied.
        int copy = std::min(count, static_cast<int>(wParam));
        for (int i = 0; i < copy; ++i) out[i] = state->parts[static_cast<size_t>(i)].right;
      }
      return count;
    }
    case SB_SETTEXTA: {
      // The low byte is the part and the next byte its style: 0x0201 addresses part 1 with
      // SBT_POPOUT.
      size_t index = LOBYTE(wParam);
      // SB_SIMPLEID is 255, beyond the usual parts; its text goes to part 0, as no separate simple
      // text is kept.
      if (index == SB_SIMPLEID) index = 0;
      if (index >= state->parts.size()) return FALSE;
      Part& part = state->parts[index];
      part.text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      part.drawStyle = static_cast<UINT>(wParam) & 0xFF00;
      RECT r = PartRect(window, *state, index);
      InvalidateRect(window, &r, TRUE);
      return TRUE;
    }
    case SB_GETTEXTA:
    case SB_GETTEXTLENGTHA: {
      size_t index = LOBYTE(wParam);
      if (index >= state->parts.size()) return 0;
      const Part& part = state->parts[index];
      if (message == SB_GETTEXTA && lParam) {
        auto* out = reinterpret_cast<char*>(lParam);
        // The copy is not bounded by a size from the caller, whose buffer must hold the text and
        // its terminator: 6 bytes for a text of 5.
        part.text.copy(out, part.text.size());
        out[part.text.size()] = '\0';
      }
      // Length in the low word, style in the high word: 5 bytes with SBT_POPOUT give 0x02000005.
      return MAKELONG(static_cast<WORD>(part.text.size()), static_cast<WORD>(part.drawStyle));
    }
    case SB_GETRECT: {
      size_t index = static_cast<size_t>(wParam);
      if (index >= state->parts.size() || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = PartRect(window, *state, index);
      return TRUE;
    }
    case SB_GETBORDERS:
      if (!lParam) return FALSE;
      reinterpret_cast<int*>(lParam)[0] = 0;
      reinterpret_cast<int*>(lParam)[1] = kTopBorder;
      reinterpret_cast<int*>(lParam)[2] = kPartGap;
      return TRUE;
    case SB_SETMINHEIGHT:
      state->minHeight = static_cast<int>(wParam);
      PlaceAlongParent(window, *state);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace platform::controls
