// A file written whole or not at all: the content goes to a temporary file in the same folder,
// which takes the file's name only once it is complete, so a failed run never leaves half a
// file and never spoils an earlier one.
#pragma once

#include <string>
#include <string_view>

namespace report {

class ReplacingFile {
 public:
  // Creates the temporary file beside `path`; Ok() tells whether that worked.
  explicit ReplacingFile(std::string path);
  // Removes the temporary file unless Commit succeeded.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool Ok() const { return fd_ >= 0 || committed_; }
  // The temporary file, for writers that open a file by name.
  const std::string& TemporaryPath() const { return temporary_; }
  bool Write(std::string_view bytes);
  // Flushes the temporary file to the disk and renames it to the path.
  bool Commit();
  // Why the last step failed.
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const std::string& what);

  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  bool committed_ = false;
  std::string error_;
};

// Writes `content` to `path` through a ReplacingFile; false with `error` set when it fails.
bool ReplaceFileContents(const std::string& path, std::string_view content, std::string& error);

}  // namespace report
