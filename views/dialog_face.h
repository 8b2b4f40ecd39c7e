// The button-face background that the drive chooser, the graph-range dialog and the Data dialog
// paint themselves: the colour read when the dialog opens and a solid brush of it, which lives
// from the dialog's initialisation to its destruction.
#pragma once

#include "platform/win32.h"

class DialogFace {
 public:
  // Reads the button-face colour and creates its brush (WM_INITDIALOG).
  void Create();
  // Deletes the brush (WM_DESTROY).
  void Destroy();
  // Fills the dialog's client area with the brush (WM_PAINT).
  void Paint(HWND dialog) const;
  // Answer to WM_CTLCOLORBTN and WM_CTLCOLORSTATIC: the control's text background becomes the
  // face colour and the brush paints the rest.
  INT_PTR ControlColor(HDC controlDc) const;

 private:
  COLORREF color_ = 0;
  HBRUSH brush_ = nullptr;
};
