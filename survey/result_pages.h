// The text of the result pages (Misc info, Slack Space) and of the Data list, built from the
// survey records: one source for the dialogs that paint them and the report tool that prints them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "survey/drive_survey.h"
#include "survey/page_line.h"
#include "survey/size_list.h"
#include "survey/slack_estimate.h"
#include "survey/survey_statistics.h"

namespace survey {

constexpr int kPageLeftX = 12;        // labels and Slack Space lines
constexpr int kMiscValueX = 160;      // the values of the Misc info page
constexpr int kSlackRowsTop = 75;     // pixels above the first cluster-size row's formula
constexpr int kSlackRowSteps = 4;     // line steps from one cluster-size row to the next
// Shown for a slack figure that cannot be computed (an estimate made in the middle of a scan).
constexpr std::string_view kNotAvailableText = "not available";

// The drive type, geometry and the two counts, as label and value lines on rows 0 to 7.
std::vector<PageLine> MiscInfoPage(const DriveSurvey& survey);

// The three head lines and three lines per cluster size; the drive's own size in blue.
std::vector<PageLine> SlackSpacePage(const DriveSurvey& survey, const SizeList& list);
// The same page from rows estimated beforehand.
std::vector<PageLine> SlackSpacePage(const DriveSurvey& survey, const SlackRows& rows);

// One line per 2 KB range, "0k - 2k", a tab and the range's count, for all 512 ranges.
std::vector<std::string> DataListLines(std::span<const std::int32_t, kBinCount> bins);

}  // namespace survey
