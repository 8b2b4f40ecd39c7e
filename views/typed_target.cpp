#include "views/typed_target.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "survey/survey_target.h"

namespace views {

namespace {

TypedTarget Refuse(const std::string& text, const std::string& why) {
  return TypedTarget{0, "\"" + text + "\" cannot be scanned:\n" + why + "."};
}

// Why `folder` (absolute) cannot be surveyed as a folder; empty when it can be tried.
std::string FolderProblem(const std::string& folder) {
  struct stat info;
  if (stat(folder.c_str(), &info) != 0) {
    // A missing last part and a file used as a folder along the path get the same wording; other
    // errors keep the system's text.
    if (errno == ENOENT || errno == ENOTDIR) return "there is no such folder";
    return std::strerror(errno);
  }
  if (!S_ISDIR(info.st_mode)) return "it is a file, not a folder";
  return {};
}

}  // namespace

TypedTarget ResolveTypedTarget(const std::string& text) {
  if (text.empty()) {
    return TypedTarget{0, "No drive is chosen.\nChoose a drive from the list, or type a drive letter or a folder."};
  }
  if (survey::IsDriveForm(text)) {
    const survey::ResolvedTarget drive = survey::ResolveTarget(text);
    if (drive.letter == 0) {
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
      return Refuse(text, "there is no drive " + std::string(1, letter) + ":");
    }
    return TypedTarget{drive.letter, {}};
  }
  if (text[0] != '/' && text[0] != '~') {
    return Refuse(text, "type a drive letter such as C:, or a folder starting with / or ~");
  }
  const std::string folder = survey::ExpandHomeFolder(text);
  // A tilde still in front means the expansion found no home folder.
  if (folder[0] == '~') {
    // For "~bob/docs" the slash is at 4, so three characters from index 1 give "bob". Without a
    // slash the count is huge and the rest is taken; "~" and "~/x" give an empty name.
    const std::string user = text.substr(1, text.find('/') - 1);
    if (user.empty()) return Refuse(text, "the home folder is not known");
    return Refuse(text, "there is no user named \"" + user + "\"");
  }
  if (const std::string problem = FolderProblem(folder); !problem.empty()) return Refuse(text, problem);
  const survey::ResolvedTarget mapped = survey::ResolveTarget(folder);
  if (mapped.letter == 0) return Refuse(text, "no drive letter is free to scan it as");
  return TypedTarget{mapped.letter, {}};
}

}  // namespace views
