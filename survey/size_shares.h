// Bytes as well as files: for each 2 KB range of the bins the bytes its files hold, the
// cumulative shares of files and bytes below each range's end, and a power-of-two histogram over
// the whole range of sizes (0, 1, 2-3, 4-7, ... up to 2^64 - 1) with files and bytes per class.
#pragma once

#include <array>
#include <cstdint>

#include "survey/byte_count.h"
#include "survey/size_list.h"
#include "survey/survey_statistics.h"

namespace survey {

// Class 0 holds empty files; class k from 1 to 64 the sizes of 2^(k-1) to 2^k - 1 bytes.
constexpr int kPowerOfTwoClassCount = 65;

struct PowerOfTwoClass {
  std::uint64_t from = 0;  // smallest size of the class
  std::uint64_t to = 0;    // largest size of the class
  std::uint64_t files = 0;
  ByteCount bytes = 0;
};

struct SizeShares {
  std::uint64_t fileCount = 0;
  ByteCount totalBytes = 0;  // exact, whatever the running total's digits managed
  // Range j covers sizes 2048*j to 2048*j + 2047, as the bins do.
  std::array<std::uint64_t, kBinCount> binFiles{};
  std::array<std::uint64_t, kBinCount> binBytes{};
  // Files and bytes of sizes below the end of range j (ranges 0 to j together).
  std::array<std::uint64_t, kBinCount> filesBelow{};
  std::array<ByteCount, kBinCount> bytesBelow{};
  std::array<PowerOfTwoClass, kPowerOfTwoClassCount> powerOfTwo{};

  // Shares of all recorded files and bytes below the end of range j, from 0 to 1; 0 when there
  // are no files or no bytes.
  double FileShareBelow(int j) const;
  double ByteShareBelow(int j) const;
  // Shares of all recorded files and bytes in files under 2^shift bytes (shift 0 to 64), from
  // the power-of-two classes; 0 when there are none.
  double FileShareUnderPowerOfTwo(int shift) const;
  double ByteShareUnderPowerOfTwo(int shift) const;
};

// The class of a size: 0 for 0, else its bit width.
int PowerOfTwoClassOf(std::uint64_t size);

// One pass over the list.
SizeShares ComputeSizeShares(const SizeList& list);

// Adds the shares of another part of a survey (another rank's list, another survey merged):
// counts and bytes add up, and the cumulative figures are made anew from the sums.
void MergeSizeShares(SizeShares& into, const SizeShares& part);

}  // namespace survey
