/*
 * Turns a file system's block size and block counts into cluster and sector figures, computing in
 * wide integers and clamping each figure as it becomes a DWORD.
 */
#include "platform/kernel/disk_geometry.h"

#include <algorithm>

namespace platform {
namespace {

constexpr unsigned long long kMaxDword = 0xFFFFFFFFull;

DWORD ClampToDword(unsigned long long value) { return static_cast<DWORD>(std::min(value, kMaxDword)); }

}  // namespace

std::optional<DiskGeometry> GeometryOf(const FileSystemSpace& space, unsigned deviceSectorBytes) {
  unsigned long long clusterBytes = space.fragmentBytes ? space.fragmentBytes : space.blockBytes;
  if (clusterBytes == 0) return std::nullopt;
  unsigned long long sectorBytes = deviceSectorBytes;
  // The zero test must come first, since it guards the remainder. 4096-byte clusters on 512-byte
  // sectors give 8 sectors each.
  if (sectorBytes == 0 || clusterBytes % sectorBytes != 0) sectorBytes = clusterBytes;
  return DiskGeometry{ClampToDword(clusterBytes / sectorBytes), ClampToDword(sectorBytes),
                      ClampToDword(space.availableBlocks), ClampToDword(space.totalBlocks)};
}

}  // namespace platform
