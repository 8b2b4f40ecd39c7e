/*
 * Writes a drive's root path in place and turns a drive type code into its display name.
 */
#include "survey/drive_survey.h"

#include "platform/win32_kernel.h"

namespace survey {

void SetDriveLetter(DriveSurvey& survey, char letter) {
  survey.rootPath[0] = letter;
  survey.rootPath[1] = ':';
  survey.rootPath[2] = '\\';
  survey.rootPath[3] = '\0';
}

std::string_view DriveTypeName(std::uint32_t driveType) {
  switch (driveType) {
    case DRIVE_REMOVABLE: return "Removable";
    case DRIVE_FIXED: return "Fixed";
    case DRIVE_REMOTE: return "Remote";
    case DRIVE_CDROM: return "CD-ROM";
    case DRIVE_RAMDISK: return "RAM disk";
    // DRIVE_UNKNOWN and DRIVE_NO_ROOT_DIR end here too, like any code without a case.
    default: return "Unknown";
  }
}

}  // namespace survey
