// The byte total of the scan that runs, summed file by file in decimal so that it cannot overflow.
// Outside a scan the slack estimate may use it as working space.
#pragma once

#include "survey/digit_string.h"

namespace survey {

extern DigitString runningTotal;

}  // namespace survey
