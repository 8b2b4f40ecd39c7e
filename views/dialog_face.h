// The button-face background that the drive chooser, the graph-range, save and Data dialogs
// paint themselves: the colour read when the dialog opens and a solid brush of it, which lives
// from the dialog's initialisation to its destruction.
#pragma once

#include "framework/owned_handle.h"
#include "platform/win32.h"

namespace views {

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
  // The answer to the messages every such dialog treats alike: WM_PAINT, the two control colours
  // and WM_DESTROY as above, FALSE for any other. A dialog procedure passes on what is not its own.
  INT_PTR Answer(HWND dialog, UINT message, WPARAM wParam);

 private:
  COLORREF color_ = 0;
  framework::OwnedBrush brush_;
};

}  // namespace views
