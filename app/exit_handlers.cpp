#include "app/exit_handlers.h"

#include <cassert>

namespace {

// The program registers three handlers; the room is fixed so that registering never allocates
// during static construction.
constexpr int MaxExitHandlers = 8;

void (*handlers[MaxExitHandlers])() = {};
int handlerCount = 0;

}  // namespace

void AddExitHandler(void (*handler)()) {
  assert(handlerCount < MaxExitHandlers);
  if (handlerCount < MaxExitHandlers) {
    handlers[handlerCount++] = handler;
  }
}

void RunExitHandlers() {
  while (handlerCount > 0) {
    handlers[--handlerCount]();
  }
}
