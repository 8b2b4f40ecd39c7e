// Text onto the clipboard, for the Ctrl+C of the program's pages.
#pragma once

#include <string_view>

#include "platform/win32.h"

namespace framework {

// Replaces the clipboard's contents with `text` (CF_TEXT), on behalf of window `owner`. False
// when the text is empty, no memory was had, or the clipboard refused it.
bool PutClipboardText(HWND owner, std::string_view text);

}  // namespace framework
