// The slack estimate for any allocation unit, not only the five cluster sizes of the Slack Space
// page: clusters, allocated bytes and slack of the recorded files for each unit given, in one
// pass over the size list, exact in 128 bits.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "survey/byte_count.h"
#include "survey/size_list.h"

namespace survey {

// Units are powers of two from 512 bytes to 64 MiB.
constexpr unsigned kSmallestUnitShift = 9;
constexpr unsigned kLargestUnitShift = 26;
// The Slack Space page's five, 2 KB to 32 KB.
inline constexpr unsigned kDefaultUnitShifts[] = {11, 12, 13, 14, 15};

struct UnitRow {
  std::uint64_t unitSize = 0;
  unsigned shift = 0;      // log2 of unitSize
  ByteCount clusters = 0;  // units the recorded files occupy; an empty file takes none
  ByteCount allocated = 0; // clusters times unitSize
  ByteCount slack = 0;     // allocated minus the bytes the files hold
  bool isDriveSize = false;
};

// The units an occupied size takes: its size divided by 2^shift, rounded up; none for 0.
constexpr std::uint64_t UnitsFor(std::uint64_t size, unsigned shift) {
  return size == 0 ? 0 : ((size - 1) >> shift) + 1;
}

// One row per shift, in the order given; each shift within the limits above.
std::vector<UnitRow> EstimateUnits(const SizeList& list, std::span<const unsigned> shifts,
                                   std::uint32_t driveClusterSize);

// Adds the rows of another part of a survey, made for the same units in the same order: the
// clusters, their bytes and the slack of each part add up.
void MergeUnitRows(std::vector<UnitRow>& into, const std::vector<UnitRow>& part);

}  // namespace survey
