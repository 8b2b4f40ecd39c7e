#include "app/exit_handlers.h"

#include <cassert>

namespace app {

namespace {

// The program registers three handlers; the room is fixed so that registering never allocates
// during static construction.
constexpr int kMaxExitHandlers = 8;

void (*handlers[kMaxExitHandlers])() = {};
int handlerCount = 0;

}  // namespace

void AddExitHandler(void (*handler)()) {
  assert(handlerCount < kMaxExitHandlers);
  if (handlerCount < kMaxExitHandlers) {
    handlers[handlerCount++] = handler;
  }
}

void RunExitHandlers() {
  while (handlerCount > 0) {
    handlers[--handlerCount]();
  }
}

}  // namespace app
