/*
 * Turns a typed target into a drive letter with its root folder, or into an error text. Drive
 * forms are only looked up in the drive table, while other text must lead to an existing
 * directory, which reuses its earlier letter or is mapped to a new one. Mappings made here stay in
 * one table for the life of the process. ResolveTarget does not expand "~" itself, so
 * ExpandHomeFolder has to run on the text first.
 */
#include "survey/survey_target.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/kernel/drive_mapping.h"

namespace survey {
namespace {

constexpr int kDriveLetters = 26;
// Room for a password-database entry when the system gives no size hint.
constexpr long kFallbackPasswordBufferSize = 16384;

// A folder that ResolveTarget mapped in this run: the folder as resolved, and the root the
// drive table gave its letter. The letter counts only while the table still gives that root.
struct Mapping {
  std::string folder;
  std::string root;
};

std::array<Mapping, kDriveLetters>& Mappings() {
  static std::array<Mapping, kDriveLetters> mappings;
  return mappings;
}

// Compares resolved paths, so two spellings of one folder match. The root check drops an entry
// whose letter the drive table has since given to another folder; 0 means no match.
char EarlierMapping(const std::string& folder) {
  const std::array<Mapping, kDriveLetters>& mappings = Mappings();
  for (int i = 0; i < kDriveLetters; ++i) {
    const char letter = static_cast<char>('A' + i);
    if (!mappings[i].folder.empty() && mappings[i].folder == folder &&
        platform::DriveRootFolder(letter) == mappings[i].root) {
      return letter;
    }
  }
  return 0;
}

std::string HomeOf(const std::string& user) {
  if (user.empty()) {
    // An empty HOME counts as unset and falls through to the password database.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  }
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : kFallbackPasswordBufferSize));
  struct passwd entry {};
  struct passwd* found = nullptr;
  const int failed = user.empty()
                         ? getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)
                         : getpwnam_r(user.c_str(), &entry, buffer.data(), buffer.size(), &found);
  // A missing user is reported as success with a null `found`, so both are tested.
  if (failed != 0 || found == nullptr || found->pw_dir == nullptr) return {};
  return found->pw_dir;
}

}  // namespace

bool IsDriveForm(const std::string& target) {
  // The size test comes first and guards the indexing; the cast keeps negative chars out of
  // isalpha.
  return (target.size() == 2 || (target.size() == 3 && target[2] == '\\')) &&
         std::isalpha(static_cast<unsigned char>(target[0])) && target[1] == ':';
}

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

  // realpath allocates the result with malloc, hence the free deleter, and gives null for a path
  // that does not exist.
  std::unique_ptr<char, decltype(&std::free)> absolute(realpath(target.c_str(), nullptr), &std::free);
  struct stat info;
  if (!absolute || stat(absolute.get(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    resolved.error = "'" + target + "' is neither a drive nor a folder";
    return resolved;
  }
  resolved.letter = EarlierMapping(absolute.get());
  if (resolved.letter == 0) resolved.letter = platform::MapFolderAsDrive(absolute.get());
  if (resolved.letter == 0) {
    resolved.error = "no free drive letter to survey '" + target + "' as";
    return resolved;
  }
  resolved.root = platform::DriveRootFolder(resolved.letter);
  // Slot 0 is A, so D lands in slot 3. The root is stored as the table reports it, because
  // EarlierMapping compares against that.
  Mappings()[resolved.letter - 'A'] = Mapping{absolute.get(), resolved.root};
  return resolved;
}

std::string ExpandHomeFolder(const std::string& text) {
  if (text.empty() || text[0] != '~') return text;
  const size_t slash = text.find('/');
  // "~ann/docs" has its slash at 4, giving the 3 characters "ann"; "~" and "~/docs" give an empty
  // name, the current user.
  const std::string user = text.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  const std::string home = HomeOf(user);
  if (home.empty()) return text;
  return home + (slash == std::string::npos ? std::string() : text.substr(slash));
}

}  // namespace survey
