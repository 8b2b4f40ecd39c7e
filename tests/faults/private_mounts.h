// Mounts for one test, made in a mount namespace of the test process's own: nothing outside
// sees them, and they go with the process even when a test ends badly.
#pragma once

#include <optional>
#include <string>

namespace faults {

// Moves this process (and the children it starts from now on) into a private mount namespace,
// once. Answers why not when it cannot (no privilege, say), so that the test can skip.
std::optional<std::string> EnterPrivateMountNamespace();

// A mount taken down again (lazily, so a busy one goes too) when the object goes.
class ScopedMount {
 public:
  // Mounts `source` again at `target`; nullopt when it cannot.
  static std::optional<ScopedMount> Bind(const std::string& source, const std::string& target);
  // Mounts a fresh tmpfs with mount options `options` ("size=64m", say) at `target`.
  static std::optional<ScopedMount> Tmpfs(const std::string& target, const std::string& options);

  ScopedMount(ScopedMount&& other) noexcept : target_(std::move(other.target_)) { other.target_.clear(); }
  ScopedMount& operator=(ScopedMount&&) = delete;
  ~ScopedMount();

 private:
  explicit ScopedMount(std::string target) : target_(std::move(target)) {}
  std::string target_;
};

}  // namespace faults
