// A trace of the program's milestones for tools that drive the real program from outside (the
// desktop benchmark times a survey by it): with SIZORAMA_TRACE naming a file, each milestone
// appends one line to that file at the moment it is reached. Unset or empty, nothing is opened
// or written.
#pragma once

#include <string_view>

namespace app {

// The variable naming the trace file.
constexpr const char* kTraceVariable = "SIZORAMA_TRACE";

// Appends `line` and a newline to the trace file in one write; a trace that cannot be written
// is left out without a word, since it must not change what the program does.
void TraceMilestone(std::string_view line);

}  // namespace app
