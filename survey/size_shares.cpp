/*
 * Counts files and bytes per size range and turns them into shares. ComputeSizeShares fills two
 * views in one pass, the fixed-width bins and the power-of-two classes, and then derives the
 * cumulative arrays from the bins. The share methods only read these results, so the cumulative
 * arrays must be rebuilt whenever the bins change, as MergeSizeShares does.
 */
#include "survey/size_shares.h"

#include <bit>

namespace survey {

namespace {

// The files and bytes below the end of each range, from the ranges' own.
void FillCumulative(SizeShares& shares) {
  std::uint64_t files = 0;
  ByteCount bytes = 0;
  for (int j = 0; j < kBinCount; ++j) {
    files += shares.binFiles[j];
    bytes += shares.binBytes[j];
    shares.filesBelow[j] = files;
    shares.bytesBelow[j] = bytes;
  }
}

}  // namespace

int PowerOfTwoClassOf(std::uint64_t size) { return std::bit_width(size); }

double SizeShares::FileShareBelow(int j) const {
  return fileCount == 0 ? 0.0 : static_cast<double>(filesBelow[j]) / static_cast<double>(fileCount);
}

double SizeShares::FileShareUnderPowerOfTwo(int shift) const {
  std::uint64_t files = 0;
  // Class k ends at 2^k - 1, so the classes up to and including `shift` are just the sizes under
  // 2^shift: shift 11 adds classes 0 to 11, sizes 0 to 2047.
  for (int k = 0; k <= shift && k < kPowerOfTwoClassCount; ++k) files += powerOfTwo[k].files;
  return fileCount == 0 ? 0.0 : static_cast<double>(files) / static_cast<double>(fileCount);
}

double SizeShares::ByteShareUnderPowerOfTwo(int shift) const {
  ByteCount bytes = 0;
  for (int k = 0; k <= shift && k < kPowerOfTwoClassCount; ++k) bytes += powerOfTwo[k].bytes;
  return totalBytes == 0 ? 0.0
                         : static_cast<double>(static_cast<long double>(bytes) / static_cast<long double>(totalBytes));
}

double SizeShares::ByteShareBelow(int j) const {
  return totalBytes == 0 ? 0.0
                         : static_cast<double>(static_cast<long double>(bytesBelow[j]) /
                                               static_cast<long double>(totalBytes));
}

SizeShares ComputeSizeShares(const SizeList& list) {
  SizeShares shares;
  for (std::int32_t i = 0; i < list.sizeCount; ++i) {
    const std::uint64_t size = list.sizes[i];
    shares.totalBytes += size;
    PowerOfTwoClass& sizeClass = shares.powerOfTwo[PowerOfTwoClassOf(size)];
    ++sizeClass.files;
    sizeClass.bytes += size;
    const std::uint64_t bin = size >> kBinShift;
    // Sizes past the last bin count only in the totals and the classes, so the last cumulative
    // entry can lie below fileCount.
    if (bin < kBinCount) {
      ++shares.binFiles[bin];
      shares.binBytes[bin] += size;
    }
  }
  shares.fileCount = list.sizeCount > 0 ? static_cast<std::uint64_t>(list.sizeCount) : 0;
  FillCumulative(shares);
  for (int k = 0; k < kPowerOfTwoClassCount; ++k) {
    PowerOfTwoClass& sizeClass = shares.powerOfTwo[k];
    sizeClass.from = k == 0 ? 0 : std::uint64_t{1} << (k - 1);
    // Class 64 is set apart because shifting a 64-bit value by 64 is undefined. Class 12, for
    // instance, runs from 2048 to 4095.
    sizeClass.to = k == 0 ? 0 : (k == 64 ? UINT64_MAX : (std::uint64_t{1} << k) - 1);
  }
  return shares;
}

// The class limits from and to are not merged, so `into` should already come from
// ComputeSizeShares.
void MergeSizeShares(SizeShares& into, const SizeShares& part) {
  into.fileCount += part.fileCount;
  into.totalBytes += part.totalBytes;
  for (int j = 0; j < kBinCount; ++j) {
    into.binFiles[j] += part.binFiles[j];
    into.binBytes[j] += part.binBytes[j];
  }
  for (int k = 0; k < kPowerOfTwoClassCount; ++k) {
    into.powerOfTwo[k].files += part.powerOfTwo[k].files;
    into.powerOfTwo[k].bytes += part.powerOfTwo[k].bytes;
  }
  FillCumulative(into);
}

}  // namespace survey
