// A drive's geometry in the terms of GetDiskFreeSpaceA, from what statvfs and sysfs report.
#pragma once

#include <optional>

#include "platform/win32_kernel.h"

namespace platform {

struct DiskGeometry {
  DWORD sectorsPerCluster;
  DWORD bytesPerSector;
  DWORD freeClusters;
  DWORD totalClusters;
};

struct FileSystemSpace {
  unsigned long long fragmentBytes;    // f_frsize, the unit of the block counts (0 when unknown)
  unsigned long long blockBytes;       // f_bsize, used when the fragment size is unknown
  unsigned long long availableBlocks;  // f_bavail, free to ordinary users
  unsigned long long totalBlocks;      // f_blocks
};

// The file system's block is the cluster and the device's logical block the sector; where the
// sector does not divide the block, the block counts as one sector. Counts above 32 bits are
// clamped to 0xFFFFFFFF. Nothing when the file system reports no block size.
std::optional<DiskGeometry> GeometryOf(const FileSystemSpace& space, unsigned deviceSectorBytes);

}  // namespace platform
