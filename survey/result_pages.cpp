/*
 * Turns survey figures into positioned text lines for the two pages and plain strings for the Data
 * list; nothing is drawn here. A line's row stays a pixel offset plus a number of line steps, so
 * the font's line height enters only when LineTop is applied. Both forms of SlackSpacePage give
 * the same layout, one estimating the rows first and passing them to the other.
 */
#include "survey/result_pages.h"

#include <cstring>
#include <limits>

#include "survey/digit_string.h"
#include "survey/slack_estimate.h"

namespace survey {
namespace {

constexpr std::string_view kIndent = "      ";

// Puts the drive letter in place of the text's placeholder; an unset letter leaves it.
std::string ReplaceAt(std::string text, std::size_t position, char ch) {
  // The position is a fixed index into the caller's literal, 6 in "Drive x type:", so rewording a
  // label means recounting it.
  if (ch != '\0') text[position] = ch;
  return text;
}

// Cluster counts grouped in thousands, also beyond 32 bits.
std::string FormatClusters(std::uint64_t clusters) {
  // FormatCount is given 32-bit values only: 4294967295 still takes this branch, while 4294967296
  // goes through DigitString.
  if (clusters <= std::numeric_limits<std::uint32_t>::max()) {
    return FormatCount(static_cast<std::uint32_t>(clusters));
  }
  DigitString digits;
  FromDecimalText(std::to_string(clusters), digits);
  return GroupThousands(digits);
}

std::string GroupedTotalBytes(const DriveSurvey& survey) {
  DigitString total;
  // The length is bounded by the array size, so the read stays inside totalBytes even if no
  // terminator is found.
  FromDecimalText(std::string_view(survey.totalBytes, strnlen(survey.totalBytes, kTotalBytesSize)),
                  total);
  return GroupThousands(total);
}

}  // namespace

std::vector<PageLine> MiscInfoPage(const DriveSurvey& survey) {
  struct Row {
    int lineSteps;
    std::string label;
    std::string value;
  };
  // Step 5 is left out, which puts a blank line between the geometry and the file counts.
  const Row rows[] = {
      {0, ReplaceAt("Drive x type:", 6, survey.rootPath[0]), std::string(DriveTypeName(survey.driveType))},
      {1, "Bytes per Sector:", std::to_string(survey.bytesPerSector)},
      {2, "Sectors per Cluster:", std::to_string(survey.sectorsPerCluster)},
      {3, "Total Clusters:", std::to_string(survey.totalClusters)},
      {4, "Free Clusters:", std::to_string(survey.freeClusters)},
      {6, "Zero byte files:", std::to_string(survey.zeroByteFiles)},
      {7, "Files over 1 Meg:", std::to_string(survey.filesOver1Meg)},
  };
  std::vector<PageLine> lines;
  for (const Row& row : rows) {
    lines.push_back({row.label, kPageLeftX, 0, row.lineSteps, LineColour::Black});
    lines.push_back({row.value, kMiscValueX, 0, row.lineSteps, LineColour::Black});
  }
  return lines;
}

std::vector<PageLine> SlackSpacePage(const DriveSurvey& survey, const SizeList& list) {
  return SlackSpacePage(survey, EstimateSlack(survey, list));
}

std::vector<PageLine> SlackSpacePage(const DriveSurvey& survey, const SlackRows& rows) {
  const std::uint32_t driveClusterSize = DriveClusterSize(survey);

  std::vector<PageLine> lines;
  auto add = [&lines](std::string text, int topPixels, int lineSteps, LineColour colour) {
    lines.push_back({std::move(text), kPageLeftX, topPixels, lineSteps, colour});
  };
  add(ReplaceAt("Cluster size on drive x is ", 22, survey.rootPath[0]) +
          FormatCount(driveClusterSize) + " bytes.",
      0, 1, LineColour::Black);
  add(FormatCount(survey.totalClusters) + " total clusters on disk.", 0, 2, LineColour::Black);
  add("Total of " + FormatCount(static_cast<std::uint32_t>(survey.fileCount)) + " files.  " +
          GroupedTotalBytes(survey) + " total bytes in use.",
      0, 4, LineColour::Black);

  for (int k = 0; k < kSlackRowCount; ++k) {
    const SlackRow& row = rows[k];
    const LineColour colour = row.isDriveSize ? LineColour::Blue : LineColour::Black;
    // Each block fills three of its four steps and leaves the last blank: k = 0 uses steps 1 to 3,
    // k = 1 uses 5 to 7, all below kSlackRowsTop.
    const int rowSteps = 1 + kSlackRowSteps * k;
    std::string header = FormatCount(row.clusterSize) + " byte cluster size:";
    // The drive's own size is a fact, not a supposition, so its header starts with the number.
    if (!row.isDriveSize) header.insert(0, "If using a ");
    add(std::move(header), kSlackRowsTop, rowSteps, colour);

    // The allocated and slack figures are optional and tested separately, so one can be shown
    // while the other reads as not available.
    const std::string allocated =
        row.allocated ? GroupThousands(*row.allocated) : std::string(kNotAvailableText);
    add(std::string(kIndent) + FormatClusters(row.clusters) + " clusters using " + allocated,
        kSlackRowsTop, rowSteps + 1, colour);

    std::string slack = row.slack
                            ? GroupThousands(*row.slack) + " bytes in slack space."
                            : "Slack space " + std::string(kNotAvailableText) + ".";
    add(std::string(kIndent) + slack, kSlackRowsTop, rowSteps + 2, colour);
  }
  return lines;
}

std::vector<std::string> DataListLines(std::span<const std::int32_t, kBinCount> bins) {
  std::vector<std::string> lines;
  lines.reserve(kBinCount);
  for (int j = 0; j < kBinCount; ++j) {
    // Bin j starts at 2 * j KB: j = 0 gives "0k - 2k" and the last, j = 511, gives "1022k -
    // 1024k".
    lines.push_back(std::to_string(2 * j) + "k - " + std::to_string(2 * j + 2) + "k\t" +
                    std::to_string(bins[j]));
  }
  return lines;
}

}  // namespace survey
