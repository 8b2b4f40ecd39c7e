// The chart painted into an in-memory framebuffer and compared, pixel by pixel, with the
// picture its fields call for.
#include "views/histogram_chart.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "tests/views/chart_picture.h"

namespace chart_test {
namespace {

class HistogramChartTest : public ::testing::Test {
 protected:
  void SetUp() override { chart_ = StartupChart(actual_.dc(), bins_.data()); }

  // Paints the chart and compares it with the expected picture, whose count labels read
  // `countLabels` from the baseline up (empty: the counts in decimal). The paint's pens must be
  // deleted by its end.
  void ExpectPicture(const std::vector<std::string>& countLabels = {}) {
    const std::size_t drawingObjects = platform::testing::LiveDrawingObjects();
    views::PaintChart(chart_, actual_.dc());
    EXPECT_EQ(platform::testing::LiveDrawingObjects(), drawingObjects) << "the paint left pens behind";
    Expected expected;
    expected.countLabels = countLabels;
    DrawExpected(chart_, expected);
    const std::string differences = Compare(actual_, expected);
    if (!differences.empty()) {
      const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      actual_.Save(::testing::TempDir() + name + "-actual.ppm");
      expected.picture.Save(::testing::TempDir() + name + "-expected.ppm");
    }
    EXPECT_EQ(differences, "");
  }

  // A scan's results: `axisTop` and the title of drive D.
  void ShowScan(int32_t axisTop) {
    chart_.hasData = 1;
    chart_.axisBottom = 0;
    chart_.axisTop = axisTop;
    std::strcpy(title_, "AMOUNT OF FILES BY SIZE - Drive D:");
    chart_.title = title_;
    chart_.titleX = 180;
    chart_.titleY = 2;
  }

