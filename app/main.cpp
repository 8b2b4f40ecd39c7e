// The desktop program: runs WinMain on the user's display, then the global objects' clean-up.
#include "app/exit_handlers.h"
#include "app/win_main.h"
#include "platform/user/program.h"

int main() {
  const int exitCode = platform::RunProgram(WinMain);
  RunExitHandlers();
  return exitCode;
}
