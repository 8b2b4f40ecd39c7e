// The "Distribution" section of the text report: percentiles, shares per 2 KB range, the
// power-of-two table, measured allocation and the allocation units. Also what the window copies.
#pragma once

#include <ostream>

#include "survey/survey_figures.h"

namespace report {

// `human` writes sizes as 1.5K, 3.2M, 7.1G; otherwise sizes are exact bytes.
void WriteDistribution(std::ostream& out, const survey::SurveyFigures& figures, bool human);

}  // namespace report
