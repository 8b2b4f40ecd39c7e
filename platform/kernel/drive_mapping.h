// Folders surveyed as drives: a folder named to either program is mapped as a drive letter.
#pragma once

#include <string>

namespace platform {

// Maps `absoluteFolder` as the first free letter from D: on in the drive table, with the type
// of the file system that holds it. Answers the letter, or 0 when the folder is not a
// directory (or not absolute) or no letter is free.
char MapFolderAsDrive(const std::string& absoluteFolder);

// The folder that drive `letter` (either case) stands for; empty for an unused letter.
std::string DriveRootFolder(char letter);

}  // namespace platform
