// The clipboard calls over the display's clipboard: the text set between opening and closing
// is offered to other programs when the clipboard closes.
#include <cstring>
#include <string>

#include "platform/display/display.h"
#include "platform/win32.h"

namespace {

struct ClipboardState {
  bool open = false;
  bool changed = false;  // emptied or set since it was opened
  HGLOBAL block = nullptr;  // the text last set, the layer's until the next one
  std::string text;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

void ReleaseBlock(ClipboardState& state) {
  if (state.block != nullptr) GlobalFree(state.block);
  state.block = nullptr;
}

}  // namespace

BOOL OpenClipboard(HWND) {
  ClipboardState& state = State();
  if (state.open) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  state.open = true;
  state.changed = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& state = State();
  if (!state.open) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  ReleaseBlock(state);
  state.text.clear();
  state.changed = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  ClipboardState& state = State();
  if (!state.open) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  const SIZE_T size = data != nullptr ? GlobalSize(data) : 0;
  if (format != CF_TEXT || size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The text ends at its terminator, or with the block when it has none.
  const char* text = static_cast<const char*>(data);
  ReleaseBlock(state);
  state.text.assign(text, strnlen(text, size));
  state.block = data;
  state.changed = true;
  return data;
}

BOOL CloseClipboard() {
  ClipboardState& state = State();
  if (!state.open) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  state.open = false;
  if (!state.changed || state.text.empty()) return TRUE;
  platform::display::Display* display = platform::display::CurrentDisplay();
  return display != nullptr && display->OfferClipboard(state.text) ? TRUE : FALSE;
}
