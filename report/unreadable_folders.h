// Names the folders the walk could not read on standard error, as du and find do: one line each
// with the path and the reason, the first few, then how many more there were.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/win32_base.h"

namespace report {

// At most this many folders are named; the rest are only counted.
constexpr int kNamedUnreadableFolders = 20;

class UnreadableFolders {
 public:
  // `root` is the folder drive paths ("X:\a\b\") stand for.
  UnreadableFolders(std::FILE* stream, std::string root) : stream_(stream), root_(std::move(root)) {}

  // Called by the walk for each unreadable folder.
  void Add(std::string_view folderPath, DWORD error);
  // Writes the count of the folders not named, if any.
  void Finish();
  int Count() const { return count_; }

  // The folder's path in the file system, from its drive path.
  std::string PathOf(std::string_view folderPath) const;
  static std::string_view Reason(DWORD error);

 private:
  std::FILE* stream_;
  std::string root_;
  int count_ = 0;
};

}  // namespace report
