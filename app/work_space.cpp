#include "app/work_space.h"

#include "framework/app_instance.h"

namespace {

constexpr int WindowExtraBytes = 4;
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
  return CreateWindowHandle(ClassName, parent, menuOrId, title, x, y, width, height);
}

int WorkSpace::RegisterWindowClass() {
  WNDCLASSA windowClass{};
  windowClass.style = 0;
  windowClass.lpfnWndProc = StaticWndProc;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = WindowExtraBytes;
  windowClass.hInstance = AppInstance;
  windowClass.hIcon = nullptr;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = ClassName;
  return RegisterClassOnce(classRegistered, windowClass);
}
