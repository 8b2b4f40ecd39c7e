// The results of one survey of one drive: what is known of the drive and the totals of the last
// scan. One of them lives in the desktop program's workspace; the report tool keeps its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace survey {

constexpr std::size_t kRootPathSize = 4;     // "X:\" and its terminator
constexpr std::size_t kTotalBytesSize = 32;  // any DigitString's digits and the terminator

struct DriveSurvey {
  char rootPath[kRootPathSize] = {};  // drive letter, colon, backslash
  std::uint32_t driveType = 0;        // GetDriveTypeA's answer for rootPath
  std::int32_t zeroByteFiles = 0;
  std::int32_t filesOver1Meg = 0;
  std::int32_t fileCount = 0;         // files recorded by the last scan
  std::uint32_t sectorsPerCluster = 0;
  std::uint32_t bytesPerSector = 0;
  std::uint32_t freeClusters = 0;
  std::uint32_t totalClusters = 0;
  char totalBytes[kTotalBytesSize] = {};  // decimal, most significant digit first
};

// Points `survey` at drive `letter`: its rootPath becomes "X:\".
void SetDriveLetter(DriveSurvey& survey, char letter);

// The name the Misc info page shows for a GetDriveTypeA code ("Fixed", ..., "Unknown").
std::string_view DriveTypeName(std::uint32_t driveType);

}  // namespace survey
