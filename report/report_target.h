// Turns the report's TARGET into a drive letter: a drive of the drive table, or a folder mapped
// as a free letter for this run.
#pragma once

#include <string>

namespace report {

struct ResolvedTarget {
  char letter = 0;    // the drive to survey; 0 when the target could not be resolved
  std::string root;   // the folder the drive stands for
  std::string error;  // why the target could not be resolved
};

// "D:", "d:" and "D:\" name drives; anything else names a folder.
ResolvedTarget ResolveTarget(const std::string& target);

}  // namespace report
