// Ctrl+C in the result dialogs: the page's text, as the report tool prints it, onto the
// clipboard. The text comes from a source the program sets, so that these views need not know
// the report's writers.
#pragma once

#include <string>

#include "platform/win32.h"

namespace views {

enum class ResultPage { Data, MiscInfo, SlackSpace, Statistics };

// Writes the text of `page` for the survey shown; empty when there is nothing to copy.
using PageTextSource = std::string (*)(ResultPage page);

// The program's source of page texts; none (the default) makes Ctrl+C copy nothing.
void SetPageTextSource(PageTextSource source);

// The answer of a result dialog to WM_COPY: the page's text onto the clipboard, owned by
// `dialog`. False when there was nothing to copy or the clipboard refused it.
bool CopyPageText(HWND dialog, ResultPage page);

}  // namespace views
