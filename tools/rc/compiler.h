// The compiler's front end: a script file in, its resources and the files it read out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/rc/diagnostic.h"
#include "tools/rc/script_model.h"

namespace rc {

// Reads, preprocesses and parses `path`. `dependencies` receives every file the result
// depends on: the script, the headers it includes and the icon files. Answers the first error.
std::optional<Diagnostic> CompileScript(const std::string& path, const std::vector<std::string>& includeDirs,
                                        Script& script, std::vector<std::string>& dependencies);

}  // namespace rc
