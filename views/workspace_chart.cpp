#include "views/workspace_chart.h"

namespace views {

namespace {

constexpr int kTitleX = 180;
constexpr int kTitleY = 2;

}  // namespace

void SetWorkspaceCaptions(HistogramChart& chart) {
  chart.xCaptionX = 250;
  chart.xCaptionY = 368;
  chart.xCaption = "File Sizes";
  chart.yCaptionX = 8;
  chart.yCaptionY = 82;
  chart.yCaption = "Number of Files";
}

void ShowSurveyOnChart(HistogramChart& chart, int32_t axisTop, const char* title) {
  chart.hasData = 1;
  chart.axisBottom = 0;
  chart.axisTop = axisTop;
  chart.titleX = kTitleX;
  chart.titleY = kTitleY;
  chart.title = title;
}

}  // namespace views
