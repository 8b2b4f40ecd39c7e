/*
 * Turns the text naming what to survey into a drive letter and its folder. Text shaped like a
 * drive is looked up in the drive table, and other text must lead to an existing folder, which is
 * then mapped to a free letter. On failure the letter stays 0 and the error says why.
 */
#include "report/report_target.h"

#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/kernel/drive_mapping.h"

namespace report {
namespace {

bool IsDriveForm(const std::string& target) {
  return (target.size() == 2 || (target.size() == 3 && target[2] == '\\')) &&
         std::isalpha(static_cast<unsigned char>(target[0])) && target[1] == ':';
}

}  // namespace

ResolvedTarget ResolveTarget(const std::string& target) {
  ResolvedTarget resolved;
  if (IsDriveForm(target)) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(target[0])));
    resolved.root = platform::DriveRootFolder(letter);
    if (resolved.root.empty()) {
      resolved.error = "no drive " + std::string(1, letter) + ": in the drive table";
      return resolved;
    }
    resolved.letter = letter;
    return resolved;
  }

  // With a null buffer realpath allocates the result itself, so it has to be released with free.
  std::unique_ptr<char, decltype(&std::free)> absolute(realpath(target.c_str(), nullptr), &std::free);
  struct stat info;
  if (!absolute || stat(absolute.get(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    resolved.error = "'" + target + "' is neither a drive nor a folder";
    return resolved;
  }
  resolved.letter = platform::MapFolderAsDrive(absolute.get());
  if (resolved.letter == 0) {
    resolved.error = "no free drive letter to survey '" + target + "' as";
    return resolved;
  }
  resolved.root = platform::DriveRootFolder(resolved.letter);
  return resolved;
}

}  // namespace report
