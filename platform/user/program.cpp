#include "platform/user/program.h"

#include <cstdio>

#include "platform/display/display.h"

namespace platform {

namespace {
// The classic load address of a program's image: recognisable in a debugger, never null.
constexpr uintptr_t kProgramInstance = 0x00400000;
char emptyCommandLine[] = "";
}  // namespace

HINSTANCE ProgramInstance() { return reinterpret_cast<HINSTANCE>(kProgramInstance); }

int RunProgram(WinMainFunction winMain) {
  if (!display::CurrentDisplay()) {
    std::fprintf(stderr,
                 "sizorama: no X display (DISPLAY is unset or cannot be opened); "
                 "run sizorama-report to survey a drive without a window\n");
    return 1;
  }
  return winMain(ProgramInstance(), nullptr, emptyCommandLine, SW_SHOWNORMAL);
}

}  // namespace platform
