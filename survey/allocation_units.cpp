#include "survey/allocation_units.h"

#include <cassert>

namespace survey {

std::vector<UnitRow> EstimateUnits(const SizeList& list, std::span<const unsigned> shifts,
                                   std::uint32_t driveClusterSize) {
  std::vector<UnitRow> rows(shifts.size());
  for (std::size_t k = 0; k < shifts.size(); ++k) {
    assert(shifts[k] >= kSmallestUnitShift && shifts[k] <= kLargestUnitShift);
    rows[k].shift = shifts[k];
    rows[k].unitSize = std::uint64_t{1} << shifts[k];
    rows[k].isDriveSize = rows[k].unitSize == driveClusterSize;
  }
  ByteCount bytesInUse = 0;
  for (std::int32_t i = 0; i < list.sizeCount; ++i) {
    const std::uint64_t size = list.sizes[i];
    if (size == 0) continue;
    bytesInUse += size;
    for (UnitRow& row : rows) row.clusters += UnitsFor(size, row.shift);
  }
  for (UnitRow& row : rows) {
    row.allocated = row.clusters << row.shift;
    row.slack = row.allocated - bytesInUse;  // each file's units hold at least its bytes
  }
  return rows;
}

void MergeUnitRows(std::vector<UnitRow>& into, const std::vector<UnitRow>& part) {
  assert(into.size() == part.size());
  for (std::size_t k = 0; k < into.size(); ++k) {
    assert(into[k].shift == part[k].shift);
    into[k].clusters += part[k].clusters;
    into[k].allocated += part[k].allocated;
    into[k].slack += part[k].slack;
  }
}

}  // namespace survey
