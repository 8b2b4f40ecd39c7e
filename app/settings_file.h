// The choices the program remembers from one run to the next: the last drive or folder, the
// graph range and the last folder saved to, in $XDG_CONFIG_HOME/sizorama/settings (by default
// ~/.config/sizorama/settings), a plain key=value file.
#pragma once

#include <string>
#include <string_view>

namespace app {

struct Settings {
  std::string drive;       // "D:" or an absolute folder; empty: the chooser's own first choice
  int rangeKb = 512;       // the graph range: 1024, 512 or 256
  std::string saveFolder;  // the folder the save dialog opens in; empty: the home folder
};

struct SettingsRead {
  Settings settings;     // the seed's defaults when the file could not be used
  std::string problem;   // empty when the file was read; else why its contents were not used
};

// The settings file's path; empty when neither XDG_CONFIG_HOME nor HOME names a folder.
std::string SettingsPath();

// The contents of a settings file. Unknown keys are passed over (a later version's); a line
// that is not key=value, a value out of its range or a file longer than a settings file can be
// make the whole file garbled: defaults, and the problem named with its line.
SettingsRead ParseSettings(std::string_view text);
// Reads the file at `path`; a missing or unreadable file gives the defaults and its problem.
SettingsRead ReadSettings(const std::string& path);

std::string FormatSettings(const Settings& settings);
// Writes the settings whole or not at all (the folder made when missing); the reason when it
// failed, else empty.
std::string WriteSettings(const std::string& path, const Settings& settings);

}  // namespace app
