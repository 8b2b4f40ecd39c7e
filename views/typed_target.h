// What the text typed into the drive chooser's edit field names: a drive letter ("d:", "D:\")
// or a folder (absolute, or starting with "~"), which is mapped as a drive as the report tool
// maps its folder; anything else is refused with a message that names the text and says why.
#pragma once

#include <string>

namespace views {

struct TypedTarget {
  char letter = 0;      // the drive to scan; 0 when refused
  std::string message;  // why the text cannot be scanned, for the user; empty when accepted
};

// Maps a typed folder as a drive on the way (a folder mapped before keeps its letter).
TypedTarget ResolveTypedTarget(const std::string& text);

}  // namespace views
