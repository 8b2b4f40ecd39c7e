#include "framework/push_button.h"

#include <cstring>

namespace framework {

PushButton::PushButton(int subclass) : subclassOnCreate(subclass) {
  windowStyle = kDefaultStyle;
}

char PushButton::MnemonicOf(LPCSTR text) {
  if (text == nullptr) return 0;
  const char* ampersand = std::strchr(text, '&');
  return ampersand != nullptr ? ampersand[1] : 0;
}

int PushButton::Create(HWND parent, int controlId, LPCSTR text, int x, int y, int width, int height) {
  if (controlId == 0) {
    AllocateId();
  } else {
    id = controlId;
  }
  mnemonic = MnemonicOf(text);
  const int created = CreateControl("BUTTON", parent, text, x, y, width, height);
  // Subclassing needs the window handle, so it follows creation.
  if (created != 0 && subclassOnCreate != 0) Subclass(nullptr);
  return created;
}

int PushButton::OnReflectedCommand(int notifyCode, int) {
  if (notifyCode != BN_CLICKED || clickHandler == nullptr) return 0;
  clickHandler(handlerContext, id);
  return 1;
}

WNDPROC PushButton::Subclass(WNDPROC procedure) {
  const WNDPROC previous =
      SubclassWindow(hwnd, procedure != nullptr ? procedure : SharedControlProc);
  // A null answer leaves the earlier procedure in place, so OnSubclassMessage still has one to
  // call.
  if (previous != nullptr) replacedProc = previous;
  // Only the first non-null procedure is kept here, whereas replacedProc follows the latest
  // replacement.
  if (FirstPreviousProc == nullptr) FirstPreviousProc = previous;
  return previous;
}

LRESULT PushButton::OnSubclassMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (replacedProc == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
  return CallWindowProcA(replacedProc, hwnd, message, wParam, lParam);
}

}  // namespace framework
