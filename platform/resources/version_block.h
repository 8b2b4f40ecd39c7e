// The version block of a module: the fixed numbers and the string and translation tables.
#pragma once

#include <span>
#include <string_view>

#include "platform/win32_base.h"

namespace platform {

struct VersionString {
  const char* key;
  const char* value;
};

struct VersionStringTable {
  const char* key;  // language and code page in hex, e.g. "040904E4"
  std::span<const VersionString> strings;
};

struct VersionTranslation {
  WORD language;
  WORD codePage;
};

struct VersionBlock {
  WORD fileVersion[4] = {};     // most significant part first: 1,0,6,0
  WORD productVersion[4] = {};
  DWORD fileFlagsMask = 0;
  DWORD fileFlags = 0;
  DWORD fileOs = 0;
  DWORD fileType = 0;
  DWORD fileSubtype = 0;
  std::span<const VersionStringTable> stringTables;
  std::span<const VersionTranslation> translations;
};

// The value of string `name` in the block's first string table that has it, or null.
// Keys compare exactly, as they are written in the script.
const char* FindVersionString(const VersionBlock& block, std::string_view name);

}  // namespace platform
