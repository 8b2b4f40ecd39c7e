#include "survey/running_total.h"

namespace survey {

DigitString runningTotal;

}  // namespace survey
