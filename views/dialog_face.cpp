#include "views/dialog_face.h"

namespace views {

void DialogFace::Create() {
  color_ = GetSysColor(COLOR_BTNFACE);
  brush_.Reset(CreateSolidBrush(color_));
}

void DialogFace::Destroy() { brush_.Reset(); }

void DialogFace::Paint(HWND dialog) const {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  RECT client;
  GetClientRect(dialog, &client);
  FillRect(dc, &client, brush_.Get());
  EndPaint(dialog, &paint);
}

INT_PTR DialogFace::ControlColor(HDC controlDc) const {
  SetBkColor(controlDc, color_);
  return reinterpret_cast<INT_PTR>(brush_.Get());
}

INT_PTR DialogFace::Answer(HWND dialog, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_PAINT:
      Paint(dialog);
      return FALSE;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      return ControlColor(reinterpret_cast<HDC>(wParam));
    case WM_DESTROY:
      Destroy();
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace views
