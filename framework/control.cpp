#include "framework/control.h"

#include "framework/app_instance.h"
#include "framework/window.h"

namespace framework {

int NextControlId = kFirstAutomaticControlId;
WNDPROC FirstPreviousProc = nullptr;

int Control::Create(HWND, int, LPCSTR, int, int, int, int) {
  ShowMissingCreate();
  return 0;
}

int Control::OnReflectedCommand(int, int) { return 0; }
int Control::OnReflectedNotify(NMHDR*) { return 0; }

void Control::SetClickHandler(void* context, ClickHandler handler) {
  handlerContext = context;
  clickHandler = handler;
}

LRESULT Control::OnSubclassMessage(UINT, WPARAM, LPARAM) { return 0; }

int Control::CreateControl(LPCSTR className, HWND parent, LPCSTR text, int x, int y, int width,
                           int height) {
  // The id must be set before this lookup. For a child that already exists, the text, position and
  // styles are left as they are.
  hwnd = GetDlgItem(parent, id);
  if (hwnd == nullptr) {
    hwnd = CreateWindowExA(extendedStyle, className, text, windowStyle, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), AppInstance, nullptr);
  }
  if (hwnd == nullptr) return 0;
  SetWindowLongA(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return 1;
}

int Control::AllocateId() {
  // The old value is taken before the step, so the first call gets 900 and the next 901.
  id = NextControlId++;
  return id;
}

WNDPROC SubclassWindow(HWND window, WNDPROC procedure) {
  if (!IsWindow(window) || procedure == nullptr) return nullptr;
  return reinterpret_cast<WNDPROC>(
      SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

LRESULT CALLBACK SharedControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<Control*>(GetWindowLongA(hwnd, GWL_USERDATA));
  // Messages that arrive while no wrapper is attached get the default handling.
  if (control == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
  return control->OnSubclassMessage(message, wParam, lParam);
}

}  // namespace framework
