// What the file services offer a walk beyond FindFirstFileA and FindNextFileA.
//
// A survey needs to know which entries are one file (hard links) and how much storage a file
// takes, and a Windows find record has room for neither. The same stat that fills the record
// gives them, so asking costs no system call. And a walk enters a subfolder by the entry that
// names it rather than by a path, so that any name the file system allows can be entered.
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

// Opens a search of every entry ("*.*") of the folder that `parentSearch` last answered, as
// FindFirstFileA would for its path, and answers its first entry (which is "."). The folder is
// opened beneath its drive's root without following any link: a folder that something else has
// replaced since its parent was listed fails with ERROR_PATH_NOT_FOUND. INVALID_HANDLE_VALUE
// with ERROR_INVALID_HANDLE for a closed search, ERROR_INVALID_PARAMETER when the search stands
// on no entry or on "." or "..", ERROR_DIRECTORY when the entry is no folder, and otherwise the
// errors of FindFirstFileA.
//
// With FoldersOnly the search answers only the entries that are folders ("." and ".." among
// them; not links to folders): a walk's search for subfolders then costs no stat of any other
// entry where the folder has to be read afresh, as a folder read in parts has.
enum class FindScope { AllEntries, FoldersOnly };
HANDLE FindFirstFileInFolder(HANDLE parentSearch, LPWIN32_FIND_DATAA data,
                             FindScope scope = FindScope::AllEntries);

}  // namespace platform
