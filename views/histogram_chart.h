// The histogram of file sizes painted in the main window's workspace: one red bar per pixel
// column over a 512 x 320 plot, a dotted grid, count labels on the left, size labels in
// kilobytes under the x axis, a title naming the drive and two axis captions.
#pragma once

#include <cstdint>

#include "platform/win32.h"

namespace views {

// The one chart of the program. A plain record: other pieces set its fields, the functions
// below own their meaning and do all the drawing. Positions are workspace client pixels.
struct HistogramChart {
  int32_t hasData = 0;       // nonzero once a scan has filled `bins`
  int32_t* bins = nullptr;   // `binCount` counts; bin j holds files of size / 2048 == j
  int32_t binCount = 0;
  int32_t plotLeft = 62;     // x of the first plot column
  int32_t baseline = 344;    // y of the zero line; bars end on this row
  int32_t plotWidth = 512;   // number of plot columns
  int32_t plotHeight = 320;  // height of the plot above the baseline
  int32_t binsShown = 512;   // bins spanned by the plot width, from bin 0; divides plotWidth
  int32_t axisBottom = 0;    // count at the baseline
  int32_t axisTop = 0;       // count at the top of the plot
  int32_t xCaptionX = 0, xCaptionY = 0;
  int32_t yCaptionX = 0, yCaptionY = 0;
  int32_t titleX = 0, titleY = 0;
  const char* title = nullptr;     // none draws nothing
  const char* xCaption = nullptr;
  const char* yCaption = nullptr;  // drawn one character per line
  int32_t charWidth = 0;           // average character width of `font`
  int32_t lineHeight = 0;          // character height plus external leading of `font`
  HFONT font = nullptr;            // not owned
};

// The chart's title; a scan writes its drive letter over the character at kChartTitleLetter.
extern char ChartTitle[];
constexpr int kChartTitleLetter = 32;

// Allocates `binCount` zero counts and measures `font` in a context of `window`. False, with
// `bins` none and every other field untouched, when the counts cannot be allocated.
bool InitChart(HistogramChart& chart, int binCount, HWND window, HFONT font);
// Draws the whole chart into `dc`. Allocates nothing; the two pens are created for this paint.
void PaintChart(const HistogramChart& chart, HDC dc);
// Draws the x axis' ticks and their kilobyte labels with the pen selected in `dc`.
void DrawXAxis(const HistogramChart& chart, HDC dc);
// Releases the counts; afterwards `bins` is none.
void FreeChart(HistogramChart& chart);

}  // namespace views
