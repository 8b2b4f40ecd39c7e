// Drive list, drive types and free space of the drives in the drive table.
#include <sys/statvfs.h>

#include "platform/kernel/block_device.h"
#include "platform/kernel/disk_geometry.h"
#include "platform/kernel/drive_table.h"
#include "platform/kernel/win32_path.h"

using platform::CurrentDriveTable;
using platform::Drive;

namespace {

// Null stands both for a path that yields no letter and for a letter without a drive. The pointer
// leads into the current table, so it must not outlive a replacement of that table.
const Drive* DriveOfRoot(LPCSTR rootPath) {
  char letter = platform::DriveLetterOfRoot(rootPath);
  return letter ? CurrentDriveTable().Find(letter) : nullptr;
}

}  // namespace

DWORD GetLogicalDrives() { return CurrentDriveTable().LetterMask(); }

UINT GetDriveTypeA(LPCSTR rootPath) {
  const Drive* drive = DriveOfRoot(rootPath);
  return drive ? drive->type : DRIVE_NO_ROOT_DIR;
}

BOOL GetDiskFreeSpaceA(LPCSTR rootPath, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector,
                       LPDWORD freeClusters, LPDWORD totalClusters) {
  const Drive* drive = DriveOfRoot(rootPath);
  if (!drive) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  struct statvfs fs;
  // The numbers come from the file system that holds the drive's root folder, so two drives on one
  // file system report the same space.
  if (statvfs(drive->rootFolder.c_str(), &fs) != 0) {
    SetLastError(ERROR_NOT_READY);
    return FALSE;
  }
  std::optional<platform::DiskGeometry> geometry =
      platform::GeometryOf({fs.f_frsize, fs.f_bsize, fs.f_bavail, fs.f_blocks},
                           platform::InspectBlockDevice(drive->blockDevice).logicalBlockBytes);
  if (!geometry) {
    SetLastError(ERROR_NOT_READY);
    return FALSE;
  }
  // Written only after the last failure exit, so a FALSE answer leaves the caller's variables
  // untouched; a caller may pass null for any figure it does not want.
  if (sectorsPerCluster) *sectorsPerCluster = geometry->sectorsPerCluster;
  if (bytesPerSector) *bytesPerSector = geometry->bytesPerSector;
  if (freeClusters) *freeClusters = geometry->freeClusters;
  if (totalClusters) *totalClusters = geometry->totalClusters;
  return TRUE;
}
