/*
 * Searches kConstants from the front; the first exact, case-sensitive match wins.
 */
#include "tools/rc/constants.h"

namespace rc {

std::optional<uint32_t> FindConstant(std::string_view name) {
  for (const Constant& constant : kConstants) {
    if (constant.name == name) return constant.value;
  }
  return std::nullopt;
}

}  // namespace rc
