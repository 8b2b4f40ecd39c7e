/*
 * Keeps the remembered choices in a small key=value text file. Reading goes from SettingsPath
 * through ReadSettings, which loads a bounded amount of text, to ParseSettings, which accepts the
 * text whole or answers defaults with a problem. Writing goes through WriteSettings, which makes
 * the folders and hands the text from FormatSettings to report::ReplaceFileContents. What
 * FormatSettings writes must stay acceptable to ParseSettings.
 */
#include "app/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "report/output_file.h"

namespace app {
namespace {

// A settings file holds three short lines; anything far longer is not one.
constexpr std::size_t kLargestSettingsFile = 64 * 1024;
constexpr std::string_view kDriveKey = "drive";
constexpr std::string_view kRangeKey = "range";
constexpr std::string_view kSaveFolderKey = "save-folder";

bool IsDriveLetterForm(std::string_view value) {
  return value.size() == 2 && value[1] == ':' &&
         ((value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z'));
}

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise be negative and
// count as below 0x20.
bool HasControlCharacters(std::string_view value) {
  for (const char c : value) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// Makes `folder` and the folders above it that are missing, for the user alone.
bool MakeFolders(const std::string& folder, std::string& error) {
  // The search starts at 1 to skip the root slash: "/home/u/.config" makes "/home", then
  // "/home/u", then the whole path once find answers npos.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = part + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

}  // namespace

std::string SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/sizorama/settings";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/sizorama/settings";
  return {};
}

SettingsRead ParseSettings(std::string_view text) {
  SettingsRead read;
  if (text.size() > kLargestSettingsFile) {
    read.problem = "longer than a settings file can be";
    return read;
  }
  // Values gather here and reach the result only after the last line, so a garbled line leaves no
  // half-read settings behind.
  Settings parsed;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    // Stripped before the value is checked, since the carriage return of a CRLF file would count
    // as a control character.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const std::size_t equals = line.find('=');
    const auto garbled = [&](const std::string& what) {
      read.problem = "line " + std::to_string(lineNumber) + ": " + what;
      return read;
    };
    if (equals == std::string_view::npos || equals == 0) return garbled("not key=value");
    // The first '=' splits the line, so save-folder=/a=b keeps /a=b. Spaces are not trimmed, and a
    // repeated key takes its last value.
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (HasControlCharacters(value)) return garbled("a control character in the value");
    if (key == kDriveKey) {
      if (!value.empty() && !IsDriveLetterForm(value) && value[0] != '/') {
        return garbled("drive is neither a letter with a colon nor an absolute folder");
      }
      parsed.drive.assign(value);
    } else if (key == kRangeKey) {
      if (value == "1024") {
        parsed.rangeKb = 1024;
      } else if (value == "512") {
        parsed.rangeKb = 512;
      } else if (value == "256") {
        parsed.rangeKb = 256;
      } else {
        return garbled("range is not 1024, 512 or 256");
      }
    } else if (key == kSaveFolderKey) {
      if (!value.empty() && value[0] != '/') return garbled("save-folder is not an absolute folder");
      parsed.saveFolder.assign(value);
    }
  }
  read.settings = parsed;
  return read;
}

SettingsRead ReadSettings(const std::string& path) {
  SettingsRead read;
  if (path.empty()) {
    read.problem = "neither XDG_CONFIG_HOME nor HOME names a folder";
    return read;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    read.problem = path + ": " + std::strerror(errno);
    return read;
  }
  // One byte over the limit, so that a larger file reaches ParseSettings as too long instead of
  // being cut to fit.
  std::string text(kLargestSettingsFile + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the fail and end bits, which is the normal case; only
  // bad() tells of a read error.
  if (file.bad()) {
    read.problem = path + ": cannot be read";
    return read;
  }
  // Drops the unused zero bytes, which ParseSettings would take for a garbled last line.
  text.resize(static_cast<std::size_t>(file.gcount()));
  read = ParseSettings(text);
  if (!read.problem.empty()) read.problem = path + ": " + read.problem;
  return read;
}

// rangeKb is written as it stands, so it must be 1024, 512 or 256, or ParseSettings refuses the
// whole file at the next read.
std::string FormatSettings(const Settings& settings) {
  // A value the file cannot hold on one line is not remembered.
  const auto value = [](const std::string& text) { return HasControlCharacters(text) ? std::string() : text; };
  std::ostringstream out;
  out << "# Sizorama's remembered choices, written at exit.\n"
      << kDriveKey << '=' << value(settings.drive) << '\n'
      << kRangeKey << '=' << settings.rangeKb << '\n'
      << kSaveFolderKey << '=' << value(settings.saveFolder) << '\n';
  return out.str();
}

std::string WriteSettings(const std::string& path, const Settings& settings) {
  const std::size_t slash = path.rfind('/');
  if (path.empty() || slash == std::string::npos) return "no folder for the settings";
  std::string error;
  // slash is 0 for a file directly under the root, where there is no folder to make.
  if (slash > 0 && !MakeFolders(path.substr(0, slash), error)) return error;
  if (!report::ReplaceFileContents(path, FormatSettings(settings), error)) return error;
  return {};
}

}  // namespace app
