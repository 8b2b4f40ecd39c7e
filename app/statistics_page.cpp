#include "app/statistics_page.h"

#include <cstdio>

#include "app/desktop_report.h"
#include "report/size_text.h"
#include "survey/result_pages.h"

namespace app {
namespace {

constexpr int kLeft = survey::kPageLeftX;
constexpr int kPercentileValueX = 100;
constexpr int kRightX = 250;
constexpr int kFileShareX = 350;
constexpr int kByteShareX = 430;
constexpr int kPercentilesRow = 2;  // the heading; the values follow on the next rows

// shift is the cut as a power of two and name is its label, kept in step by hand: 1 << 12 is 4096
// bytes, "4 KB".
struct ShareCut {
  int shift;
  const char* name;
};
constexpr ShareCut kShareCuts[] = {{12, "4 KB"}, {16, "64 KB"}, {20, "1 MB"}, {30, "1 GB"}};

std::string Size(survey::ByteCount bytes) { return report::SizeText(bytes, true); }

}  // namespace

views::StatisticsView StatisticsPageOf(const report::SurveyResult& result,
                                       const survey::SurveyFigures& figures) {
  views::StatisticsView view;
  // One line step of margin above the first row, as the Slack Space page has.
  auto add = [&view](std::string text, int x, int row) {
    view.lines.push_back({std::move(text), x, 0, row + 1, survey::LineColour::Black});
  };
  const survey::SizeShares& shares = figures.shares;
  const survey::SizePercentiles& percentiles = figures.percentiles;
  std::string head = "Files: " + std::to_string(shares.fileCount) + "   Bytes: " + Size(shares.totalBytes);
  if (percentiles.mean) {
    char mean[48];
    std::snprintf(mean, sizeof mean, "%.1f", *percentiles.mean);
    head += "   Mean size: " + std::string(mean) + " bytes";
  }
  add(head, kLeft, 0);

  add("Percentiles:", kLeft, kPercentilesRow);
  for (std::size_t k = 0; k < survey::kPercentileCount; ++k) {
    const int row = kPercentilesRow + 1 + static_cast<int>(k);
    add(std::string(survey::kPercentilePoints[k].name), kLeft, row);
    const auto& value = percentiles.values[k];
    add(value ? Size(*value) : std::string("-"), kPercentileValueX, row);
  }

  add("Under", kRightX, kPercentilesRow);
  add("files", kFileShareX, kPercentilesRow);
  add("bytes", kByteShareX, kPercentilesRow);
  int row = kPercentilesRow + 1;
  for (const ShareCut& cut : kShareCuts) {
    add(cut.name, kRightX, row);
    add(report::ShareText(shares.FileShareUnderPowerOfTwo(cut.shift)), kFileShareX, row);
    add(report::ShareText(shares.ByteShareUnderPowerOfTwo(cut.shift)), kByteShareX, row);
    ++row;
  }
  ++row;
  add("Byte median: " + (percentiles.byteMedian ? Size(*percentiles.byteMedian) : std::string("-")), kRightX, row++);
  ++row;
  if (figures.allocation) {
    const survey::AllocationTally& tally = *figures.allocation;
    add("Allocated (measured): " + Size(tally.allocatedBytes), kRightX, row++);
  } else {
    add("Allocated (measured): not measured", kRightX, row++);
  }
  for (const survey::UnitRow& unit : figures.units) {
    if (!unit.isDriveSize) continue;
    add("Estimate, " + Size(unit.unitSize) + " clusters: " + Size(unit.allocated), kRightX, row++);
  }
  add("Sparse files: " + std::to_string(figures.allocation ? figures.allocation->sparseFiles : 0), kRightX, row++);
  add("Extra links: " + std::to_string(result.summary.skippedLinks), kRightX, row++);

  for (int k = 0; k < views::kPowerChartClasses && k < survey::kPowerOfTwoClassCount; ++k) {
    const survey::PowerOfTwoClass& sizeClass = shares.powerOfTwo[k];
    view.chart.fileShares[k] =
        shares.fileCount == 0 ? 0.0 : static_cast<double>(sizeClass.files) / static_cast<double>(shares.fileCount);
    view.chart.byteShares[k] =
        shares.totalBytes == 0 ? 0.0
                               : static_cast<double>(static_cast<long double>(sizeClass.bytes) /
                                                     static_cast<long double>(shares.totalBytes));
  }
  return view;
}

views::StatisticsView DesktopStatisticsPage() {
  const report::SurveyResult result = DesktopSurveyResult();
  return StatisticsPageOf(result, DesktopFigures(result));
}

}  // namespace app
