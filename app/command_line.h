// The desktop program's command line: [TARGET], --help, --version. TARGET, a drive letter or a
// folder, is what the drive chooser shows chosen when it first opens.
#pragma once

#include <string>

namespace app {

struct CommandLine {
  bool help = false;
  bool version = false;
  std::string target;  // empty when none was given
  std::string error;   // empty when the command line is good
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text of --help.
std::string UsageText();

// Makes `target` the drive chooser's first choice: a drive letter as the letter, a folder
// mapped as a drive (as the report tool maps it) under its full path. Answers why it cannot
// be surveyed, or an empty text.
std::string ChooseAtStart(const std::string& target);

}  // namespace app
