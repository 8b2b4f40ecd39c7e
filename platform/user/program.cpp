#include "platform/user/program.h"

#include <cstdio>

#include "platform/display/display.h"
#include "platform/gdi/font_catalog.h"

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
  // Without its fonts no window could show a word, and creating the frame would fail silently.
  if (std::string missing = MissingFontFamilies(); !missing.empty()) {
    std::fprintf(stderr,
                 "sizorama: no usable font: fontconfig finds no %s (install the DejaVu fonts, "
                 "Debian package fonts-dejavu-core)\n",
                 missing.c_str());
    return 1;
  }
  return winMain(ProgramInstance(), nullptr, emptyCommandLine, SW_SHOWNORMAL);
}

}  // namespace platform
