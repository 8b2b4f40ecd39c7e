/*
 * Builds a throwaway folder tree on the real file system and takes it down again. The constructor
 * fixes an absolute root, each adding method joins its relative path to that root and makes parent
 * folders first, and the destructor empties the root and then removes it. System calls that must
 * succeed go through one helper that turns errno into an exception, so errno has to survive until
 * that helper runs. Work on very deep or locked trees goes through folder descriptors instead of
 * full paths.
 */
#include "tests/support/temp_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace test_support {
namespace {

// Reads errno at the moment of the call, so nothing that may change errno should run between the
// failing system call and this.
void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Removes what the folder open at `fd` holds, one level at a time relative to descriptors, so
// that trees deeper than the path limit go too. Folders a test locked are opened up first.
void RemoveContents(int fd) {
  // closedir also closes the descriptor given to fdopendir; the duplicate keeps `fd` usable for
  // the unlinkat calls below.
  DIR* folder = fdopendir(dup(fd));
  if (folder == nullptr) return;
  // Names are collected first, so that the folder is not changed while it is being read and its
  // stream is closed before the recursion goes deeper.
  std::vector<std::string> names;
  while (dirent* entry = readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
  }
  closedir(folder);
  for (const std::string& name : names) {
    // Files and symbolic links go here, a link without touching its target. A folder makes this
    // call fail and falls through to the steps below.
    if (unlinkat(fd, name.c_str(), 0) == 0) continue;
    // Must come before openat: a folder of mode 0 cannot be opened by an ordinary user.
    fchmodat(fd, name.c_str(), 0700, 0);
    int child = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child >= 0) {
      RemoveContents(child);
      close(child);
    }
    unlinkat(fd, name.c_str(), AT_REMOVEDIR);
  }
}

// An existing file is emptied first, then stretched to `size`; the stretched part reads as zeros.
void WriteSizedFile(int folderFd, const char* name, std::uint64_t size) {
  int fd = openat(folderFd, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Check(fd >= 0, std::string("create ") + name);
  const bool sized = ftruncate(fd, static_cast<off_t>(size)) == 0;
  close(fd);
  Check(sized, std::string("size ") + name);
}

}  // namespace

TempTree::TempTree() {
  // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
  // buffer.
  std::string pattern = std::filesystem::temp_directory_path() / "sizorama-test-XXXXXX";
  Check(mkdtemp(pattern.data()) != nullptr, "mkdtemp " + pattern);
  // Resolves links in the temporary path itself; the buffer comes from malloc, hence the free
  // below.
  char* resolved = realpath(pattern.c_str(), nullptr);
  Check(resolved != nullptr, "realpath " + pattern);
  root_ = resolved;
  std::free(resolved);
}

// Failures are passed over, since a destructor should not throw; rmdir comes last because it takes
// an empty folder only.
TempTree::~TempTree() {
  int fd = open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    RemoveContents(fd);
    close(fd);
  }
  rmdir(root_.c_str());
}

void TempTree::AddFolder(const std::string& relative) const {
  std::filesystem::create_directories(PathOf(relative));
}

void TempTree::AddFile(const std::string& relative, std::uint64_t size) const {
  const std::filesystem::path path = PathOf(relative);
  std::filesystem::create_directories(path.parent_path());
  // The path is absolute, so AT_FDCWD has no effect on where the file goes.
  WriteSizedFile(AT_FDCWD, path.c_str(), size);
}

std::string TempTree::AddTextFile(const std::string& relative, const std::string& text) const {
  const std::filesystem::path path = PathOf(relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  // A stream that failed to open stays failed, so this one check covers opening, writing and
  // flushing.
  Check(static_cast<bool>(out.flush()), "write " + relative);
  return path.string();
}

// `target` is stored as given, not joined to the root: ".." at "a/loop" leads to the root, and a
// target that does not exist is accepted.
void TempTree::AddSymlink(const std::string& relative, const std::string& target) const {
  const std::filesystem::path path = PathOf(relative);
  std::filesystem::create_directories(path.parent_path());
  Check(symlink(target.c_str(), path.c_str()) == 0, "symlink " + relative);
}

void TempTree::Remove(const std::string& relative) const {
  // A missing entry is no error here, while a folder that still holds something throws.
  std::filesystem::remove(PathOf(relative));
}

// With depth 40 and fileSize 3 this makes 40 folders and 40 files, 120 bytes in all; `relative`
// itself gets no file. A folder `name` already there makes mkdirat fail and so throws.
void TempTree::AddDeepChain(const std::string& relative, const std::string& name, int depth,
                            std::uint64_t fileSize) const {
  AddFolder(relative);
  int fd = open(PathOf(relative).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Check(fd >= 0, "open " + relative);
  for (int level = 0; level < depth; ++level) {
    const bool made = mkdirat(fd, name.c_str(), 0755) == 0;
    const int child = made ? openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    // close may overwrite errno, so the cause of the failure is kept across it. Closing the parent
    // at each step holds one folder open, however deep the chain.
    const int error = errno;
    close(fd);
    errno = error;
    Check(child >= 0, "make folder " + name);
    fd = child;
    WriteSizedFile(fd, "file", fileSize);
  }
  close(fd);
}

void TempTree::AddManyFiles(const std::string& relative, int folders, int files) const {
  for (int f = 0; f < folders; ++f) {
    // An empty `relative` means the root; without this case the name would begin with a slash.
    const std::string folder = relative.empty() ? std::to_string(f) : relative + "/" + std::to_string(f);
    AddFolder(folder);
    const int fd = open(PathOf(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Check(fd >= 0, "open " + folder);
    for (int i = 0; i < files; ++i) {
      const int file = openat(fd, std::to_string(i).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (file < 0) {
        const int error = errno;
        close(fd);
        errno = error;
        Check(false, "create a file in " + folder);
      }
      close(file);
    }
    close(fd);
  }
}

}  // namespace test_support
