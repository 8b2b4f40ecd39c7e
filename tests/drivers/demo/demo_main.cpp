// sizorama-demo: opens the demo windows on the display and runs their message loop.
#include "platform/user/program.h"
#include "tests/drivers/demo/demo_windows.h"

namespace {

int DemoMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (!demo::CreateDemoWindows(instance)) return 2;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

int main() { return platform::RunProgram(DemoMain); }
