// The picture the chart should produce, built from the chart's fields with plain pixel writes
// and with text placed by its top-left corner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "tests/support/test_picture.h"
#include "views/histogram_chart.h"

namespace chart_test {

using test_support::kBlack;
using test_support::kRed;
using test_support::kWhite;
using test_support::TestPicture;

// The workspace's client area at start-up.
constexpr int kWorkspaceWidth = 598;
constexpr int kWorkspaceHeight = 382;


// The chart as the workspace sets it up at start-up, measured with `dc`'s fixed-pitch font.
// `bins` is the caller's storage of 512 counts.
views::HistogramChart StartupChart(HDC dc, int32_t* bins);

// What a pixel of the expected picture stands for.
enum class Kind : uint8_t {
  Exact,   // must have the expected colour
  Dotted,  // on a dotted line: black or white, and neighbours on the same line alternate
  Either,  // a dotted tick crossing the solid x axis: black or white
};

struct Expected {
  TestPicture picture{kWorkspaceWidth, kWorkspaceHeight};
  std::vector<Kind> kinds;  // width * height, row-major
  // The count labels' texts from the baseline up; when empty, the counts in decimal.
  std::vector<std::string> countLabels;
  Kind KindAt(int x, int y) const { return kinds[static_cast<size_t>(y) * picture.width() + x]; }
  void SetKind(int x, int y, Kind kind) { kinds[static_cast<size_t>(y) * picture.width() + x] = kind; }
};

// Draws what `chart` should show into `expected`.
void DrawExpected(const views::HistogramChart& chart, Expected& expected);

// Compares `actual` with `expected`; answers a description of the first few differences, or
// an empty text when they agree.
std::string Compare(const TestPicture& actual, const Expected& expected);

}  // namespace chart_test
