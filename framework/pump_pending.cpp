#include "framework/pump_pending.h"

#include "platform/win32.h"

namespace framework {

int PumpPending(PendingMessageFilter filter) {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    if (message.message == WM_QUIT) return 1;
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
      // The quit came first after all: put it back for the main loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      return 1;
    }
    if (got < 0) return 0;
    if (filter != nullptr && filter(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}

}  // namespace framework
