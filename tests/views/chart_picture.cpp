#include "tests/views/chart_picture.h"

#include <cstdio>
#include <cstring>
#include <sstream>


namespace chart_test {

namespace {

constexpr int kMaxReportedDifferences = 8;

void Text(const Expected& expected, const views::HistogramChart& chart, int x, int y,
          const char* text) {
  SelectObject(expected.picture.dc(), chart.font);
  TextOutA(expected.picture.dc(), x, y, text, static_cast<int>(std::strlen(text)));
}

}  // namespace

views::HistogramChart StartupChart(HDC dc, int32_t* bins) {
  views::HistogramChart chart;
  chart.bins = bins;
  chart.binCount = 512;
  chart.font = static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
  SelectObject(dc, chart.font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  chart.charWidth = metrics.tmAveCharWidth;
  chart.lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  chart.binsShown = 256;
  chart.xCaptionX = 250;
  chart.xCaptionY = 368;
  chart.xCaption = "File Sizes";
  chart.yCaptionX = 8;
  chart.yCaptionY = 82;
  chart.yCaption = "Number of Files";
  return chart;
}

void DrawExpected(const views::HistogramChart& chart, Expected& expected) {
  TestPicture& picture = expected.picture;
  expected.kinds.assign(static_cast<size_t>(picture.width()) * picture.height(), Kind::Exact);
  const int left = chart.plotLeft;
  const int right = chart.plotLeft + chart.plotWidth;  // one past the last plot column
  const int base = chart.baseline;

  // Texts, each placed by its top-left corner; a fixed-pitch font makes every text exactly
  // as wide as its characters times charWidth.
  if (chart.title != nullptr) {
    Text(expected, chart, chart.titleX, chart.titleY, chart.title);
  }
  if (chart.xCaption != nullptr) {
    Text(expected, chart, chart.xCaptionX, chart.xCaptionY, chart.xCaption);
  }
  if (chart.yCaption != nullptr) {
    for (size_t k = 0; chart.yCaption[k] != '\0'; ++k) {
      const char letter[2] = {chart.yCaption[k], '\0'};
      Text(expected, chart, chart.yCaptionX,
           chart.yCaptionY + static_cast<int>(k) * chart.lineHeight, letter);
    }
  }
  const int kilobytesPerTick = 128 * chart.binsShown / chart.plotWidth;
  const int tickSpacing = chart.plotWidth / 8;
  for (int k = 0; k <= 8; ++k) {
    char label[16];
    const int length = std::snprintf(label, sizeof label, "%dk", k * kilobytesPerTick);
    Text(expected, chart, left + k * tickSpacing - length * chart.charWidth / 2,
         base + chart.lineHeight / 2 + 1, label);
  }
  const bool hasBars = chart.hasData != 0 && chart.axisTop != chart.axisBottom;
  if (chart.hasData != 0 && chart.axisTop > chart.axisBottom) {
    for (int k = 0; k <= 10; ++k) {
      char label[16];
      int length =
          std::snprintf(label, sizeof label, "%d", k * ((chart.axisTop - chart.axisBottom) / 10));
      if (!expected.countLabels.empty()) {
        length = std::snprintf(label, sizeof label, "%s", expected.countLabels.at(k).c_str());
      }
      Text(expected, chart, left - 3 - length * chart.charWidth,
           base - chart.lineHeight / 2 - k * (chart.plotHeight / 10) + 1, label);
    }
  }

  // Axes: the column left of the plot from its top row to the baseline, and the row below the
  // baseline out to the last tick.
  for (int y = base - chart.plotHeight; y <= base; ++y) {
    picture.Set(left - 1, y, kBlack);
  }
  for (int x = left - 1; x <= right; ++x) {
    picture.Set(x, base + 1, kBlack);
  }
  // Dotted grid lines, and dotted ticks from four rows below the baseline to three above it.
  for (int i = 1; i <= 10; ++i) {
    const int y = base - i * chart.plotHeight / 10;
    for (int x = left; x < right; ++x) {
      expected.SetKind(x, y, Kind::Dotted);
    }
  }
  for (int k = 0; k <= 8; ++k) {
    const int x = left + k * tickSpacing;
    for (int y = base - 3; y <= base + 4; ++y) {
      expected.SetKind(x, y, y == base + 1 ? Kind::Either : Kind::Dotted);
    }
  }
  if (!hasBars) {
    return;
  }
  // Bars: rows from the bar's top down to the baseline; an empty bin keeps its baseline pixel.
  const int columnsPerBin = chart.plotWidth / chart.binsShown;
  for (int i = 0; i < chart.plotWidth; ++i) {
    const int64_t count = chart.bins[i / columnsPerBin];
    int64_t top = base - count * chart.plotHeight / chart.axisTop;
    if (top < 0) {
      top = 1;
    }
    for (int y = static_cast<int>(top); y <= base; ++y) {
      picture.Set(left + i, y, kRed);
      expected.SetKind(left + i, y, Kind::Exact);
    }
  }
}

std::string Compare(const TestPicture& actual, const Expected& expected) {
  std::ostringstream differences;
  int reported = 0;
  auto report = [&](int x, int y, const char* what) {
    if (reported++ < kMaxReportedDifferences) {
      differences << "(" << x << ", " << y << "): " << what << ", got 0x" << std::hex
                  << actual.At(x, y) << std::dec << "\n";
    }
  };
  const TestPicture& picture = expected.picture;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const COLORREF pixel = actual.At(x, y);
      switch (expected.KindAt(x, y)) {
        case Kind::Exact:
          if (pixel != picture.At(x, y)) {
            report(x, y, picture.At(x, y) == kWhite ? "expected white" : "expected ink");
          }
          break;
        case Kind::Dotted:
        case Kind::Either:
          if (pixel != kBlack && pixel != kWhite) {
            report(x, y, "expected black or white on a dotted line");
          }
          break;
      }
      // Neighbours on one dotted line: one on, one off.
      if (expected.KindAt(x, y) == Kind::Dotted) {
        if (x + 1 < picture.width() && expected.KindAt(x + 1, y) == Kind::Dotted &&
            (pixel == kBlack) == (actual.At(x + 1, y) == kBlack)) {
          report(x, y, "dots along the row do not alternate");
        }
        if (y + 1 < picture.height() && expected.KindAt(x, y + 1) == Kind::Dotted &&
            (x + 1 >= picture.width() || expected.KindAt(x + 1, y) != Kind::Dotted) &&
            (pixel == kBlack) == (actual.At(x, y + 1) == kBlack)) {
          report(x, y, "dots along the column do not alternate");
        }
      }
    }
  }
  if (reported > kMaxReportedDifferences) {
    differences << (reported - kMaxReportedDifferences) << " more differences\n";
  }
  return differences.str();
}

}  // namespace chart_test
