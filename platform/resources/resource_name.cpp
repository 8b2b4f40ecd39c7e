/*
 * Decides whether a caller's name, given as an integer or a string, means this resource.
 */
#include "platform/resources/resource_name.h"

#include <strings.h>

namespace platform {

bool ResourceName::Matches(LPCSTR name) const {
  if (name == nullptr) return false;
  if (IS_INTRESOURCE(name)) {
    return text == nullptr && id == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  }
  // "#123" names the integer resource 123, as the Windows loaders accept it.
  if (name[0] == '#' && text == nullptr) {
    // "#123" builds 1, 12, 123; leaving as soon as the value passes 0xFFFF keeps it from wrapping
    // round to a valid id.
    unsigned long value = 0;
    const char* p = name + 1;
    if (*p == '\0') return false;
    for (; *p; ++p) {
      if (*p < '0' || *p > '9') return false;
      value = value * 10 + static_cast<unsigned long>(*p - '0');
      if (value > 0xFFFF) return false;
    }
    return value == id;
  }
  return text != nullptr && strcasecmp(text, name) == 0;
}

}  // namespace platform
