// Splits a message text into its lines at line feeds, as the message and About boxes draw them.
#pragma once

#include <cstring>

namespace framework {

// Calls `visit(const char* line, int length)` for each line of `text`: a final line feed adds no
// empty line, two line feeds in a row make an empty line, and an empty text has no lines.
template <typename Visit>
void ForEachLine(const char* text, Visit visit) {
  if (text == nullptr) return;
  const char* line = text;
  while (*line != '\0') {
    const char* end = std::strchr(line, '\n');
    const int length = static_cast<int>(end != nullptr ? end - line : std::strlen(line));
    visit(line, length);
    line += length;
    if (*line == '\n') ++line;
  }
}

}  // namespace framework
