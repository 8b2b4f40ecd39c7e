// The classic grey colour scheme behind GetSysColor and the brushes of GetSysColorBrush.
#include <array>

#include "platform/gdi/gdi_object.h"

namespace {

constexpr int kColorCount = COLOR_MENUBAR + 1;

// COLORREF values (0x00BBGGRR), indexed by COLOR_*; index 25 is unused and answers 0.
constexpr std::array<COLORREF, kColorCount> kClassicScheme = {
    0xC0C0C0,  // COLOR_SCROLLBAR
    0x808000,  // COLOR_BACKGROUND (teal)
    0x800000,  // COLOR_ACTIVECAPTION (navy)
    0x808080,  // COLOR_INACTIVECAPTION
    0xC0C0C0,  // COLOR_MENU
    0xFFFFFF,  // COLOR_WINDOW
    0x000000,  // COLOR_WINDOWFRAME
    0x000000,  // COLOR_MENUTEXT
    0x000000,  // COLOR_WINDOWTEXT
    0xFFFFFF,  // COLOR_CAPTIONTEXT
    0xC0C0C0,  // COLOR_ACTIVEBORDER
    0xC0C0C0,  // COLOR_INACTIVEBORDER
    0x808080,  // COLOR_APPWORKSPACE
    0x800000,  // COLOR_HIGHLIGHT (navy)
    0xFFFFFF,  // COLOR_HIGHLIGHTTEXT
    0xC0C0C0,  // COLOR_BTNFACE
    0x808080,  // COLOR_BTNSHADOW
    0x808080,  // COLOR_GRAYTEXT
    0x000000,  // COLOR_BTNTEXT
    0xC0C0C0,  // COLOR_INACTIVECAPTIONTEXT
    0xFFFFFF,  // COLOR_BTNHIGHLIGHT
    0x000000,  // COLOR_3DDKSHADOW
    0xDFDFDF,  // COLOR_3DLIGHT
    0x000000,  // COLOR_INFOTEXT
    0xE1FFFF,  // COLOR_INFOBK (pale yellow)
    0x000000,  // unused
    0xFF0000,  // COLOR_HOTLIGHT (blue)
    0xD08410,  // COLOR_GRADIENTACTIVECAPTION
    0xC0C0C0,  // COLOR_GRADIENTINACTIVECAPTION
    0x800000,  // COLOR_MENUHILIGHT
    0xC0C0C0,  // COLOR_MENUBAR
};

bool Known(int index) { return index >= 0 && index < kColorCount && index != 25; }

}  // namespace

DWORD GetSysColor(int index) { return Known(index) ? kClassicScheme[index] : 0; }

HBRUSH GetSysColorBrush(int index) {
  if (!Known(index)) return nullptr;
  // One brush per colour, made on first use and marked stock so DeleteObject leaves it.
  static std::array<HBRUSH, kColorCount> brushes{};
  if (!brushes[index]) {
    platform::GdiObject object;
    object.value = platform::BrushObject{false, kClassicScheme[index]};
    object.stock = true;
    brushes[index] = platform::ToHandle<HBRUSH>(platform::GdiObjects().Add(std::move(object)));
  }
  return brushes[index];
}
