#include "app/work_space.h"

#include "framework/app_instance.h"

namespace app {

namespace {

// At file scope because the window class belongs to the process: a second WorkSpace must not
// register it again.
bool classRegistered = false;

}  // namespace

WorkSpace::WorkSpace() {
  hwnd = nullptr;
  extendedStyle = 0;
  windowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  RegisterWindowClass();
}

int WorkSpace::Create(HWND parent, HMENU menuOrId, LPCSTR title, int x, int y, int width,
                      int height) {
  return CreateWindowHandle(kClassName, parent, menuOrId, title, x, y, width, height);
}

int WorkSpace::RegisterWindowClass() {
  const WNDCLASSA windowClass = ClassOf(kClassName, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return RegisterClassOnce(classRegistered, windowClass);
}

}  // namespace app
