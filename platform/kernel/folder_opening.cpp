#include "platform/kernel/folder_opening.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <new>

namespace platform {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

// A rename or mount anywhere in the system while the kernel resolves a path beneath a root
// makes it answer EAGAIN rather than risk a wrong answer; a few tries mostly see it through, and
// the names-at-a-time form, which has no such answer, takes over when they do not.
constexpr int kResolveTries = 4;

// Cleared once the kernel turns the one-call form away (too old, or filtered out).
std::atomic<bool> resolveBeneathWorks{true};

int OpenBeneathInOneCall(int rootFd, const char* relative) {
  struct open_how how {};
  how.flags = kFolderFlags;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV | RESOLVE_NO_MAGICLINKS;
  for (int tries = 0;; ++tries) {
    long fd = syscall(SYS_openat2, rootFd, relative, &how, sizeof how);
    if (fd >= 0 || errno != EAGAIN || tries + 1 == kResolveTries) return static_cast<int>(fd);
  }
}

// Whether the folder open at `fd` lies on another file system than the root: the root of a
// mount, where the kernel tells; elsewhere, on another device (which also refuses a btrfs
// subvolume, the lesser evil).
bool CrossesMount(int fd, dev_t rootDevice) {
  struct statx info;
  if (statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &info) != 0) return true;
  if (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) return (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  return makedev(info.stx_dev_major, info.stx_dev_minor) != rootDevice;
}

// One name at a time, each opened without following a link and checked to be on the root's
// file system, so that neither a link nor a mount leads out.
int OpenBeneathByNames(int rootFd, std::string_view relative) {
  struct stat root;
  if (fstat(rootFd, &root) != 0) return -1;
  int fd = openat(rootFd, ".", kFolderFlags);
  std::string name;
  while (fd >= 0 && !relative.empty()) {
    const size_t slash = relative.find('/');
    name.assign(relative.substr(0, slash));
    relative.remove_prefix(slash == std::string_view::npos ? relative.size() : slash + 1);
    if (name.empty()) continue;
    int next = name == ".." ? (errno = EXDEV, -1) : openat(fd, name.c_str(), kFolderFlags);
    if (next >= 0 && CrossesMount(next, root.st_dev)) {
      close(next);
      next = -1;
      errno = EXDEV;
    }
    const int error = errno;
    close(fd);
    errno = error;
    fd = next;
  }
  return fd;
}

struct HeldRoots {
  int holds = 0;
  std::map<std::string, int> fds;  // by root folder
};
HeldRoots held;

int OpenRoot(const std::string& folder) {
  return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
}

}  // namespace

int OpenFolderBeneath(int rootFd, std::string_view relative) {
  if (resolveBeneathWorks.load(std::memory_order_relaxed)) {
    std::string path;
    try {
      path.assign(relative.empty() ? std::string_view(".") : relative);
    } catch (const std::bad_alloc&) {
      errno = ENOMEM;
      return -1;
    }
    int fd = OpenBeneathInOneCall(rootFd, path.c_str());
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM && errno != EAGAIN)) return fd;
    // A kernel without the call, or a filter that forbids it; a folder of its own never answers
    // EPERM here, and if one did, the names-at-a-time form would answer it as well.
    if (errno != EAGAIN) resolveBeneathWorks.store(false, std::memory_order_relaxed);
  }
  try {
    return OpenBeneathByNames(rootFd, relative);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return -1;
  }
}

DriveRoot::DriveRoot(const Drive& drive) {
  if (held.holds > 0) {
    auto found = held.fds.find(drive.rootFolder);
    if (found != held.fds.end()) {
      fd_ = found->second;
      return;
    }
  }
  fd_ = OpenRoot(drive.rootFolder);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  owned_ = true;
  if (held.holds == 0) return;
  try {
    held.fds.emplace(drive.rootFolder, fd_);
    owned_ = false;
  } catch (const std::bad_alloc&) {
    // Not kept: this search uses the root alone.
  }
}

DriveRoot::~DriveRoot() {
  if (owned_) close(fd_);
}

void HoldDriveRoots() { ++held.holds; }

void ReleaseDriveRoots() {
  if (--held.holds > 0) return;
  for (const auto& [folder, fd] : held.fds) close(fd);
  held.fds.clear();
}

namespace testing {
void OpenFoldersNameByName(bool nameByName) { resolveBeneathWorks.store(!nameByName); }
}  // namespace testing

}  // namespace platform
