// One line of text on a page that a dialog paints and the report tool prints. Its row is given
// as a formula of the painter's line step, since the step comes from the font in use.
#pragma once

#include <string>

namespace survey {

enum class LineColour { Black, Blue };

struct PageLine {
  std::string text;
  int x = 0;          // pixels from the left edge of the page
  int topPixels = 0;  // the row: topPixels + lineSteps * line step, in pixels
  int lineSteps = 0;
  LineColour colour = LineColour::Black;
};

inline int LineTop(const PageLine& line, int lineStep) {
  return line.topPixels + line.lineSteps * lineStep;
}

}  // namespace survey
