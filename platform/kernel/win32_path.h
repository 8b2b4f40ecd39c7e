// The layer's path syntax: "X:\folder\sub\*.*" names <root of X>/folder/sub with a pattern.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32_kernel.h"

namespace platform {

// The drive letter (upper case) of a root path "X:\" (either case); 0 for anything else.
char DriveLetterOfRoot(LPCSTR rootPath);

struct SearchPath {
  char letter = 0;             // upper case
  std::string relativeFolder;  // below the drive root, '/'-separated, empty for the root
  std::string pattern;         // the last component, such as "*.*"
};

struct SearchPathParse {
  bool ok = false;
  DWORD error = ERROR_SUCCESS;  // why the path was refused
  SearchPath path;
};

// Splits a search path. '\' and '/' both separate; empty and "." components are dropped and
// ".." steps up, but never above the drive root. Refused: no "X:\" start, an empty pattern, and
// paths of PLATFORM_PATH_LIMIT bytes or more.
SearchPathParse ParseSearchPath(std::string_view path);

// Appends the path part `part` (a name, or '/'-separated names) to the absolute `folder`.
void AppendPathPart(std::string& folder, std::string_view part);

// Whether `name` matches `pattern`: '*' stands for any run of bytes, '?' for one byte, and
// "*.*" matches every name, as on Windows. Bytes compare exactly.
bool MatchesPattern(std::string_view pattern, std::string_view name);

}  // namespace platform
