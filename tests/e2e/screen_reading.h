// Finding the program's pieces in a screenshot: the chart by its axes, controls by their
// colours, and the bars' rows in each plot column.
#pragma once

#include <optional>
#include <string>

#include "tests/e2e/x_session.h"

namespace e2e {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

// The chart's client origin on the screen, found by its x axis: the row below the baseline,
// black from the y axis' column out to one pixel past the last plot column.
std::optional<Box> FindChart(const Image& screen, const WindowGeometry& window);

// The bounding box of the pixels of `colour` inside `area`; empty when there are none.
Box FindColour(const Image& screen, const Box& area, Rgb colour);

// The number of pixels of `colour` inside `area`.
int CountColour(const Image& screen, const Box& area, Rgb colour);

Box BoxOf(const WindowGeometry& window);

// Crops `area` out of `screen` and writes it as a PNG; false when it cannot.
bool WritePng(const Image& screen, const Box& area, const std::string& path);

}  // namespace e2e
