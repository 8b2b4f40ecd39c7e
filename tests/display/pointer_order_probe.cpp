// pointer-order-probe: a window that prints every mouse message it gets, in order. It shows its
// window, says where, then waits for a line on its standard input before its first retrieval,
// so that input the driving script sends in the meantime waits in the display's queue all at
// once. It ends after the first left release.
#include <cstdio>

#include "platform/user/program.h"
#include "platform/win32.h"

namespace {

constexpr int kLeft = 100, kTop = 100, kWidth = 300, kHeight = 200;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const char* name = nullptr;
  switch (message) {
    case WM_MOUSEMOVE: name = "move"; break;
    case WM_LBUTTONDOWN: name = "down"; break;
    case WM_LBUTTONUP: name = "up"; break;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
  std::printf("%s %d %d\n", name, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  std::fflush(stdout);
  if (message == WM_LBUTTONDOWN) SetCapture(window);
  if (message == WM_LBUTTONUP) {
    ReleaseCapture();
    PostQuitMessage(0);
  }
  return 0;
}

int ProbeMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = ProbeProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = "PointerOrderProbe";
  if (!RegisterClassA(&windowClass)) return 2;
  HWND window = CreateWindowExA(0, "PointerOrderProbe", "Pointer order probe", WS_POPUP | WS_VISIBLE, kLeft,
                                kTop, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
  if (!window) return 2;
  UpdateWindow(window);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  std::printf("ready %d %d\n", kLeft, kTop);
  std::fflush(stdout);
  // The script writes the line once its whole sequence has been sent; end of input does as well.
  int c;
  do c = std::getchar();
  while (c != EOF && c != '\n');
  while (GetMessageA(&message, nullptr, 0, 0)) DispatchMessageA(&message);
  return static_cast<int>(message.wParam);
}

}  // namespace

int main() { return platform::RunProgram(ProbeMain); }
