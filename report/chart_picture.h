// The histogram chart as a PNG picture: drawn by the window's own chart code into a window of the
// headless display (no X server needed), then read back pixel by pixel.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/win32.h"
#include "survey/survey_statistics.h"

namespace report {

struct ChartPictureContent {
  std::span<const std::int32_t, survey::kBinCount> bins;
  std::int32_t axisTop = 0;
  int rangeKb = 512;  // the graph range: 1024, 512 or 256
  std::string title;  // drawn as the chart's title
};

// The chart's title for a target: as the window titles a drive ("... - Drive D:"), or with the
// folder's path in place of the drive; control characters become '?'.
std::string ChartPictureTitle(const std::string& target, char driveLetter, bool targetIsDrive);

// Writes the client area of `window`, as painted now, to the PNG file `path` (whole or not at
// all): how the chart picture is saved, here and from the desktop program's window. False, with
// `error` saying why, when the window has no client area or the file failed.
bool WriteWindowPicture(HWND window, const std::string& path, std::string& error);

// Writes the picture to `path` (whole or not at all). False, with `error` saying why, when the
// drawing or the file failed. Makes the headless display this process's display: for programs
// without windows of their own (the report tool); a program with windows paints the chart into
// its own context with PaintChart.
bool WriteChartPicture(const std::string& path, const ChartPictureContent& content, std::string& error);

}  // namespace report
