// Names from the file system as a terminal may be shown them: a control character in a name
// could move the cursor or change the terminal's state, so each one becomes '?'.
#pragma once

#include <string>
#include <string_view>

namespace report {

std::string ShownOnTerminal(std::string_view text);
// Appends `text` to `line` as ShownOnTerminal would give it.
void AppendShownOnTerminal(std::string& line, std::string_view text);

}  // namespace report
