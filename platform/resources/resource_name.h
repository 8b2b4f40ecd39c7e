// The name of a resource: an integer id or a string, as the resource script gave it.
#pragma once

#include "platform/win32_base.h"

namespace platform {

struct ResourceName {
  WORD id = 0;                   // used when `text` is null
  const char* text = nullptr;    // a string name, stored upper-case

  // True when `name` (MAKEINTRESOURCE(id) or a string, compared without regard to case)
  // names this resource. A null name matches nothing.
  bool Matches(LPCSTR name) const;

  // The name in the form the Windows calls take: MAKEINTRESOURCE(id) or the string.
  LPCSTR AsName() const { return text ? text : MAKEINTRESOURCEA(id); }
};

}  // namespace platform
