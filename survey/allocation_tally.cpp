#include "survey/allocation_tally.h"

#include <cassert>

namespace survey {

AllocationTally StartAllocationTally(std::uint32_t driveClusterSize) {
  AllocationTally tally;
  if (driveClusterSize != 0) tally.clusterSize = driveClusterSize;
  return tally;
}

void TallyFile(AllocationTally& tally, std::uint64_t size, std::uint64_t allocatedBlocks) {
  const ByteCount allocated = ByteCount{allocatedBlocks} * kAllocationBlockBytes;
  ++tally.files;
  tally.allocatedBytes += allocated;
  if (allocated + tally.clusterSize < size) {
    ++tally.sparseFiles;
    tally.sparseApparentBytes += size;
    tally.sparseAllocatedBytes += allocated;
    return;
  }
  ++tally.denseFiles;
  tally.denseApparentBytes += size;
  tally.denseAllocatedBytes += allocated;
  // Whole clusters: a 64-bit division, since a 128-bit one would cost as much as the rest.
  const std::uint64_t clusters = size == 0 ? 0 : (size - 1) / tally.clusterSize + 1;
  tally.denseEstimatedBytes += ByteCount{clusters} * tally.clusterSize;
}

void MergeTallies(AllocationTally& into, const AllocationTally& part) {
  assert(into.clusterSize == part.clusterSize);
  into.files += part.files;
  into.allocatedBytes += part.allocatedBytes;
  into.sparseFiles += part.sparseFiles;
  into.sparseApparentBytes += part.sparseApparentBytes;
  into.sparseAllocatedBytes += part.sparseAllocatedBytes;
  into.denseFiles += part.denseFiles;
  into.denseApparentBytes += part.denseApparentBytes;
  into.denseAllocatedBytes += part.denseAllocatedBytes;
  into.denseEstimatedBytes += part.denseEstimatedBytes;
}

SignedByteCount MeasuredSlack(const AllocationTally& tally) {
  return static_cast<SignedByteCount>(tally.denseAllocatedBytes) -
         static_cast<SignedByteCount>(tally.denseApparentBytes);
}

SignedByteCount EstimatedSlack(const AllocationTally& tally) {
  return static_cast<SignedByteCount>(tally.denseEstimatedBytes) -
         static_cast<SignedByteCount>(tally.denseApparentBytes);
}

}  // namespace survey
