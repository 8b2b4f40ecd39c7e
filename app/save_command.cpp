#include "app/save_command.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "app/desktop_report.h"
#include "app/globals.h"
#include "app/remembered_choices.h"
#include "views/save_dialog.h"

namespace app {
namespace {

constexpr const char* kCaption = "Sizorama";

std::string StartFolder() {
  if (!LastSaveFolder().empty()) return LastSaveFolder();
  const char* home = std::getenv("HOME");
  // HOME counts only as an absolute path, since the loop below refuses relative folders; otherwise
  // the root is offered.
  return home != nullptr && home[0] == '/' ? home : "/";
}

std::string SuggestedName() {
  // An empty root path starts with the null character and gives "sizorama-survey.txt"; drive C
  // gives "sizorama-C.txt".
  const char letter = workSpace.driveSurvey.rootPath[0];
  return std::string("sizorama-") + (letter != '\0' ? std::string(1, letter) : std::string("survey")) + ".txt";
}

bool IsFolder(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path) {
  struct stat info{};
  // lstat does not follow links, so a link whose target is gone still counts as existing and is
  // asked about.
  return lstat(path.c_str(), &info) == 0;
}

void Say(HWND owner, const std::string& text) { MessageBoxA(owner, text.c_str(), kCaption, MB_OK | MB_ICONWARNING); }

}  // namespace

void RunSaveCommand(HWND owner) {
  views::SaveChoice choice{StartFolder(), SuggestedName()};
  // Asked again until the answer can be written or the dialog is cancelled.
  while (views::RunSaveDialog(owner, choice)) {
    std::string folder = choice.folder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty() || folder[0] != '/' || !IsFolder(folder)) {
      Say(owner, "\"" + choice.folder + "\" is not a folder.");
      continue;
    }
    if (choice.name.empty() || choice.name.find('/') != std::string::npos || choice.name == "." ||
        choice.name == "..") {
      Say(owner, "The file name must name a file in the folder, without a '/'.");
      continue;
    }
    if (!IsSaveableName(choice.name)) {
      Say(owner, "The file name must end in .txt, .json, .csv or .png.");
      continue;
    }
    const std::string path = (folder == "/" ? "" : folder) + "/" + choice.name;
    if (Exists(path) && MessageBoxA(owner, ("\"" + path + "\" exists. Replace it?").c_str(), kCaption,
                                    MB_YESNO | MB_ICONQUESTION) != IDYES) {
      continue;
    }
    const std::string error = SaveDesktopSurvey(path);
    if (!error.empty()) {
      Say(owner, "The survey was not saved: " + error);
      continue;
    }
    LastSaveFolder() = folder;
    return;
  }
}

}  // namespace app
