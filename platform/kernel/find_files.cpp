// FindFirstFileA, FindNextFileA and FindClose over directory listings.
//
// A search reads its folder's whole listing when it opens and then walks it: one getdents64 pass
// and one statx per entry, and nothing more for the folder itself. The listing last read is kept
// for the search right after it: when that search names the same folder, it is served from the
// kept listing without reading or statting anything. The survey lists every folder twice in a
// row, once for files and once for subfolders, so this halves its system calls. A listing serves
// one such repeat only, so that a later search of the same folder reads it afresh, and a search
// of any other folder in between ends the reuse.
//
// The repeat does not look at the folder again, so it shows the entries of a moment before. A
// change made between two back-to-back searches races with them, and no answer is better: a
// fresh read could as well have come just before the change, and checking the folder's times
// would cost a statx per repeat and still miss a change within its file system's clock tick.
//
// Every folder is opened beneath its drive's root (folder_opening.h), never by following a
// link. A search may also be opened on the subfolder that another search stands on, by that
// entry's name: so a walk enters any folder the file system allows, a name that holds a
// backslash included, without spelling its path.
//
// While a FolderReadAhead scope is open, listings come from its read-ahead instead of being read
// on the spot. The file services serve one thread.
#include "platform/kernel/find_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/kernel/directory_listing.h"
#include "platform/kernel/drive_table.h"
#include "platform/kernel/folder_opening.h"
#include "platform/kernel/listing_read_ahead.h"
#include "platform/kernel/win32_path.h"

