// GetVersionExA: the NT family, with the running Linux kernel's version as its numbers.
#include <sys/utsname.h>

#include <cstdio>
#include <cstring>

#include "platform/kernel/kernel_testing.h"
#include "platform/win32_kernel.h"

namespace {

enum class VersionSeam { Off, Answer, Failure };

// Applies to every GetVersionExA call in the process until ResetVersionAnswer.
VersionSeam seam = VersionSeam::Off;
OSVERSIONINFOA seamAnswer{};

OSVERSIONINFOA SystemVersion() {
  OSVERSIONINFOA info{};
  info.dwPlatformId = VER_PLATFORM_WIN32_NT;
  struct utsname names;
  if (uname(&names) == 0) {
    unsigned major = 0, minor = 0, patch = 0;
    // Scanning stops at the first mismatch: "6.8.0-45-generic" gives 6, 8 and 0, and a part that
    // is absent stays 0. If uname fails, all three numbers remain 0.
    std::sscanf(names.release, "%u.%u.%u", &major, &minor, &patch);
    info.dwMajorVersion = major;
    info.dwMinorVersion = minor;
    info.dwBuildNumber = patch;
  }
  return info;
}

}  // namespace

BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  // The caller must fill in the size field before the call; a structure of another size is refused
  // untouched.
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (seam == VersionSeam::Failure) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  OSVERSIONINFOA answer = seam == VersionSeam::Answer ? seamAnswer : SystemVersion();
  // A test's answer may carry any size or an unterminated string, so both are set here before the
  // copy out.
  answer.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
  answer.szCSDVersion[sizeof answer.szCSDVersion - 1] = '\0';
  *info = answer;
  return TRUE;
}

namespace platform::testing {

void SetVersionAnswer(const OSVERSIONINFOA& info) {
  seam = VersionSeam::Answer;
  seamAnswer = info;
}

void SetVersionFailure() { seam = VersionSeam::Failure; }

void ResetVersionAnswer() { seam = VersionSeam::Off; }

}  // namespace platform::testing
