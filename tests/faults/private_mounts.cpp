/*
 * Wraps unshare, mount and umount2 so that a test can change mounts for its own process only.
 * EnterPrivateMountNamespace() has to succeed before a ScopedMount is made, or the mount lands in
 * the namespace shared with other processes.
 */
#include "tests/faults/private_mounts.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace faults {

std::optional<std::string> EnterPrivateMountNamespace() {
  // The static runs the lambda once; later calls get the first answer, success or failure.
  static const std::optional<std::string> failure = []() -> std::optional<std::string> {
    if (unshare(CLONE_NEWNS) != 0) {
      return std::string("no private mount namespace (unshare: ") + std::strerror(errno) + ")";
    }
    // Mounts made from here on must not travel back to the namespace this one was copied from.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("cannot make the mounts private: ") + std::strerror(errno);
    }
    return std::nullopt;
  }();
  return failure;
}

std::optional<ScopedMount> ScopedMount::Bind(const std::string& source, const std::string& target) {
  // Without MS_REC, mounts below `source` are not carried along.
  if (mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) return std::nullopt;
  return ScopedMount(target);
}

std::optional<ScopedMount> ScopedMount::Tmpfs(const std::string& target, const std::string& options) {
  if (mount("sizorama-test", target.c_str(), "tmpfs", 0, options.c_str()) != 0) return std::nullopt;
  return ScopedMount(target);
}

ScopedMount::~ScopedMount() {
  // A moved-from object has an empty target_, so one mount is taken down once.
  if (!target_.empty()) umount2(target_.c_str(), MNT_DETACH);
}

}  // namespace faults