namespace {

using platform::DirectoryListing;
using platform::ListedEntry;

// Listings kept for reuse when searches end, so that storage is not allocated per folder anew;
// the storage of a huge folder is given back rather than kept for the rest of the run.
constexpr size_t kMaxSpareListings = 8;
constexpr size_t kMaxSpareListingBytes = 4 << 20;

constexpr size_t kNoEntry = SIZE_MAX;

// A search for subfolders holds a copy of just the folders of a listing of this size or more,
// rather than the listing: the walk keeps the search of every folder above the one it is in,
// and the upper folders of a drive often hold thousands of files.
constexpr size_t kFoldersCopiedFromBytes = 16 << 10;

struct Search {
  std::shared_ptr<DirectoryListing> listing;
  char letter = 0;              // its drive, looked up again for a search opened below it
  std::string relativeFolder;  // below the drive's root, '/'-separated; empty for the root
  std::string pattern;
  size_t position = 0;  // the next place to look at: the dot entries first, when listed
  size_t dotEntries = 0;
  size_t answered = kNoEntry;  // the place of the entry last answered
  int continuation = -1;       // the folder's descriptor while parts of it are still to be read
  bool foldersOnly = false;
};

// Ends the reading of a folder in parts.
void CloseContinuation(Search& search) {
  if (search.continuation >= 0) close(search.continuation);
  search.continuation = -1;
}

// Reads the next part of a folder read in parts into the search's listing; false at the end of
// the folder or when the read fails (the rest of the folder is then not listed).
bool ReadNextPart(Search& search) {
  if (search.continuation < 0) return false;
  DirectoryListing& listing = *search.listing;
  const bool read = listing.ReadNames(search.continuation) == 0 && (listing.Size() > 0 || !listing.Complete());
  if (read && search.foldersOnly) listing.KeepOnlyFolders();
  if (read) listing.StatEntries(search.continuation);
  if (!read || listing.Complete()) CloseContinuation(search);
  search.position = 0;
  search.dotEntries = 0;
  return read;
}

// The listing read last, kept to serve the next search when it names the same folder.
struct LastListing {
  std::shared_ptr<DirectoryListing> listing;
  std::string folder;
  bool repeatServed = false;
};

platform::HandleTable<Search> searches(platform::HandleKind::Find);
LastListing lastListing;
std::vector<std::shared_ptr<DirectoryListing>> spareListings;

constexpr const char* kDotNames[] = {".", ".."};

// Gives a listing back for reuse once nothing else holds it: to the read-ahead's readers while
// they read the listings, else to the searches that read their own.
void Release(std::shared_ptr<DirectoryListing>& listing) {
  if (listing && listing.use_count() == 1 && listing->StorageBytes() <= kMaxSpareListingBytes) {
    listing->Clear();
    if (platform::ListingReadAhead* readAhead = platform::ActiveListingReadAhead()) {
      readAhead->Recycle(std::move(listing));
    } else if (spareListings.size() < kMaxSpareListings) {
      spareListings.push_back(std::move(listing));
    }
  }
  listing.reset();
}

std::shared_ptr<DirectoryListing> FreshListing() {
  if (spareListings.empty()) return std::make_shared<DirectoryListing>();
  std::shared_ptr<DirectoryListing> listing = std::move(spareListings.back());
  spareListings.pop_back();
  return listing;
}

DWORD ErrorOfErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:   // a link now stands where the folder was
    case EXDEV:   // another file system now stands there
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case ENOMEDIUM:
    case ENXIO:
      return ERROR_NOT_READY;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// The listing of the folder `relative` of `drive`: the last one read when this is its first
// repeat, else a new one. Null with the error set on failure. A folder larger than one part of
// a listing comes with its descriptor in `continuation`, for the search alone: it is read anew
// by the next search, never served again.
std::shared_ptr<DirectoryListing> ListingOf(const platform::Drive& drive, const std::string& relative,
                                            int& continuation) {
  continuation = -1;
  std::string folder = drive.rootFolder;
  if (!relative.empty()) platform::AppendPathPart(folder, relative);
  if (lastListing.listing && !lastListing.repeatServed && lastListing.folder == folder) {
    lastListing.repeatServed = true;
    return lastListing.listing;
  }
  Release(lastListing.listing);

  platform::DriveRoot root(drive);
  if (root.Fd() < 0) {
    SetLastError(ErrorOfErrno(root.Error()));
    return nullptr;
  }
  std::shared_ptr<DirectoryListing> listing;
  int error = 0;
  if (platform::ListingReadAhead* readAhead = platform::ActiveListingReadAhead()) {
    platform::ListingReadAhead::Taken taken = readAhead->Take(root.Fd(), relative);
    listing = std::move(taken.listing);
    error = taken.error;
    continuation = taken.folderFd;
  } else {
    listing = FreshListing();
    error = platform::ReadFolderListing(root.Fd(), relative, *listing, continuation);
  }
  if (error != 0) {
    Release(listing);
    SetLastError(ErrorOfErrno(error));
    return nullptr;
  }
  if (continuation < 0) lastListing = LastListing{listing, folder, false};
  return listing;
}

void FillDotEntry(const char* name, WIN32_FIND_DATAA& data) {
  std::memset(&data, 0, sizeof data);
  data.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN;
  std::strcpy(data.cFileName, name);
}

void FillEntry(const DirectoryListing& listing, const ListedEntry& entry, WIN32_FIND_DATAA& data) {
  data.dwFileAttributes = entry.attributes;
  data.ftCreationTime = entry.creationTime;
  data.ftLastAccessTime = entry.lastAccessTime;
  data.ftLastWriteTime = entry.lastWriteTime;
  data.nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
  data.nFileSizeLow = static_cast<DWORD>(entry.size);
  data.dwReserved0 = entry.reparseTag;
  data.dwReserved1 = 0;
  std::string_view name = listing.NameOf(entry);
  std::memcpy(data.cFileName, name.data(), name.size() + 1);  // fits: ReadNames checked it
  data.cAlternateFileName[0] = '\0';
}

// What a search for subfolders answers: folders, not links to them.
bool IsSubfolder(const ListedEntry& entry) {
  return (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && entry.reparseTag != platform::kReparseTagSymlink;
}

// The listing a search for subfolders keeps: a copy of the subfolders alone where that saves
// much storage. The listing is still served whole to a search of every entry when that search
// comes first; it is copied once served again.
std::shared_ptr<DirectoryListing> SubfoldersOf(std::shared_ptr<DirectoryListing> listing) {
  const bool servedAgain = lastListing.listing != listing || lastListing.repeatServed;
  if (!servedAgain || listing->StorageBytes() < kFoldersCopiedFromBytes) return listing;
  size_t subfolders = 0;
  for (size_t i = 0; i < listing->Size(); ++i) subfolders += IsSubfolder(listing->Entry(i));
  if (subfolders > listing->Size() / 2) return listing;
  std::shared_ptr<DirectoryListing> copy;
  try {
    copy = std::make_shared<DirectoryListing>();
  } catch (const std::bad_alloc&) {
    return listing;
  }
  if (copy->CopyEntriesOf(*listing, &IsSubfolder) != 0) return listing;
  if (lastListing.listing == listing) lastListing.listing = copy;
  Release(listing);
  return copy;
}

// Moves the search to its next matching entry and fills `data`; false when there is none.
bool Advance(Search& search, WIN32_FIND_DATAA& data) {
  const DirectoryListing& listing = *search.listing;
  while (search.position < search.dotEntries + listing.Size() || ReadNextPart(search)) {
    size_t place = search.position++;
    if (place < search.dotEntries) {
      if (!platform::MatchesPattern(search.pattern, kDotNames[place])) continue;
      FillDotEntry(kDotNames[place], data);
      search.answered = place;
      return true;
    }
    const ListedEntry& entry = listing.Entry(place - search.dotEntries);
    if (search.foldersOnly && !IsSubfolder(entry)) continue;
    if (!platform::MatchesPattern(search.pattern, listing.NameOf(entry))) continue;
    FillEntry(listing, entry, data);
    search.answered = place;
    return true;
  }
  search.answered = kNoEntry;
  return false;
}

// Opens a search of `pattern` in the folder `relative` of `drive` and answers its first entry.
HANDLE OpenSearch(const platform::Drive& drive, std::string relative, std::string pattern,
                  WIN32_FIND_DATAA& data, bool foldersOnly = false) {
  if (drive.rootFolder.size() + 1 + relative.size() >= PLATFORM_PATH_LIMIT) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return INVALID_HANDLE_VALUE;
  }
  Search search;
  search.listing = ListingOf(drive, relative, search.continuation);
  if (!search.listing) return INVALID_HANDLE_VALUE;
  if (foldersOnly && search.continuation < 0) search.listing = SubfoldersOf(std::move(search.listing));
  search.letter = drive.letter;
  search.dotEntries = relative.empty() ? 0 : std::size(kDotNames);
  search.relativeFolder = std::move(relative);
  search.pattern = std::move(pattern);
  search.foldersOnly = foldersOnly;
  if (!Advance(search, data)) {
    CloseContinuation(search);
    Release(search.listing);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  try {
    return platform::ToHandle<HANDLE>(searches.Add(std::move(search)));
  } catch (const std::bad_alloc&) {
    CloseContinuation(search);
    Release(search.listing);
    throw;
  }
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  try {
    platform::SearchPathParse parsed = platform::ParseSearchPath(pattern);
    if (!parsed.ok) {
      SetLastError(parsed.error);
      return INVALID_HANDLE_VALUE;
    }
    const platform::Drive* drive = platform::CurrentDriveTable().Find(parsed.path.letter);
    if (!drive) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
    return OpenSearch(*drive, std::move(parsed.path.relativeFolder), std::move(parsed.path.pattern), *data);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
}

HANDLE platform::FindFirstFileInFolder(HANDLE parentSearch, LPWIN32_FIND_DATAA data, FindScope scope) {
  Search* parent = searches.Find(platform::FromHandle(parentSearch));
  if (!parent) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_HANDLE_VALUE;
  }
  if (!data || parent->answered == kNoEntry || parent->answered < parent->dotEntries) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const DirectoryListing& listing = *parent->listing;
  const ListedEntry& entry = listing.Entry(parent->answered - parent->dotEntries);
  if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    SetLastError(ERROR_DIRECTORY);
    return INVALID_HANDLE_VALUE;
  }
  const platform::Drive* drive = platform::CurrentDriveTable().Find(parent->letter);
  if (!drive) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  try {
    std::string relative = parent->relativeFolder;
    if (!relative.empty()) relative.push_back('/');
    relative.append(listing.NameOf(entry));
    return OpenSearch(*drive, std::move(relative), "*.*", *data, scope == FindScope::FoldersOnly);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
}

BOOL FindNextFileA(HANDLE handle, LPWIN32_FIND_DATAA data) {
  Search* search = searches.Find(platform::FromHandle(handle));
  if (!search) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!Advance(*search, *data)) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  return TRUE;
}

BOOL platform::GetFoundEntryDetails(HANDLE handle, FoundEntryDetails* details) {
  Search* search = searches.Find(platform::FromHandle(handle));
  if (!search) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!details) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (search->answered == kNoEntry) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *details = FoundEntryDetails{};
  if (search->answered < search->dotEntries) return TRUE;
  const ListedEntry& entry = search->listing->Entry(search->answered - search->dotEntries);
  if (!entry.statted) return TRUE;
  details->known = true;
  details->device = entry.device;
  details->inode = entry.inode;
  details->linkCount = entry.linkCount;
  details->allocatedBlocks = entry.allocatedBlocks;
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  Search* search = searches.Find(platform::FromHandle(handle));
  if (!search) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  CloseContinuation(*search);
  std::shared_ptr<DirectoryListing> listing = std::move(search->listing);
  searches.Remove(platform::FromHandle(handle));
  Release(listing);
  return TRUE;
}
