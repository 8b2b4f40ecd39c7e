#include "app/command_line.h"

#include <string_view>

#include "survey/survey_target.h"
#include "views/drive_chooser.h"

namespace app {

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool optionsEnded = false;
  int targets = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // After the first "--" each argument is a target, so "-- -old" names a folder called "-old".
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
      line.help = true;
    } else if (!optionsEnded && argument == "--version") {
      line.version = true;
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      // A lone "-" is too short to be an option and counts as a target. An unknown option ends the
      // parsing at once, even after --help.
      line.error = "unknown option '" + std::string(argument) + "'";
      return line;
    } else {
      ++targets;
      line.target = argument;
    }
  }
  if (!line.help && !line.version && targets > 1) line.error = "more than one target given";
  return line;
}

std::string UsageText() {
  return "Usage: sizorama [TARGET]\n"
         "\n"
         "Shows how many files of a drive or folder are small: a histogram of file sizes in\n"
         "2 KB steps, the counts as a list, the drive's geometry and the space partly filled\n"
         "clusters would lose. Start surveys the drive or folder chosen in the drive chooser.\n"
         "\n"
         "TARGET   a drive letter (C:, d: or D:\\) or a folder, chosen when the drive chooser\n"
         "         first opens; a folder can also be typed into the chooser\n"
         "--help   show this text\n"
         "--version  show the version\n"
         "\n"
         "Exit status: 0 after a normal end, 1 when no display or no fonts can be used, 2 for\n"
         "a bad command line or an unknown target. sizorama-report surveys without a window.\n";
}

std::string ChooseAtStart(const std::string& target) {
  const survey::ResolvedTarget resolved = survey::ResolveTarget(target);
  if (resolved.letter == 0) return resolved.error;
  views::DriveTyped =
      survey::IsDriveForm(target) ? std::string{resolved.letter, ':'} : resolved.root;
  return {};
}

}  // namespace app
