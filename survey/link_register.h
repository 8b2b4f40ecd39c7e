// The files of several hard links that a walk has met, so that each is recorded once.
//
// A file's storage belongs to its inode, not to its names: a survey that counted every link
// would count the same bytes several times. Only files of more than one link are remembered, so
// the memory stays with the links and not with the files of the walk.
#pragma once

#include <cstdint>
#include <unordered_set>

namespace survey {

class LinkRegister {
 public:
  enum class Sighting {
    First,    // not met before: record it
    Again,    // another link of a file already recorded: skip it
    Unknown,  // no memory to remember it: whether it was met before cannot be told
  };
  // Notes the file (device, inode) that one of its links shows.
  Sighting Note(std::uint64_t device, std::uint64_t inode);
  // Forgets every file, and gives back the memory.
  void Clear();

 private:
  struct FileId {
    std::uint64_t device;
    std::uint64_t inode;
    bool operator==(const FileId&) const = default;
  };
  struct FileIdHash {
    std::size_t operator()(const FileId& id) const;
  };
  std::unordered_set<FileId, FileIdHash> seen_;
};

}  // namespace survey
