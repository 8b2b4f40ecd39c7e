// The program's dialogs as this process builds them from the program's own templates in a
// headless display: where their controls lie and what their client areas show. The X server
// shows the same dialogs with the same fonts, so offsets and pixels carry over exactly.
#pragma once

#include <map>
#include <string>

#include "platform/win32.h"
#include "tests/e2e/screen_reading.h"

namespace e2e {

struct DialogLayout {
  Box window;                   // the dialog's window rectangle, from its own top-left corner
  Box client;                   // its client area, from the same corner
  std::map<int, Box> controls;  // by control id, from the same corner
};

// The layout of dialog template `templateId`; empty when it cannot be built.
DialogLayout MeasureDialog(int templateId);

// The client area of dialog `templateId` run with `proc` and `parameter`, as it paints itself.
Image RenderDialog(int templateId, DLGPROC proc, LPARAM parameter);

// `control` of `layout` moved onto the screen, for a dialog window at (`x`, `y`).
Box OnScreen(const DialogLayout& layout, int control, int x, int y);

// The pixels of `screen` inside `area` that differ from `expected` (laid at the area's corner),
// outside `ignored` (in `expected`'s coordinates); described for a failure message.
std::string CompareArea(const Image& screen, const Box& area, const Image& expected,
                        const Box& ignored = Box{});

}  // namespace e2e
