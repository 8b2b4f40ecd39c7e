/*
 * Builds and removes real folders, sized files and symbolic links for tests. The constructor makes
 * a unique root, the Add methods work below it, and the destructor empties and removes it. Setup
 * errors throw with the system's message, while removal ignores errors and goes as far as it can.
 * Deep chains are made and removed through folder descriptors and single names, so the length of
 * the whole path does not matter.
 */
#include "temp_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace survey::testing {
namespace {

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Removes everything inside the folder open at `fd`, one level at a time, so that paths of any
// length can go.
void RemoveContents(int fd) {
  // closedir also closes the descriptor given to fdopendir. The duplicate takes that, and `fd`
  // stays open for the removals below.
  DIR* dir = fdopendir(dup(fd));
  if (dir == nullptr) return;
  // The names are collected first, so the folder does not change while it is being read, and its
  // stream is closed before going deeper.
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
  }
  closedir(dir);
  for (const std::string& name : names) {
    // Without AT_REMOVEDIR this removes files and symbolic links themselves but fails on a folder,
    // which falls through to the steps below.
    if (unlinkat(fd, name.c_str(), 0) == 0) continue;
    // A test may have taken away the folder's permissions; without them it could be neither opened
    // nor emptied.
    fchmodat(fd, name.c_str(), 0700, 0);
    // O_NOFOLLOW keeps the removal from entering a folder outside the tree through a link.
    int child = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child >= 0) {
      RemoveContents(child);
      close(child);
    }
    unlinkat(fd, name.c_str(), AT_REMOVEDIR);
  }
}

void WriteSizedFile(int folderFd, const char* name, std::uint64_t size) {
  int fd = openat(folderFd, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Check(fd >= 0, std::string("create ") + name);
  const bool sized = ftruncate(fd, static_cast<off_t>(size)) == 0;
  // Closed before the check, so that a throw does not leave the descriptor open.
  close(fd);
  Check(sized, std::string("size ") + name);
}

}  // namespace

TempTree::TempTree() {
  std::string pattern = std::filesystem::temp_directory_path() / "sizorama-survey-XXXXXX";
  // mkdtemp replaces the X's in the buffer itself, so the root's name is right only after this
  // call.
  Check(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
  root_ = pattern;
}

TempTree::~TempTree() {
  int fd = open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    RemoveContents(fd);
    close(fd);
  }
  rmdir(root_.c_str());
}

void TempTree::AddFolder(const std::string& relative) {
  std::filesystem::create_directories(std::filesystem::path(root_) / relative);
}

void TempTree::AddFile(const std::string& relative, std::uint64_t size) {
  const std::filesystem::path path = std::filesystem::path(root_) / relative;
  std::filesystem::create_directories(path.parent_path());
  WriteSizedFile(AT_FDCWD, path.c_str(), size);
}

void TempTree::AddSymlink(const std::string& relative, const std::string& target) {
  const std::filesystem::path path = std::filesystem::path(root_) / relative;
  std::filesystem::create_directories(path.parent_path());
  Check(symlink(target.c_str(), path.c_str()) == 0, "symlink " + relative);
}

void TempTree::Remove(const std::string& relative) {
  std::filesystem::remove(std::filesystem::path(root_) / relative);
}

void TempTree::AddDeepChain(const std::string& relative, const std::string& name, int depth,
                            std::uint64_t fileSize) {
  AddFolder(relative);
  int fd = open((std::filesystem::path(root_) / relative).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Check(fd >= 0, "open " + relative);
  for (int level = 0; level < depth; ++level) {
    Check(mkdirat(fd, name.c_str(), 0755) == 0, "mkdirat");
    int child = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The parent is closed once the child has been opened, so a chain of any depth keeps just one
    // folder open.
    close(fd);
    Check(child >= 0, "openat");
    fd = child;
    WriteSizedFile(fd, "file", fileSize);
  }
  close(fd);
}

}  // namespace survey::testing
