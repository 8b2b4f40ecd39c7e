#include "app/about_command.h"

#include "app/globals.h"
#include "app/program_resources.h"

namespace {

constexpr COLORREF TextColor = 0x000000;    // black
constexpr COLORREF BackColor = 0xC0C0C0;    // light grey
constexpr COLORREF ShadowColor = 0x808080;  // grey; the round box draws no frame

}  // namespace

void RunAboutCommand() {
  app::aboutBox.Run(GetParent(app::workSpace.hwnd), AboutText, ProjectPage, MB_OK,
                    MAKEINTRESOURCEA(program_resources::Icon), TextColor, BackColor, ShadowColor);
}
