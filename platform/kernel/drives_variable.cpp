/*
 * Splits the drive list at ';' and sorts each non-empty entry into the accepted ones or the
 * problems. ParseEntry checks one entry's form and answers a reason when it fails; ParseDriveSpec
 * adds the check that needs the entries before it, that a letter is given once. Neither touches
 * the file system.
 */
#include "platform/kernel/drives_variable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace platform {
namespace {

constexpr std::array<std::pair<std::string_view, UINT>, 5> kTypeNames = {{
    {"fixed", DRIVE_FIXED},
    {"removable", DRIVE_REMOVABLE},
    {"remote", DRIVE_REMOTE},
    {"cdrom", DRIVE_CDROM},
    {"ramdisk", DRIVE_RAMDISK},
}};

std::optional<UINT> TypeNamed(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [typeName, type] : kTypeNames) {
    if (lower == typeName) return type;
  }
  return std::nullopt;
}

// Parses one entry; answers the reason when it is malformed.
std::optional<std::string> ParseEntry(std::string_view entry, DriveSpecEntry& out) {
  if (entry.size() < 2 || entry[1] != '=') return "expected a drive letter, '=' and a folder";
  unsigned char letter = static_cast<unsigned char>(entry[0]);
  // isalpha follows the C locale in force and may accept bytes above 0x7F, which are no drive
  // letters.
  if (!std::isalpha(letter) || letter > 0x7F) return "the drive letter must be one of A to Z";
  out.letter = static_cast<char>(std::toupper(letter));

  std::string_view folder = entry.substr(2);
  size_t comma = folder.rfind(',');
  // D=/mnt,remote has the type remote, while in D=/a,b/c a '/' follows the last comma, so all of
  // /a,b/c is the folder.
  if (comma != std::string_view::npos && folder.find('/', comma) == std::string_view::npos) {
    std::string_view typeName = folder.substr(comma + 1);
    out.type = TypeNamed(typeName);
    if (!out.type) {
      return "unknown drive type '" + std::string(typeName) +
             "' (expected fixed, removable, remote, cdrom or ramdisk)";
    }
    folder = folder.substr(0, comma);
  }
  if (folder.empty()) return "no folder given";
  if (folder[0] != '/') return "the folder must be an absolute path";
  while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  out.folder = std::string(folder);
  return std::nullopt;
}

}  // namespace

DriveSpec ParseDriveSpec(std::string_view text) {
  DriveSpec result;
  while (!text.empty()) {
    size_t end = text.find(';');
    std::string_view entry = text.substr(0, end);
    // Without a ';' the rest is consumed whole: npos + 1 would wrap to 0, remove nothing and loop
    // for ever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (entry.empty()) continue;

    DriveSpecEntry parsed;
    std::optional<std::string> problem = ParseEntry(entry, parsed);
    if (!problem) {
      // Only accepted entries hold a letter, so a malformed entry for D does not block a later
      // good one; of two good ones the first stays.
      bool taken = std::any_of(result.entries.begin(), result.entries.end(),
                               [&](const DriveSpecEntry& e) { return e.letter == parsed.letter; });
      if (taken) problem = std::string("drive ") + parsed.letter + ": is already given";
    }
    if (problem) {
      result.problems.push_back({std::string(entry), *problem});
    } else {
      result.entries.push_back(std::move(parsed));
    }
  }
  return result;
}

}  // namespace platform
