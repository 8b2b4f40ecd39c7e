// Paints a result page (Misc info, Slack Space) in the system's default font of the paint
// context, on the button-face colour: every line where its row formula puts it.
#pragma once

#include <vector>

#include "platform/win32.h"
#include "survey/page_line.h"

namespace views {

// The whole WM_PAINT of a page dialog: BeginPaint, the lines, EndPaint.
void PaintPage(HWND dialog, const std::vector<survey::PageLine>& lines);
// The lines alone, into a paint context of the page's dialog; answers the line step used.
int PaintPageLines(HDC dc, const std::vector<survey::PageLine>& lines);

}  // namespace views
