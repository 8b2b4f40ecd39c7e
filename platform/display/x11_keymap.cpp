/*
 * Translates one X key symbol into a virtual-key code and an extended-key flag, keeping no state
 * between calls. Symbols in contiguous ranges are converted by arithmetic first. The rest go
 * through a switch, and a symbol found in neither place comes back with code 0.
 */
#include "platform/display/x11_keymap.h"

#include <X11/keysym.h>

#include "platform/win32_user.h"

namespace platform::display {

VirtualKey VirtualKeyOf(KeySym s) {
  // Lower-case letters fold onto the upper-case codes: XK_c is two past XK_a, so it gives 'A' + 2,
  // which is 'C'.
  if (s >= XK_a && s <= XK_z) return {static_cast<unsigned>('A' + (s - XK_a))};
  if (s >= XK_A && s <= XK_Z) return {static_cast<unsigned>(s)};
  if (s >= XK_0 && s <= XK_9) return {static_cast<unsigned>('0' + (s - XK_0))};
  // XK_F3 becomes VK_F1 + 2, that is VK_F3. Keys past F12 match no case below either and yield
  // code 0.
  if (s >= XK_F1 && s <= XK_F12) return {static_cast<unsigned>(VK_F1 + (s - XK_F1))};
  if (s >= XK_KP_0 && s <= XK_KP_9) return {static_cast<unsigned>(VK_NUMPAD0 + (s - XK_KP_0))};
  switch (s) {
    case XK_BackSpace: return {VK_BACK};
    case XK_Tab:
    // X usually sends this symbol for Tab with Shift held, so it has to map to the same key.
    case XK_ISO_Left_Tab: return {VK_TAB};
    case XK_Return: return {VK_RETURN};
    // The extended flag is all that tells the keypad's Enter from the main one.
    case XK_KP_Enter: return {VK_RETURN, true};
    case XK_Escape: return {VK_ESCAPE};
    case XK_space: return {VK_SPACE};
    case XK_Shift_L:
    case XK_Shift_R: return {VK_SHIFT};
    case XK_Control_L: return {VK_CONTROL};
    case XK_Control_R: return {VK_CONTROL, true};
    case XK_Alt_L:
    case XK_Meta_L: return {VK_MENU};
    case XK_Alt_R:
    case XK_Meta_R:
    // AltGr on many layouts arrives as this symbol and is reported as the right Alt.
    case XK_ISO_Level3_Shift: return {VK_MENU, true};
    case XK_Pause: return {VK_PAUSE};
    case XK_Caps_Lock: return {VK_CAPITAL};
    case XK_Prior:
    // Both symbols share a code, and the comparison sets the flag: true for the dedicated key,
    // false for the keypad one. The navigation pairs below work the same way.
    case XK_KP_Prior: return {VK_PRIOR, s == XK_Prior};
    case XK_Next:
    case XK_KP_Next: return {VK_NEXT, s == XK_Next};
    case XK_End:
    case XK_KP_End: return {VK_END, s == XK_End};
    case XK_Home:
    case XK_KP_Home: return {VK_HOME, s == XK_Home};
    case XK_Left:
    case XK_KP_Left: return {VK_LEFT, s == XK_Left};
    case XK_Up:
    case XK_KP_Up: return {VK_UP, s == XK_Up};
    case XK_Right:
    case XK_KP_Right: return {VK_RIGHT, s == XK_Right};
    case XK_Down:
    case XK_KP_Down: return {VK_DOWN, s == XK_Down};
    case XK_Insert:
    case XK_KP_Insert: return {VK_INSERT, s == XK_Insert};
    case XK_Delete:
    case XK_KP_Delete: return {VK_DELETE, s == XK_Delete};
    case XK_KP_Multiply: return {VK_MULTIPLY};
    case XK_KP_Add: return {VK_ADD};
    case XK_KP_Subtract: return {VK_SUBTRACT};
    case XK_KP_Decimal: return {VK_DECIMAL};
    case XK_KP_Divide: return {VK_DIVIDE, true};
    case XK_Num_Lock: return {VK_NUMLOCK};
    case XK_Scroll_Lock: return {VK_SCROLL};
    case XK_Menu: return {VK_APPS, true};
    // Only the unshifted symbol is matched from here on: XK_colon, for instance, falls to the
    // default.
    case XK_semicolon: return {VK_OEM_1};
    case XK_equal: return {VK_OEM_PLUS};
    case XK_comma: return {VK_OEM_COMMA};
    case XK_minus: return {VK_OEM_MINUS};
    case XK_period: return {VK_OEM_PERIOD};
    case XK_slash: return {VK_OEM_2};
    case XK_grave: return {VK_OEM_3};
    case XK_bracketleft: return {VK_OEM_4};
    case XK_backslash: return {VK_OEM_5};
    case XK_bracketright: return {VK_OEM_6};
    case XK_apostrophe: return {VK_OEM_7};
    default: return {};
  }
}

}  // namespace platform::display
