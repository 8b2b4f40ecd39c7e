// The calls that reach a dialog's controls by id, and dialog unit conversions.
#include <algorithm>
#include <string>

#include "platform/controls/control_window.h"
#include "platform/controls/dialog_box.h"

using platform::controls::BaseUnits;

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int bufferSize) {
  if (!buffer || bufferSize <= 0) return 0;
  // Terminated before the lookup, so a missing control leaves an empty string in the buffer.
  buffer[0] = '\0';
  HWND item = GetDlgItem(dialog, id);
  if (!item) return 0;
  int copied = GetWindowTextA(item, buffer, bufferSize);
  return copied < 0 ? 0 : static_cast<UINT>(copied);
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextA(item, text ? text : "") : FALSE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageA(item, message, wParam, lParam) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  if (!dialog || !IsWindow(dialog)) return FALSE;
  // Each id in the range is set one way or the other. With 10 to 12 and `checkId` 11, 10 and 12
  // are cleared and 11 is checked; a `checkId` outside the range clears them all. Ids without a
  // control are passed over.
  for (int id = firstId; id <= lastId; ++id) {
    SendDlgItemMessageA(dialog, id, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessageA(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(SendMessageA(item, BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  // Units exist for dialogs in the handle map; for another window the rectangle stays untouched.
  if (!rect || !platform::controls::IsLayerDialog(dialog)) return FALSE;
  *rect = platform::controls::PixelRect(*rect, platform::controls::DialogBaseUnitsOf(dialog));
  return TRUE;
}

LONG GetDialogBaseUnits() {
  BaseUnits units = platform::controls::MeasureBaseUnits(nullptr);
  // Horizontal units go in the low word and vertical in the high word: 8 and 16 give 0x00100008.
  return MAKELONG(static_cast<WORD>(units.x), static_cast<WORD>(units.y));
}
