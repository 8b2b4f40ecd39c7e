// Writes a compiled script as C++: a header that declares the module's accessor, and a
// source file that holds the resources as constant data of the platform's resource model.
#pragma once

#include <string>
#include <vector>

#include "tools/rc/script_model.h"

namespace rc {

struct OutputNames {
  std::string scriptName;    // shown in the generated comment
  std::string headerName;    // how the source file includes the header
  std::string functionName;  // the accessor: const platform::ResourceModule& Name()
  bool program = false;      // register the module as the program's resources at start-up
};

std::string WriteHeader(const OutputNames& names);
std::string WriteSource(const Script& script, const OutputNames& names);

// A make-style dependency line: "target: dep dep ...".
std::string WriteDepfile(const std::string& target, const std::vector<std::string>& dependencies);

// Text as a C++ string literal; bytes outside printable ASCII become octal escapes.
std::string CppString(const std::string& text);

}  // namespace rc
