// What to survey, named as a person types it: a drive letter of the drive table, or a folder
// mapped as a free drive letter for this run. The report tool's TARGET and the drive chooser's
// typed text both go through here, so that both programs take the same names.
#pragma once

#include <string>

namespace survey {

struct ResolvedTarget {
  char letter = 0;    // the drive to survey; 0 when the target could not be resolved
  std::string root;   // the folder the drive stands for
  std::string error;  // why the target could not be resolved
};

// Whether `target` has the form of a drive letter: "D:", "d:" or "D:\".
bool IsDriveForm(const std::string& target);

// "D:", "d:" and "D:\" name drives; anything else names a folder, which is mapped as the first
// free letter from D:. A folder mapped earlier in this run keeps its letter, so that surveying
// it again uses no further letter.
ResolvedTarget ResolveTarget(const std::string& target);

// `text` with a leading "~" or "~/" replaced by the home folder ($HOME, else the user's entry in
// the password database) and a leading "~name" by that user's home folder. Anything else, and
// a "~name" with no such user, comes back as it was.
std::string ExpandHomeFolder(const std::string& text);

}  // namespace survey
