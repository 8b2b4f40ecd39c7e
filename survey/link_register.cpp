#include "survey/link_register.h"

#include <new>

namespace survey {

std::size_t LinkRegister::FileIdHash::operator()(const FileId& id) const {
  // Inodes of one device are mostly close together; the multiplier spreads the device across
  // the bits they leave alike.
  return std::hash<std::uint64_t>{}(id.inode ^ (id.device * 0x9E3779B97F4A7C15ull));
}

LinkRegister::Sighting LinkRegister::Note(std::uint64_t device, std::uint64_t inode) {
  try {
    return seen_.insert(FileId{device, inode}).second ? Sighting::First : Sighting::Again;
  } catch (const std::bad_alloc&) {
    return Sighting::Unknown;
  }
}

void LinkRegister::Clear() { std::unordered_set<FileId, FileIdHash>().swap(seen_); }

}  // namespace survey
