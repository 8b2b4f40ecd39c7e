// The drive list of SIZORAMA_DRIVES: "L=/absolute/folder[,TYPE]" entries separated by ';'.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32_kernel.h"

namespace platform {

struct DriveSpecEntry {
  char letter;               // upper case
  std::string folder;        // absolute, without a trailing '/' (except the root itself)
  std::optional<UINT> type;  // DRIVE_FIXED and so on, when the entry names one
};

struct DriveSpecProblem {
  std::string entry;   // the entry as written
  std::string reason;  // what is wrong with it
};

struct DriveSpec {
  std::vector<DriveSpecEntry> entries;
  std::vector<DriveSpecProblem> problems;  // malformed entries, which are left out of `entries`
};

// Parses the text. The part after an entry's last ',' is its TYPE when it holds no '/'
// (fixed, removable, remote, cdrom or ramdisk, in any case). Empty entries are ignored.
DriveSpec ParseDriveSpec(std::string_view text);

}  // namespace platform
