/*
 * Finds a version string by a linear scan and hands out the block's own pointer, not a copy.
 */
#include "platform/resources/version_block.h"

namespace platform {

const char* FindVersionString(const VersionBlock& block, std::string_view name) {
  for (const VersionStringTable& table : block.stringTables) {
    for (const VersionString& entry : table.strings) {
      if (name == entry.key) return entry.value;
    }
  }
  return nullptr;
}

}  // namespace platform
