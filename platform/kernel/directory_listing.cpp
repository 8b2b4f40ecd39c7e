#include "platform/kernel/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>

#include "platform/kernel/folder_opening.h"
#include "platform/kernel/worker_pool.h"

namespace platform {
namespace {

// Big enough for a few hundred entries per system call.
constexpr size_t kListingBufferBytes = 64 * 1024;

// Entries of one part of a listing: with their names a few megabytes at most, and enough that
// the stats of a part share out well over the worker pool.
constexpr size_t kListingPartEntries = 16384;

// Folders with fewer entries are statted on the calling thread: waking the worker pool costs
// about as much as a few dozen stats.
constexpr size_t kParallelStatMinimum = 128;
// Entries a worker takes at a time: enough to make taking them cheap, few enough to even out
// the load.
constexpr size_t kStatChunk = 32;

// Seconds from 1601-01-01, where FILETIME counts from, to 1970-01-01.
constexpr int64_t kFileTimeEpochOffsetSeconds = 11644473600;
constexpr int64_t kFileTimeTicksPerSecond = 10000000;
constexpr int64_t kNanosecondsPerFileTimeTick = 100;

constexpr unsigned kStatFields = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_BLOCKS |
                                 STATX_ATIME | STATX_MTIME | STATX_BTIME;

FILETIME ToFileTime(const struct statx_timestamp& time) {
  int64_t seconds = time.tv_sec + kFileTimeEpochOffsetSeconds;
  if (seconds < 0) return FILETIME{0, 0};
  uint64_t ticks =
      static_cast<uint64_t>(seconds) * kFileTimeTicksPerSecond + time.tv_nsec / kNanosecondsPerFileTimeTick;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// The length of the name in the listing record at `record`, `recordLength` bytes long. The
// record ends with the name, its terminating zero and up to 7 bytes of padding to a multiple of
// 8, so the zero lies within the last 8 bytes: only those are looked at.
size_t NameLength(const char* record, unsigned short recordLength) {
  constexpr size_t kNameOffset = offsetof(struct dirent64, d_name);
  constexpr size_t kMostPadding = 8;  // the zero and up to 7 bytes to align the next record
  const size_t shortest = recordLength > kNameOffset + kMostPadding ? recordLength - kNameOffset - kMostPadding : 0;
  const char* name = record + kNameOffset;
  size_t length = shortest;
  while (name[length] != '\0') ++length;
  return length;
}

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The attributes an entry gets from its stat.
DWORD AttributesOf(const struct statx& info, bool mountPoint, bool pointsAtFolder) {
  DWORD attributes = 0;
  bool isLink = S_ISLNK(info.stx_mode);
  bool isFolder = S_ISDIR(info.stx_mode);
  if (isFolder || (isLink && pointsAtFolder)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (isLink || (isFolder && mountPoint)) attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
  if (!isLink && !(info.stx_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

}  // namespace

int StatEntryNoFollow(int folderFd, const char* name, struct statx* out) {
  return statx(folderFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kStatFields, out) == 0 ? 0 : errno;
}

int DirectoryListing::ReadNames(int folderFd) {
  Clear();
  complete_ = false;
  const size_t partEntries = ListingPartEntries();
  // dirent64 records are 8-byte aligned within the buffer.
  alignas(8) char buffer[kListingBufferBytes];
  for (;;) {
    ssize_t filled = getdents64(folderFd, buffer, sizeof buffer);
    if (filled < 0) {
      int error = errno;
      Clear();
      return error;
    }
    if (filled == 0) {
      complete_ = true;
      return 0;
    }
    if (int error = ReserveFor(buffer, filled)) return error;
    for (ssize_t offset = 0; offset < filled;) {
      const char* record = buffer + offset;
      unsigned short recordLength;
      unsigned char type;
      std::memcpy(&recordLength, record + offsetof(struct dirent64, d_reclen), sizeof recordLength);
      std::memcpy(&type, record + offsetof(struct dirent64, d_type), sizeof type);
      const char* name = record + offsetof(struct dirent64, d_name);
      const size_t length = NameLength(record, recordLength);
      if (entries_.size() >= partEntries || names_.size() + length + 1 > kListingPartNameBytes) {
        // The part is full: the next one begins with this record. Its position is where the
        // record before it said the next one lies; the first record of a buffer starts where
        // the read began.
        off_t next = resumeOffset_;
        if (lseek(folderFd, next, SEEK_SET) < 0) {
          int error = errno;
          Clear();
          return error;
        }
        return 0;
      }
      std::memcpy(&resumeOffset_, record + offsetof(struct dirent64, d_off), sizeof resumeOffset_);
      offset += recordLength;
      if (IsDotOrDotDot(name)) continue;
      if (length >= sizeof(WIN32_FIND_DATAA::cFileName)) continue;

      // ReserveFor made room for every record of the buffer, so neither allocates; the entry is
      // built where it stays.
      ListedEntry& entry = entries_.emplace_back();
      entry.nameOffset = static_cast<uint32_t>(names_.size());
      entry.nameLength = static_cast<uint16_t>(length);
      entry.listedType = type;
      names_.insert(names_.end(), name, name + length + 1);
    }
  }
}

int DirectoryListing::ReserveFor(const char* records, ssize_t bytes) {
  size_t entries = 0, nameBytes = 0;
  for (ssize_t offset = 0; offset < bytes;) {
    unsigned short recordLength;
    std::memcpy(&recordLength, records + offset + offsetof(struct dirent64, d_reclen), sizeof recordLength);
    nameBytes += NameLength(records + offset, recordLength) + 1;
    offset += recordLength;
    ++entries;
  }
  // At least double, so that a folder read in many buffers is not copied again for each one,
  // but never beyond what a part holds.
  const size_t partEntries = ListingPartEntries();
  try {
    if (entries_.size() + entries > entries_.capacity()) {
      entries_.reserve(std::min(std::max(entries_.size() + entries, 2 * entries_.capacity()), partEntries));
    }
    if (names_.size() + nameBytes > names_.capacity()) {
      names_.reserve(std::min(std::max(names_.size() + nameBytes, 2 * names_.capacity()), kListingPartNameBytes));
    }
  } catch (const std::bad_alloc&) {
    Clear();
    return ENOMEM;
  }
  return 0;
}

struct DirectoryListing::StatJob {
  StatJob(DirectoryListing* owner, int folder, EntryStatFunction statEntry)
      : listing(owner), folderFd(folder), stat(statEntry) {}

  DirectoryListing* const listing;
  const int folderFd;
  const EntryStatFunction stat;

  // Whether the folder `info` describes has another file system mounted on it. The entry's own
  // stat tells, on kernels that report mount roots; elsewhere its device is compared with the
  // folder's, read once for the whole listing and only when first needed.
  bool IsMountPoint(const struct statx& info) {
    if (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) return info.stx_attributes & STATX_ATTR_MOUNT_ROOT;
    std::call_once(folderDeviceRead, [this] {
      struct stat self;
      if (fstat(folderFd, &self) != 0) return;
      folderDevice = self.st_dev;
      folderDeviceKnown = true;
    });
    // A folder whose device cannot be read (fstat of an open folder does not fail in practice)
    // shows its entries as plain folders.
    return folderDeviceKnown && makedev(info.stx_dev_major, info.stx_dev_minor) != folderDevice;
  }

 private:
  std::once_flag folderDeviceRead;
  bool folderDeviceKnown = false;
  dev_t folderDevice = 0;
};

void DirectoryListing::StatEntries(int folderFd, EntryStatFunction stat, StatThreads threads) {
  StatJob job(this, folderFd, stat);
  if (threads == StatThreads::WorkerPool && entries_.size() >= kParallelStatMinimum) {
    WorkerPool::Run(entries_.size(), kStatChunk, &StatRange, &job);
  } else {
    StatRange(&job, 0, entries_.size());
  }
  auto gone =
      std::remove_if(entries_.begin(), entries_.end(), [](const ListedEntry& e) { return e.vanished; });
  entries_.erase(gone, entries_.end());
}

void DirectoryListing::StatRange(void* job, size_t begin, size_t end) {
  StatJob& statJob = *static_cast<StatJob*>(job);
  for (size_t i = begin; i < end; ++i) statJob.listing->StatEntry(statJob.listing->entries_[i], statJob);
}

void DirectoryListing::StatEntry(ListedEntry& entry, StatJob& job) const {
  const char* name = names_.data() + entry.nameOffset;
  struct statx info;
  int error = job.stat(job.folderFd, name, &info);
  if (error == ENOENT) {
    entry.vanished = true;
    return;
  }
  if (error != 0) {
    entry.attributes = entry.listedType == DT_DIR   ? FILE_ATTRIBUTE_DIRECTORY
                       : entry.listedType == DT_LNK ? FILE_ATTRIBUTE_REPARSE_POINT
                                                    : 0;
    entry.reparseTag = entry.listedType == DT_LNK ? kReparseTagSymlink : 0;
    entry.size = 0;
  } else {
    bool isLink = S_ISLNK(info.stx_mode);
    bool mountPoint = S_ISDIR(info.stx_mode) && job.IsMountPoint(info);
    struct stat target;
    bool pointsAtFolder = isLink && fstatat(job.folderFd, name, &target, 0) == 0 && S_ISDIR(target.st_mode);
    entry.attributes = AttributesOf(info, mountPoint, pointsAtFolder);
    if (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      entry.reparseTag = isLink ? kReparseTagSymlink : kReparseTagMountPoint;
    }
    entry.size = S_ISREG(info.stx_mode) ? info.stx_size : 0;
    entry.statted = true;
    entry.linkCount = info.stx_nlink;
    entry.device = makedev(info.stx_dev_major, info.stx_dev_minor);
    entry.inode = info.stx_ino;
    entry.allocatedBlocks = info.stx_blocks;
    entry.lastAccessTime = ToFileTime(info.stx_atime);
    entry.lastWriteTime = ToFileTime(info.stx_mtime);
    entry.creationTime = (info.stx_mask & STATX_BTIME) ? ToFileTime(info.stx_btime) : entry.lastWriteTime;
  }
  if (name[0] == '.') entry.attributes |= FILE_ATTRIBUTE_HIDDEN;
  if (entry.attributes == 0) entry.attributes = FILE_ATTRIBUTE_NORMAL;
}

int ReadFolderListing(int rootFd, std::string_view relative, DirectoryListing& listing, int& continuation) {
  continuation = -1;
  int fd = OpenFolderBeneath(rootFd, relative);
  if (fd < 0) return errno;
  int error = listing.ReadNames(fd);
  if (error == 0) listing.StatEntries(fd);
  if (error == 0 && !listing.Complete()) {
    continuation = fd;
  } else {
    close(fd);
  }
  return error;
}

void DirectoryListing::KeepOnlyFolders() {
  auto others = std::remove_if(entries_.begin(), entries_.end(), [](const ListedEntry& e) {
    return e.listedType != DT_DIR && e.listedType != DT_UNKNOWN;
  });
  entries_.erase(others, entries_.end());
}

int DirectoryListing::CopyEntriesOf(const DirectoryListing& from, bool (*keep)(const ListedEntry&)) {
  Clear();
  size_t entries = 0, nameBytes = 0;
  for (const ListedEntry& entry : from.entries_) {
    if (!keep(entry)) continue;
    ++entries;
    nameBytes += entry.nameLength + 1;
  }
  try {
    entries_.reserve(entries);
    names_.reserve(nameBytes);
  } catch (const std::bad_alloc&) {
    return ENOMEM;
  }
  for (const ListedEntry& entry : from.entries_) {
    if (!keep(entry)) continue;
    ListedEntry& copy = entries_.emplace_back(entry);
    copy.nameOffset = static_cast<uint32_t>(names_.size());
    const char* name = from.names_.data() + entry.nameOffset;
    names_.insert(names_.end(), name, name + entry.nameLength + 1);
  }
  complete_ = from.complete_;
  resumeOffset_ = from.resumeOffset_;
  return 0;
}

void DirectoryListing::Clear() {
  entries_.clear();
  names_.clear();
  complete_ = true;
}

namespace {
std::atomic<size_t> partEntriesForTests{0};
}  // namespace

size_t ListingPartEntries() {
  const size_t forTests = partEntriesForTests.load(std::memory_order_relaxed);
  return forTests != 0 ? forTests : kListingPartEntries;
}

namespace testing {
void SetListingPartEntries(size_t entries) { partEntriesForTests.store(entries, std::memory_order_relaxed); }
}  // namespace testing

}  // namespace platform
