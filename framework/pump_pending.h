// Dispatches what is pending on the thread's queue, for long work that runs on the window thread.
#pragma once

#include "platform/win32.h"

namespace framework {

// Looks at a message before it is dispatched; true takes it (it is not dispatched).
using PendingMessageFilter = bool (*)(const MSG& message);

// Dispatches every pending message without waiting and without translating accelerators. Answers 1
// when a WM_QUIT is next in the queue (it is left there, for the main loop), 0 when the queue is
// empty. A caller must end its work when it answers 1, and must expect any window's state, its
// own included, to have changed when it returns. A `filter` sees each message first and may take
// it, as the long work's own keys.
int PumpPending(PendingMessageFilter filter = nullptr);

}  // namespace framework
