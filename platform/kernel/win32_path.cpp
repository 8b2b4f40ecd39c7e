/*
 * Checks and splits Windows-style paths and matches names against wildcard patterns, all on plain
 * bytes without touching the file system. ParseSearchPath cuts a path into drive letter, folder
 * and last component, and resolves the dots purely as text. Its pattern has the form
 * MatchesPattern takes, and its relative folder the '/'-separated form AppendPathPart can join to
 * an absolute folder.
 */
#include "platform/kernel/win32_path.h"

#include <cstring>
#include <vector>

#include "platform/kernel/drive_table.h"

namespace platform {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

char DriveLetterOfRoot(LPCSTR rootPath) {
  // The length test comes first so that the indexing stays inside the string; "C:/" is refused
  // here, though ParseSearchPath accepts it.
  if (!rootPath || std::strlen(rootPath) != 3 || rootPath[1] != ':' || rootPath[2] != '\\') return 0;
  return NormalizeDriveLetter(rootPath[0]);
}

SearchPathParse ParseSearchPath(std::string_view path) {
  SearchPathParse result;
  if (path.size() >= PLATFORM_PATH_LIMIT) {
    result.error = ERROR_FILENAME_EXCED_RANGE;
    return result;
  }
  if (path.size() < 3 || path[1] != ':' || !IsSeparator(path[2]) || !NormalizeDriveLetter(path[0])) {
    result.error = ERROR_PATH_NOT_FOUND;
    return result;
  }
  // Traced for "c:\a\.\b\..\*.txt": the letter is C, the pattern "*.txt", and the folder list goes
  // [a], [a, b], [a], giving "a".
  result.path.letter = NormalizeDriveLetter(path[0]);

  // These views point into the caller's `path`; only the joined result is copied into strings.
  std::vector<std::string_view> folders;
  std::string_view rest = path.substr(3);
  size_t lastSeparator = rest.find_last_of("\\/");
  std::string_view pattern = lastSeparator == std::string_view::npos ? rest : rest.substr(lastSeparator + 1);
  std::string_view folderPart =
      lastSeparator == std::string_view::npos ? std::string_view() : rest.substr(0, lastSeparator);
  // A trailing separator, as in "C:\a\", leaves the pattern empty and ends here.
  if (pattern.empty() || pattern == "." || pattern == "..") {
    result.error = ERROR_INVALID_NAME;
    return result;
  }
  while (!folderPart.empty()) {
    size_t end = folderPart.find_first_of("\\/");
    std::string_view component = folderPart.substr(0, end);
    folderPart.remove_prefix(end == std::string_view::npos ? folderPart.size() : end + 1);
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (!folders.empty()) folders.pop_back();
      continue;
    }
    folders.push_back(component);
  }
  for (std::string_view folder : folders) {
    if (!result.path.relativeFolder.empty()) result.path.relativeFolder += '/';
    result.path.relativeFolder += folder;
  }
  result.path.pattern = std::string(pattern);
  result.ok = true;
  return result;
}

void AppendPathPart(std::string& folder, std::string_view part) {
  // "/" already ends in a separator, so "/" plus "a" gives "/a", not "//a".
  if (folder != "/") folder += '/';
  folder += part;
}

bool MatchesPattern(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*" || pattern == "*") return true;
  // Greedy match with backtracking to the last '*'.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // For "*ab" against "aab", the 'b' fails on the second 'a'; the star then takes one byte
      // more and matching resumes at n = 1.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace platform
