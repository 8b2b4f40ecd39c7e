// A dialog template as the resource compiler stores it: the dialog's own frame, style and
// font, and its controls in creation order. Positions and sizes are in dialog units.
#pragma once

#include <span>

#include "platform/resources/resource_name.h"
#include "platform/win32_base.h"

namespace platform {

struct DialogFont {
  WORD pointSize = 0;
  WORD weight = 0;      // 0 (don't care) in classic templates, which carry no weight
  BYTE italic = 0;
  BYTE charset = 1;     // DEFAULT_CHARSET unless an extended template names another
  const char* face = "";
};

struct DialogItem {
  DWORD style = 0;      // complete: WS_CHILD | WS_VISIBLE and the statement's defaults included
  DWORD exStyle = 0;
  DWORD helpId = 0;     // extended templates only
  short x = 0;
  short y = 0;
  short cx = 0;
  short cy = 0;
  int id = 0;           // -1 for controls that are never addressed
  const char* className = "";  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX" or a registered class
  ResourceName text;    // window text, or an ordinal (the icon of an SS_ICON static)
};

struct DialogTemplate {
  bool extended = false;        // DIALOGEX rather than DIALOG
  DWORD helpId = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0;
  short y = 0;
  short cx = 0;
  short cy = 0;
  ResourceName menu;            // id 0 and no text: no menu
  const char* className = nullptr;  // null: the system's dialog class
  const char* caption = "";
  bool hasFont = false;         // DS_SETFONT: the dialog's font is `font`
  DialogFont font;
  std::span<const DialogItem> items;
};

}  // namespace platform
