/*
 * Checks how GeometryOf turns a file system's block figures and a device's sector size into the
 * cluster and sector numbers of a Win32 disk query. It is a plain calculation, so a table of
 * inputs and expected results covers it. Sectors per cluster times bytes per sector must give the
 * cluster size in each row.
 */
#include "platform/kernel/disk_geometry.h"

#include <gtest/gtest.h>

namespace {

using platform::FileSystemSpace;
using platform::GeometryOf;

TEST(DiskGeometryTest, ClustersAreBlocksAndSectorsTheDevicesLogicalBlocks) {
  struct Case {
    // The space is given as fragment bytes, block bytes, free and total blocks. With 4096 and a
    // sector of 512, a cluster has 8 sectors; where the sector does not fit, the whole block
    // becomes one sector. Counts beyond 32 bits stop at 0xFFFFFFFF instead of wrapping.
    FileSystemSpace space;
    unsigned deviceSector;
    DWORD sectorsPerCluster, bytesPerSector, freeClusters, totalClusters;
  } cases[] = {
      {{4096, 4096, 100, 250}, 512, 8, 512, 100, 250},
      {{4096, 4096, 1, 2}, 4096, 1, 4096, 1, 2},
      {{65536, 65536, 0, 9}, 4096, 16, 4096, 0, 9},
      {{0, 2048, 3, 4}, 512, 4, 512, 3, 4},       // no fragment size: the block size serves
      {{1024, 1024, 5, 6}, 4096, 1, 1024, 5, 6},  // a block smaller than the sector
      {{6000, 6000, 7, 8}, 512, 1, 6000, 7, 8},   // a sector that does not divide the block
      {{4096, 4096, 7, 8}, 0, 1, 4096, 7, 8},     // no sector size known
      {{4096, 4096, 1ull << 33, (1ull << 32) + 5}, 512, 8, 512, 0xFFFFFFFF, 0xFFFFFFFF},
      {{4096, 4096, 0xFFFFFFFF, 0xFFFFFFFF}, 512, 8, 512, 0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    auto geometry = GeometryOf(c.space, c.deviceSector);
    ASSERT_TRUE(geometry.has_value()) << c.space.fragmentBytes;
    EXPECT_EQ(geometry->sectorsPerCluster, c.sectorsPerCluster) << c.space.fragmentBytes;
    EXPECT_EQ(geometry->bytesPerSector, c.bytesPerSector) << c.space.fragmentBytes;
    EXPECT_EQ(geometry->freeClusters, c.freeClusters) << c.space.fragmentBytes;
    EXPECT_EQ(geometry->totalClusters, c.totalClusters) << c.space.fragmentBytes;
  }
}

TEST(DiskGeometryTest, AFileSystemWithoutBlockSizeHasNoGeometry) {
  EXPECT_FALSE(GeometryOf({0, 0, 10, 10}, 512).has_value());
}

}  // namespace
