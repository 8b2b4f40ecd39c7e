#include "report/unreadable_folders.h"

#include "report/terminal_text.h"

namespace report {

std::string UnreadableFolders::PathOf(std::string_view folderPath) const {
  // "X:\" and the trailing backslash go; the rest is the path below the root.
  std::string_view below = folderPath.size() > 3 ? folderPath.substr(3) : std::string_view();
  if (!below.empty() && below.back() == '\\') below.remove_suffix(1);
  std::string path = root_;
  if (!below.empty()) {
    if (path.empty() || path.back() != '/') path.push_back('/');
    for (char c : below) path.push_back(c == '\\' ? '/' : c);
  }
  return path;
}

std::string_view UnreadableFolders::Reason(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED: return "Permission denied";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "No such file or directory (removed during the survey)";
    case ERROR_FILENAME_EXCED_RANGE: return "Path too long, or a name the walk cannot enter";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return "Not enough memory";
    default: return "Cannot be read";
  }
}

void UnreadableFolders::Add(std::string_view folderPath, DWORD error) {
  if (++count_ > kNamedUnreadableFolders) return;
  const std::string shown = ShownOnTerminal(PathOf(folderPath));
  const std::string_view reason = Reason(error);
  std::fprintf(stream_, "sizorama-report: cannot read folder '%s': %.*s\n", shown.c_str(),
               static_cast<int>(reason.size()), reason.data());
}

void UnreadableFolders::Finish() {
  if (count_ > kNamedUnreadableFolders) {
    std::fprintf(stream_, "sizorama-report: %d more folders could not be read\n",
                 count_ - kNamedUnreadableFolders);
  }
}

}  // namespace report