  TestPicture actual_{kWorkspaceWidth, kWorkspaceHeight};
  std::array<int32_t, 512> bins_{};
  char title_[40] = {};
  views::HistogramChart chart_;
};

TEST_F(HistogramChartTest, StockFixedFontIsMeasured) {
  // Every position below derives from these two; they must come from a real fixed-pitch face.
  EXPECT_GT(chart_.charWidth, 4);
  EXPECT_GT(chart_.lineHeight, 8);
}

TEST_F(HistogramChartTest, BeforeTheFirstScanOnlyCaptionsAxesGridAndTicks) {
  bins_[0] = 50;  // counts alone draw nothing until a scan has set hasData
  ExpectPicture();
  // The y caption stands one letter a line: its first letter at the caption's own row.
  bool inkInFirstLetter = false;
  for (int y = 82; y < 82 + chart_.lineHeight; ++y) {
    for (int x = 8; x < 8 + chart_.charWidth; ++x) {
      inkInFirstLetter = inkInFirstLetter || actual_.At(x, y) == kBlack;
    }
  }
  EXPECT_TRUE(inkInFirstLetter);
}

TEST_F(HistogramChartTest, WorkedExampleBarsLabelsAndTitle) {
  ShowScan(340);
  bins_[0] = 170;   // 160 rows: 184 to 344
  bins_[1] = 340;   // the full plot height: 24 to 344
  bins_[7] = 17;    // 16 rows
  bins_[100] = 1;   // less than one row: only the baseline pixel
  bins_[255] = 34;  // the last bin shown at 512 KB
  bins_[256] = 300; // beyond the range: not shown
  ExpectPicture();
  for (int y = 184; y <= 344; ++y) {
    EXPECT_EQ(actual_.At(62, y), kRed) << y;
    EXPECT_EQ(actual_.At(63, y), kRed) << y;
  }
  EXPECT_NE(actual_.At(62, 183), kRed);
  // An empty bin: one red pixel on the baseline, the black axis below it.
  EXPECT_EQ(actual_.At(62 + 2 * 50, 344), kRed);
  EXPECT_NE(actual_.At(62 + 2 * 50, 343), kRed);
  EXPECT_EQ(actual_.At(62 + 2 * 50, 345), kBlack);
}

TEST_F(HistogramChartTest, CountAboveTheTopRisesOverTheGridToRowOne) {
  ShowScan(640);      // two counts a row
  bins_[40] = 639;    // just under the top
  bins_[41] = 1280;   // twice the top: 640 rows, above the window, so from row 1
  bins_[42] = 2'000'000'000;  // far beyond: still row 1, no overflow
  bins_[43] = 689;    // 344.5 rows: 344 whole rows, so from row 0
  bins_[44] = 690;    // 345 rows: above the window, so from row 1
  bins_[45] = 688;    // 344 rows: from row 0
  ExpectPicture();
  EXPECT_EQ(actual_.At(62 + 82, 1), kRed);
  EXPECT_NE(actual_.At(62 + 82, 0), kRed);
  EXPECT_EQ(actual_.At(62 + 84, 1), kRed);
  EXPECT_EQ(actual_.At(62 + 86, 0), kRed);
  EXPECT_EQ(actual_.At(62 + 88, 1), kRed);
  EXPECT_NE(actual_.At(62 + 88, 0), kRed);
  EXPECT_EQ(actual_.At(62 + 90, 0), kRed);
}

TEST_F(HistogramChartTest, EmptySurveyDrawsTitleButNoBarsOrCountLabels) {
  ShowScan(0);
  ExpectPicture();
  for (int x = 62; x < 574; ++x) {
    EXPECT_NE(actual_.At(x, 344), kRed) << x;
  }
}

struct AxisLabelCase {
  int32_t axisTop;
  std::vector<std::string> labels;  // from the baseline up
};

void PrintTo(const AxisLabelCase& c, std::ostream* out) { *out << "axis top " << c.axisTop; }

class HistogramChartAxisLabelTest : public HistogramChartTest,
                                    public ::testing::WithParamInterface<AxisLabelCase> {};

// Labels that would reach into the "Number of Files" column are written short; the caption
// stays whole, and labels that fit keep their digits.
TEST_P(HistogramChartAxisLabelTest, LabelsLeaveTheCaptionWhole) {
  ShowScan(GetParam().axisTop);
  bins_[0] = GetParam().axisTop / 2;
  ExpectPicture(GetParam().labels);
  // The caption's column holds exactly what a chart without count labels shows there.
  TestPicture captionOnly{kWorkspaceWidth, kWorkspaceHeight};
  views::HistogramChart bare = chart_;
  bare.hasData = 0;
  views::PaintChart(bare, captionOnly.dc());
  for (int y = 0; y < kWorkspaceHeight; ++y) {
    for (int x = chart_.yCaptionX; x < chart_.yCaptionX + chart_.charWidth; ++x) {
      ASSERT_EQ(actual_.At(x, y), captionOnly.At(x, y)) << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    CountAxisTops, HistogramChartAxisLabelTest,
    ::testing::Values(
        AxisLabelCase{99'990, {"0", "9999", "19998", "29997", "39996", "49995", "59994", "69993",
                               "79992", "89991", "99990"}},
        AxisLabelCase{200'000, {"0", "20000", "40000", "60000", "80000", "100k", "120k", "140k",
                                "160k", "180k", "200k"}},
        AxisLabelCase{1'300'000, {"0", "130k", "260k", "390k", "520k", "650k", "780k", "910k",
                                  "1.0M", "1.2M", "1.3M"}},
        AxisLabelCase{73'000'000, {"0", "7.3M", "15M", "22M", "29M", "37M", "44M", "51M", "58M",
                                   "66M", "73M"}},
        AxisLabelCase{2'147'483'640, {"0", "215M", "429M", "644M", "859M", "1.1G", "1.3G", "1.5G",
                                      "1.7G", "1.9G", "2.1G"}}),
    [](const auto& test) { return "Top" + std::to_string(test.param.axisTop); });

struct RangeCase {
  int32_t binsShown;
  const char* lastLabel;  // checked by the expected picture; here for the test's name
};

class HistogramChartRangeTest : public HistogramChartTest,
                                public ::testing::WithParamInterface<RangeCase> {};

TEST_P(HistogramChartRangeTest, BinsSpanTheirColumnsAndTicksAreRelabelled) {
  chart_.binsShown = GetParam().binsShown;
  ShowScan(100);
  for (int j = 0; j < 512; ++j) {
    bins_[j] = (j * 7) % 101;  // every column a different height, some empty
  }
  ExpectPicture();
}

INSTANTIATE_TEST_SUITE_P(EachGraphRange, HistogramChartRangeTest,
                         ::testing::Values(RangeCase{512, "1024k"}, RangeCase{256, "512k"},
                                           RangeCase{128, "256k"}),
                         [](const auto& test) { return std::string("Shows") + test.param.lastLabel; });

TEST_F(HistogramChartTest, RangeAlsoRelabelsBeforeAnyScan) {
  chart_.binsShown = 128;
  ExpectPicture();
}

}  // namespace
}  // namespace chart_test
