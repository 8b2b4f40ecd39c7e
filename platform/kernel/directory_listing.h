// One folder's entries with their attributes and sizes, read once and then served to searches.
//
// A listing is read in two steps, the names (getdents64) and then one statx per name, relative to
// the folder's descriptor. Storage grows per folder, never per entry: the entries sit in one
// array and their names, each zero-terminated, in one byte buffer.
//
// A listing holds one part of a folder at most, a bounded number of entries and name bytes, so
// that a folder of millions of entries is read in parts within a fixed amount of memory: a part
// that ends before the folder does leaves the folder's descriptor where the next part begins.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32_kernel.h"

namespace platform {

// Stats `name` in the folder open at `folderFd` without following a final symbolic link;
// answers 0 or the errno value. Tests put another in place to make a stat fail.
using EntryStatFunction = int (*)(int folderFd, const char* name, struct statx* out);
int StatEntryNoFollow(int folderFd, const char* name, struct statx* out);

// Windows reparse tags of the two kinds of reparse point this layer reports.
constexpr DWORD kReparseTagSymlink = 0xA000000C;
constexpr DWORD kReparseTagMountPoint = 0xA0000003;

struct ListedEntry {
  uint32_t nameOffset;  // into the listing's name buffer
  uint16_t nameLength;
  uint8_t listedType;  // DT_DIR and so on, as the listing reported it
  bool vanished;       // gone before its stat; dropped once all are statted
  bool statted;        // its stat succeeded: size, identity and times are known
  DWORD attributes;    // FILE_ATTRIBUTE_* bits
  DWORD reparseTag;    // the tag of a reparse point, else 0
  uint32_t linkCount;
  uint64_t size;
  uint64_t device;           // makedev of the file's device
  uint64_t inode;
  uint64_t allocatedBlocks;  // in 512-byte units
  FILETIME creationTime;
  FILETIME lastAccessTime;
  FILETIME lastWriteTime;
};

class DirectoryListing {
 public:
  // Reads the next part of the names of the folder open at `folderFd` (from where its descriptor
  // stands: the first part of a folder just opened), leaving out "." and ".." and names that do
  // not fit a WIN32_FIND_DATAA. Answers 0 or the errno value of the failed read (ENOMEM when the
  // part does not fit in memory); a failed read leaves the listing empty. Complete() tells
  // whether the folder ended within this part.
  int ReadNames(int folderFd);
  bool Complete() const { return complete_; }
  // Fills attributes, sizes and times with one stat per entry (a second one only for a symbolic
  // link, to see whether it points at a folder). Entries that vanished since ReadNames are
  // dropped. A folder entry is a mount point when its stat says it is the root of a mount; only
  // where the kernel does not say, when it lies on another device than the folder, whose device
  // is then read once with fstat. So a folder on a device of its own that is mounted nowhere (a
  // btrfs subvolume) is an ordinary folder wherever the kernel reports mount roots. The stats of
  // a large folder are shared out over the worker pool; `stat` must be safe to call from several
  // threads. The pool serves one caller at a time, the thread that uses the file services;
  // other threads stat on their own. Listings may be read and statted on several threads at once.
  enum class StatThreads { WorkerPool, CallingThread };
  void StatEntries(int folderFd, EntryStatFunction stat = &StatEntryNoFollow,
                   StatThreads threads = StatThreads::WorkerPool);
  // Leaves out the entries that the listing says are no folders (before StatEntries, so that
  // they cost no stat); those of unknown type stay.
  void KeepOnlyFolders();
  // Empties the listing and keeps its storage for the next folder.
  void Clear();
  // Makes this listing a copy of the entries of `from` that `keep` accepts, names and all. A new
  // listing gets storage of just their size, so that a few entries of a large folder can be held
  // without its storage. Answers 0, or ENOMEM with this listing left empty.
  int CopyEntriesOf(const DirectoryListing& from, bool (*keep)(const ListedEntry&));

  size_t Size() const { return entries_.size(); }
  // Bytes of storage held, used or not.
  size_t StorageBytes() const { return entries_.capacity() * sizeof(ListedEntry) + names_.capacity(); }
  const ListedEntry& Entry(size_t index) const { return entries_[index]; }
  // The entry's name, zero-terminated in the buffer just after the view's end.
  std::string_view NameOf(const ListedEntry& entry) const {
    return std::string_view(names_.data() + entry.nameOffset, entry.nameLength);
  }

 private:
  struct StatJob;
  // Makes room for the entries of one buffer of listing records at once, so that a folder read in
  // one part has its storage allocated once; 0 or ENOMEM.
  int ReserveFor(const char* records, ssize_t bytes);
  static void StatRange(void* job, size_t begin, size_t end);
  void StatEntry(ListedEntry& entry, StatJob& job) const;

  std::vector<ListedEntry> entries_;
  std::vector<char> names_;
  bool complete_ = true;
  off_t resumeOffset_ = 0;  // where the record after the last one taken lies in the folder
};

// The most entries and name bytes one part of a listing holds.
size_t ListingPartEntries();
constexpr size_t kListingPartNameBytes = 1 << 20;

// Reads the folder `relative` below the root open at `rootFd` now, on the calling thread: opens
// it beneath the root (see folder_opening.h), reads the first part of its names and stats them.
// Answers 0 or the errno value of the failed open or read. When the folder goes on beyond the
// part, its descriptor is left open in `continuation` for the next parts; else that is -1.
int ReadFolderListing(int rootFd, std::string_view relative, DirectoryListing& listing, int& continuation);

}  // namespace platform
