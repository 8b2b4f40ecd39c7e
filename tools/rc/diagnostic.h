// Where something stands in a script, and what the compiler expected there.
#pragma once

#include <string>

namespace rc {

struct SourceLocation {
  std::string file;
  int line = 0;
};

// A compile error. `message` says what was expected ("expected ',' after the x position").
struct Diagnostic {
  SourceLocation where;
  std::string message;

  // "file:line: message", the form compilers report errors in.
  std::string ToString() const { return where.file + ":" + std::to_string(where.line) + ": " + message; }
};

}  // namespace rc
