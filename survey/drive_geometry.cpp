/*
 * Asks Windows for a drive's type and cluster counts and stores them in a DriveSurvey.
 * ReadDriveGeometry takes one of two routes: a DOS function reached through the VWIN32 device
 * where UseExtendedFreeSpace allows it, otherwise GetDiskFreeSpaceA. The survey's rootPath must be
 * set beforehand, since the type query and both routes read it.
 */
#include "survey/drive_geometry.h"

#include <cstring>

#include "platform/win32_kernel.h"

namespace survey {
namespace {

// Builds up to this one answer to the plain free-space call only.
constexpr DWORD kLastBuildWithoutExtendedCall = 1000;
constexpr char kVwin32Device[] = "\\\\.\\vwin32";

}  // namespace

bool UseExtendedFreeSpace() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
  if (!GetVersionExA(&info)) return false;
  // On this platform family the high word of dwBuildNumber holds the version, so only the low word
  // is compared: 1000 gives false, 1001 true.
  return info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS &&
         LOWORD(info.dwBuildNumber) > kLastBuildWithoutExtendedCall;
}

bool QueryExtFreeSpace(const char* rootPath, std::uint32_t& sectorsPerCluster,
                       std::uint32_t& bytesPerSector, std::uint32_t& freeClusters,
                       std::uint32_t& totalClusters) {
  ExtGetDskFreSpcStruc result;
  std::memset(&result, 0, sizeof result);
  DIOC_REGISTERS registers{};

  HANDLE device = CreateFileA(kVwin32Device, 0, 0, nullptr, 0, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (device == INVALID_HANDLE_VALUE) return false;

  registers.reg_EAX = kGetExtFreeSpace;
  registers.reg_EDX = reinterpret_cast<ULONG_PTR>(rootPath);
  registers.reg_EDI = reinterpret_cast<ULONG_PTR>(&result);
  registers.reg_ECX = sizeof result;
  // Carry goes in set, so a call that leaves the flags untouched counts as failed.
  registers.reg_Flags = kCarryFlag;

  DWORD returned = 0;
  const BOOL answered = DeviceIoControl(device, VWIN32_DIOC_DOS_DRIVEINFO, &registers,
                                        sizeof registers, &registers, sizeof registers, &returned,
                                        nullptr);
  // The registers come back in the block they were sent in. DeviceIoControl can succeed while the
  // DOS function itself reports failure through carry.
  const bool succeeded = answered != FALSE && (registers.reg_Flags & kCarryFlag) == 0;
  if (succeeded) {
    sectorsPerCluster = result.ExtFree_SectorsPerCluster;
    bytesPerSector = result.ExtFree_BytesPerSector;
    freeClusters = result.ExtFree_AvailableClusters;
    totalClusters = result.ExtFree_TotalClusters;
  }
  CloseHandle(device);
  return succeeded;
}

void ReadDriveGeometry(DriveSurvey& survey) {
  survey.driveType = GetDriveTypeA(survey.rootPath);
  if (UseExtendedFreeSpace()) {
    QueryExtFreeSpace(survey.rootPath, survey.sectorsPerCluster, survey.bytesPerSector,
                      survey.freeClusters, survey.totalClusters);
  } else {
    GetDiskFreeSpaceA(survey.rootPath, &survey.sectorsPerCluster, &survey.bytesPerSector,
                      &survey.freeClusters, &survey.totalClusters);
  }
}

}  // namespace survey
