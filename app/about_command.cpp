#include "app/about_command.h"

#include "app/globals.h"
#include "app/program_resources.h"

namespace app {

namespace {

constexpr COLORREF kTextColor = 0x000000;    // black
constexpr COLORREF kBackColor = 0xC0C0C0;    // light grey
constexpr COLORREF kShadowColor = 0x808080;  // grey; the round box draws no frame

}  // namespace

void RunAboutCommand() {
  aboutBox.Run(GetParent(workSpace.hwnd), kAboutText, kProjectPage, MB_OK,
                    MAKEINTRESOURCEA(program_resources::kIcon), kTextColor, kBackColor,
                    kShadowColor);
}

}  // namespace app
