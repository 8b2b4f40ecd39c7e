/*
 * Writes a file by way of a hidden temporary neighbour that is renamed over the target at the end.
 * The calls go constructor, Write as often as needed, then Commit; ReplaceFileContents runs that
 * sequence for content already in memory. The descriptor, the temporary name and the committed
 * flag tell the destructor what is left to clean up.
 */
#include "report/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace report {

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {
  const std::size_t slash = path_.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  std::string pattern = folder + "." + name + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkstemp replaces the X's in place, so it needs a writable, null-terminated buffer. For
  // "out/a.txt" the pattern is "out/.a.txt.XXXXXX".
  fd_ = mkstemp(buffer.data());
  if (fd_ < 0) {
    Fail("cannot create a file in the folder of '" + path_ + "'");
    return;
  }
  temporary_ = buffer.data();
  // mkstemp makes the file private; the report gets the permissions a new file usually has.
  const mode_t mask = umask(0);
  umask(mask);
  // With a umask of 022 this gives 0644.
  fchmod(fd_, 0666 & ~mask);
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) close(fd_);
  if (!committed_ && !temporary_.empty()) unlink(temporary_.c_str());
}

bool ReplacingFile::Fail(const std::string& what) {
  error_ = what + ": " + std::strerror(errno);
  return false;
}

bool ReplacingFile::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      // A signal arriving before a byte was written is no failure; the same bytes are tried again.
      if (errno == EINTR) continue;
      return Fail("cannot write '" + path_ + "'");
    }
    // write may take fewer bytes than asked, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool ReplacingFile::Commit() {
  if (fd_ < 0) return false;
  // The content is synced before the rename, so the final name is not given to data still waiting
  // to reach the disk. close runs even if fsync failed, and fd_ is reset so that the destructor
  // does not close it twice.
  const bool synced = fsync(fd_) == 0;
  const bool closed = close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed) return Fail("cannot write '" + path_ + "'");
  if (rename(temporary_.c_str(), path_.c_str()) != 0) return Fail("cannot replace '" + path_ + "'");
  committed_ = true;
  return true;
}

bool ReplaceFileContents(const std::string& path, std::string_view content, std::string& error) {
  ReplacingFile file(path);
  const bool ok = file.Ok() && file.Write(content) && file.Commit();
  if (!ok) error = file.Error();
  return ok;
}

}  // namespace report
