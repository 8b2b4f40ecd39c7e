/*
 * Builds a uniquely named folder for one test, fills it on request and deletes it with its
 * contents on destruction. The constructor settles the root path, and the Make methods join their
 * relative names to it. Setup failures throw through Check, while cleanup ignores errors, because
 * an exception leaving a destructor would end the program.
 */
#include "temp_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace kernel_test {
namespace {

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

// Removes what the folder open at `fd` holds, one level at a time relative to descriptors, so
// that trees deeper than the path limit go too.
void RemoveContents(int fd) {
  // closedir also closes the descriptor it was given, so the stream gets a duplicate and `fd`
  // stays usable for the removals below.
  DIR* folder = fdopendir(dup(fd));
  if (!folder) return;
  // All names are gathered first, so that nothing is deleted while the folder is still being read.
  std::vector<std::string> names;
  while (dirent* entry = readdir(folder)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(folder);
  for (const std::string& name : names) {
    // Removes files and symbolic links directly; a folder makes this fail and goes on to the steps
    // below.
    if (unlinkat(fd, name.c_str(), 0) == 0) continue;
    // A test may have left the folder without permissions, which would stop it from being opened
    // and emptied.
    fchmodat(fd, name.c_str(), 0700, 0);
    int child = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child >= 0) {
      RemoveContents(child);
      close(child);
    }
    unlinkat(fd, name.c_str(), AT_REMOVEDIR);
  }
}

}  // namespace

TempTree::TempTree() {
  const char* base = std::getenv("TMPDIR");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/kernel-test-XXXXXX";
  // mkdtemp replaces the X characters in place, so it needs a writable buffer with its own
  // terminator.
  std::vector<char> buffer(templ.begin(), templ.end());
  buffer.push_back('\0');
  Check(mkdtemp(buffer.data()) != nullptr, "mkdtemp failed");
  char* resolved = realpath(buffer.data(), nullptr);
  Check(resolved != nullptr, "realpath failed");
  root_ = resolved;
  std::free(resolved);
}

TempTree::~TempTree() {
  int fd = open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    RemoveContents(fd);
    close(fd);
  }
  rmdir(root_.c_str());
}

void TempTree::MakeFolder(const std::string& relative) const {
  Check(mkdir(PathOf(relative).c_str(), 0755) == 0, "mkdir " + relative);
}

void TempTree::MakeFile(const std::string& relative, long long size) const {
  // O_EXCL turns a name that already exists into an error.
  int fd = open(PathOf(relative).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  Check(fd >= 0, "create " + relative);
  // The outcome is kept until the descriptor is closed, since Check may throw.
  bool sized = ftruncate(fd, size) == 0;
  close(fd);
  Check(sized, "ftruncate " + relative);
}

void TempTree::MakeSymlink(const std::string& relative, const std::string& target) const {
  Check(symlink(target.c_str(), PathOf(relative).c_str()) == 0, "symlink " + relative);
}

}  // namespace kernel_test
