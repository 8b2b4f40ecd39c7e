// What the file services tell about a search's entries beyond WIN32_FIND_DATAA.
//
// A survey needs to know which entries are one file (hard links) and how much storage a file
// takes, and a Windows find record has room for neither. The same stat that fills the record
// gives them, so asking costs no system call.
#pragma once

#include <cstdint>

#include "platform/win32_kernel.h"

namespace platform {

struct FoundEntryDetails {
  // False when the entry could not be statted (its folder may be read but not searched), or it
  // is a "." or ".." entry: its record then holds only the name and the listed type, and the
  // fields below are 0.
  bool known = false;
  std::uint64_t device = 0;  // the device the entry lies on (makedev form)
  std::uint64_t inode = 0;
  std::uint32_t linkCount = 0;
  std::uint64_t allocatedBlocks = 0;  // storage given to the file, in 512-byte units
};

// The details of the entry that FindFirstFileA or the last FindNextFileA of `search` answered.
// FALSE (ERROR_INVALID_HANDLE) for a closed search and FALSE (ERROR_NO_MORE_FILES) once the
// search has run out of entries.
BOOL GetFoundEntryDetails(HANDLE search, FoundEntryDetails* details);

}  // namespace platform
