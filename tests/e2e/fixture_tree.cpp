/*
 * Makes a uniquely named temporary folder on construction, fills it with files of chosen sizes,
 * and removes it with its contents on destruction.
 */
#include "tests/e2e/fixture_tree.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace e2e {

FixtureTree::FixtureTree() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/sizorama-tree-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so the buffer must be writable. On failure root_
  // stays empty and the destructor removes nothing.
  if (mkdtemp(pattern.data()) != nullptr) {
    root_ = pattern;
  }
}

FixtureTree::~FixtureTree() {
  if (!root_.empty()) {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::filesystem::remove_all(root_, ignored);
  }
}

void FixtureTree::AddFile(const std::string& relativePath, uint64_t size) {
  const std::filesystem::path path = std::filesystem::path(root_) / relativePath;
  std::filesystem::create_directories(path.parent_path());
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    // Extending the emptied file sets its length without writing any data.
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
      // A short file shows as a wrong bar; the test's own checks then report it.
    }
    close(fd);
  }
}

void FixtureTree::AddManyFiles(int folders, int count) {
  for (int f = 0; f < folders; ++f) {
    // AddManyFiles(2, 3) makes bulk0/f0 up to bulk1/f2.
    const std::filesystem::path folder = std::filesystem::path(root_) / ("bulk" + std::to_string(f));
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
      const std::string name = (folder / ("f" + std::to_string(i))).string();
      const int fd = open(name.c_str(), O_WRONLY | O_CREAT, 0644);
      if (fd >= 0) close(fd);
    }
  }
}

}  // namespace e2e
