// Drive list, drive types and free space of the drives in the drive table.
#include <sys/statvfs.h>

#include <algorithm>

#include "platform/kernel/block_device.h"
#include "platform/kernel/drive_table.h"
#include "platform/kernel/win32_path.h"

using platform::CurrentDriveTable;
using platform::Drive;

namespace {

const Drive* DriveOfRoot(LPCSTR rootPath) {
  char letter = platform::DriveLetterOfRoot(rootPath);
  return letter ? CurrentDriveTable().Find(letter) : nullptr;
}

DWORD ClampToDword(unsigned long long value) {
  return static_cast<DWORD>(std::min<unsigned long long>(value, 0xFFFFFFFFull));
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
  if (statvfs(drive->rootFolder.c_str(), &fs) != 0) {
    SetLastError(ERROR_NOT_READY);
    return FALSE;
  }
  unsigned long long clusterBytes = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
  if (clusterBytes == 0) {
    SetLastError(ERROR_NOT_READY);
    return FALSE;
  }
  unsigned long long sectorBytes = platform::InspectBlockDevice(drive->blockDevice).logicalBlockBytes;
  // A cluster is a whole number of sectors; where the device's sector does not divide the
  // file system's block, the block counts as one sector.
  if (sectorBytes == 0 || clusterBytes % sectorBytes != 0) sectorBytes = clusterBytes;
  if (sectorsPerCluster) *sectorsPerCluster = ClampToDword(clusterBytes / sectorBytes);
  if (bytesPerSector) *bytesPerSector = ClampToDword(sectorBytes);
  if (freeClusters) *freeClusters = ClampToDword(fs.f_bavail);
  if (totalClusters) *totalClusters = ClampToDword(fs.f_blocks);
  return TRUE;
}
