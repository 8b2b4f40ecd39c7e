// The numbers the views show, drawn from the size list after a scan: empty files, files of 1 MB
// and more, files per 2 KB range, and the top of the chart's count axis.
#pragma once

#include <cstdint>
#include <span>

#include "survey/drive_survey.h"

namespace survey {

constexpr int kBinCount = 512;     // 2 KB ranges from 0 up to 1 MB
constexpr int kBinShift = 11;      // 2048 bytes a range
constexpr int kAxisBinCount = 500; // only these ranges raise the count axis
constexpr std::uint64_t kOneMeg = 1048576;

// Counter i holds the files of 2048*i to 2048*i + 2047 bytes. The storage is the caller's
// (the chart's bins in the desktop program).
using SizeBins = std::span<std::int32_t, kBinCount>;

// Rounds the largest counter up to the count axis' top: to tens below 500, to hundreds up to
// 9999, to thousands from 10000.
std::int32_t RoundAxisTop(std::int32_t largest);

// Fills zeroByteFiles, filesOver1Meg and the bins from the size list, and answers the axis top.
std::int32_t ComputeStatistics(DriveSurvey& survey, SizeBins bins);

}  // namespace survey
