// What the file system has really allocated to the recorded files, summed during the walk from
// the allocated blocks that the walk's one stat of each file gives: the size list keeps sizes
// only, so these figures are gathered file by file and cost no memory per file.
#pragma once

#include <cstdint>

#include "survey/byte_count.h"

namespace survey {

// Allocated blocks are counted in units of 512 bytes, whatever the file system's block size.
constexpr std::uint64_t kAllocationBlockBytes = 512;

struct AllocationTally {
  // The drive's cluster size: a file is sparse when its allocation falls short of its size by
  // more than one cluster. When the geometry is unknown one block stands in for it.
  std::uint64_t clusterSize = kAllocationBlockBytes;
  std::uint64_t files = 0;
  ByteCount allocatedBytes = 0;  // every tallied file
  std::uint64_t sparseFiles = 0;
  ByteCount sparseApparentBytes = 0;
  ByteCount sparseAllocatedBytes = 0;
  // The files that are not sparse: their sizes, their allocation, and the allocation that
  // whole clusters of clusterSize would give them.
  std::uint64_t denseFiles = 0;
  ByteCount denseApparentBytes = 0;
  ByteCount denseAllocatedBytes = 0;
  ByteCount denseEstimatedBytes = 0;
};

AllocationTally StartAllocationTally(std::uint32_t driveClusterSize);
// Adds one recorded file of `size` bytes and `allocatedBlocks` blocks of 512 bytes.
void TallyFile(AllocationTally& tally, std::uint64_t size, std::uint64_t allocatedBlocks);
// Adds the tally of another part of the same drive (same cluster size).
void MergeTallies(AllocationTally& into, const AllocationTally& part);

// The slack of the non-sparse files as allocated (negative where inline data, compression or
// tail packing hold more than their blocks), and as whole clusters would give it.
SignedByteCount MeasuredSlack(const AllocationTally& tally);
SignedByteCount EstimatedSlack(const AllocationTally& tally);

}  // namespace survey
