// The drive letters of this run and the folders they stand for.
#pragma once

#include <sys/types.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/mount_info.h"
#include "platform/win32_kernel.h"

namespace platform {

struct Drive {
  char letter;
  std::string rootFolder;  // absolute, no trailing '/' except for "/" itself
  UINT type;               // DRIVE_FIXED and so on
  dev_t blockDevice;       // the device that holds the root's file system, 0 when none
};

class DriveTable {
 public:
  // The table of the mounted file systems in `mounts` (see AssignDriveLetters). C: is "/" even
  // when `mounts` does not show it, then of unknown type.
  static DriveTable FromMounts(const std::vector<MountEntry>& mounts);
  // The table of a SIZORAMA_DRIVES text. Malformed entries, and folders that are not
  // directories, are reported on `problems` (one line each, when given) and left out.
  static DriveTable FromSpec(std::string_view drives, const std::vector<MountEntry>& mounts,
                             std::string* problems);

  const Drive* Find(char letter) const;
  // Bit 0 for A: and so on, as GetLogicalDrives answers.
  DWORD LetterMask() const;
  // Adds `folder` as the first free letter from D: on; 0 when it is not a directory or no
  // letter is free.
  char MapFolder(const std::string& folder, const std::vector<MountEntry>& mounts);

 private:
  static constexpr int kLetterCount = 26;
  void Set(Drive drive);

  std::array<std::optional<Drive>, kLetterCount> drives_;
};

// The drive table in use: SIZORAMA_DRIVES when set, else the mounted file systems. Built on
// first use; the problems of SIZORAMA_DRIVES are reported once on standard error.
DriveTable& CurrentDriveTable();
// The mounted file systems of this process.
const std::vector<MountEntry>& SystemMounts();
// Upper-cases a drive letter; 0 when `c` is no letter.
char NormalizeDriveLetter(char c);

namespace internal {
void ReplaceCurrentDriveTable(std::optional<DriveTable> table);
}

}  // namespace platform
