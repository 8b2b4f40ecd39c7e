// Mounted file systems as /proc/self/mountinfo describes them, and which of them get drive letters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MountEntry {
  unsigned deviceMajor = 0;
  unsigned deviceMinor = 0;
  std::string root;        // the subtree of the file system that is mounted, "/" for all of it
  std::string mountPoint;  // where it is mounted
  std::string fsType;      // with its subtype, as in "fuse.sshfs"
  std::string source;      // the device or server, as in "/dev/sda1" or "host:/export"
};

// Parses mountinfo text (one mount a line; octal escapes such as "\040" undone).
// Lines that do not have the expected fields are skipped.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

// True for file systems that live on a block device (ext4, xfs, vfat, iso9660, ...).
bool IsDiskFileSystem(std::string_view fsType);
// True for file systems reached over a network (nfs, cifs, sshfs, ...).
bool IsNetworkFileSystem(std::string_view fsType);

struct DriveAssignment {
  char letter;
  size_t mountIndex;  // into the mounts given to AssignDriveLetters
};

// The drives of a mount table, in letter order: the root file system is C:; every later disk
// file system on a block device and every network file system takes the next letter from D: on,
// in mount order. Pseudo and memory file systems, mounts hidden under a later mount at the same
// place, and a second mount of a device and subtree that already has a letter get none.
std::vector<DriveAssignment> AssignDriveLetters(const std::vector<MountEntry>& mounts);

// The mount whose mount point holds `canonicalPath` most closely (the last one mounted there),
// or null when none does.
const MountEntry* MountHolding(const std::vector<MountEntry>& mounts, std::string_view canonicalPath);

}  // namespace platform
