#include "survey/drive_scan.h"

#include <cassert>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/kernel/find_files.h"
#include "platform/kernel/folder_read_ahead.h"
#include "platform/win32_kernel.h"
#include "survey/link_register.h"
#include "survey/running_total.h"
#include "survey/size_list.h"

namespace survey {
namespace {

constexpr char kMatchAll[] = "*.*";
constexpr std::size_t kMatchAllLength = sizeof kMatchAll - 1;

// One open folder: its search, whether the search stands on an entry, and where the folder's
// part of the path ends.
struct FolderLevel {
  HANDLE search = INVALID_HANDLE_VALUE;
  bool hasEntry = false;
  std::size_t pathLength = 0;
};

std::uint64_t EntrySize(const WIN32_FIND_DATAA& entry) {
  return (std::uint64_t{entry.nFileSizeHigh} << 32) | entry.nFileSizeLow;
}

// A subfolder is entered unless it is "." or "..", a system folder, or a reparse point (a mount
// point or symbolic link, which would leave the drive or loop); and, when the rules say so, a
// hidden dot-folder. On Linux a leading '.' marks an ordinary folder that may hold much of a
// home folder, so dot-folders are entered unless asked otherwise. The read-ahead is given the
// same rule, so that it reads only folders the walk enters.
bool EntersFolder(std::string_view name, DWORD attributes, const ScanRules& rules) {
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
  if ((attributes & (FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) return false;
  if (name.empty()) return false;
  return rules.skipHiddenFolders ? name.front() != '.' : name != "." && name != "..";
}

bool IsEnterableFolder(const WIN32_FIND_DATAA& entry, const ScanRules& rules) {
  return EntersFolder(entry.cFileName, entry.dwFileAttributes, rules);
}

// Why a search did not open, as the walk counts it.
enum class ListingOutcome {
  Empty,       // the folder holds nothing the search matches: not a failure
  Vanished,    // gone, or no longer a folder, when the walk came to it
  NoResource,  // no memory or descriptor left for it now: the folder itself is fine
  Unreadable,  // the folder cannot be listed for a reason of its own
};

ListingOutcome OutcomeOfFailedSearch() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_NO_MORE_FILES:
      return ListingOutcome::Empty;
    case ERROR_PATH_NOT_FOUND:
      return ListingOutcome::Vanished;
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_NOT_ENOUGH_MEMORY:
      return ListingOutcome::NoResource;
    default:
      return ListingOutcome::Unreadable;
  }
}

class DriveWalk {
 public:
  DriveWalk(DriveSurvey& survey, std::string_view folderPath, const ScanServices& services,
            const ScanRules& rules)
      : survey_(survey), services_(services), rules_(rules), folderPath_(folderPath) {}

  ~DriveWalk() {
    for (FolderLevel& level : levels_) CloseSearch(level);
  }

  DriveWalk(const DriveWalk&) = delete;
  DriveWalk& operator=(const DriveWalk&) = delete;

  // Walks the whole drive; false when the pump asked to stop.
  bool Run() {
    if (!VisitFolder()) return false;
    while (!levels_.empty()) {
      if (services_.pump()) return false;
      if (FindSubfolder()) {
        folderPath_.append(entry_.cFileName).push_back('\\');
        if (!VisitFolder()) return false;
      } else {
        LeaveFolder();
      }
    }
    return true;
  }

  const ScanSummary& Summary() const { return summary_; }
  void CountAbandonedFolder() { ++summary_.foldersLeftOut; }

 private:
  // Counts the folder at folderPath_, records its files, and leaves its level standing on the
  // first entry of a fresh search for the subfolders. False when the pump asked to stop.
  bool VisitFolder() {
    pattern_.assign(folderPath_).append(kMatchAll);
    CountFolder();
    services_.showStatus(pattern_);

    levels_.push_back(FolderLevel{INVALID_HANDLE_VALUE, false, folderPath_.size()});
    FolderLevel& level = levels_.back();
    level.search = OpenSearch(platform::FindScope::AllEntries);
    if (level.search == INVALID_HANDLE_VALUE) {
      // Nothing of a folder that could not be listed is looked at again.
      CountFailedListing(OutcomeOfFailedSearch());
      return true;
    }
    if (!RecordFiles(level.search)) return false;
    CloseSearch(level);
    // A folder without subfolders is not listed again: reading a huge one afresh would double
    // its cost for nothing.
    if (!sawSubfolder_) return true;

    level.search = OpenSearch(platform::FindScope::FoldersOnly);
    level.hasEntry = level.search != INVALID_HANDLE_VALUE;
    if (!level.hasEntry) {
      // The files are recorded; what failed now is the search for the subfolders.
      const ListingOutcome outcome = OutcomeOfFailedSearch();
      if (outcome == ListingOutcome::NoResource) ++summary_.foldersLeftOut;
      if (outcome == ListingOutcome::Vanished) ++summary_.vanishedFolders;
    }
    return true;
  }

  // A search of the current folder: the walk's first folder by its path, every other one as the
  // subfolder its parent's search stands on, so that it is opened beneath the parent's drive
  // without a path to spell (a name may hold a backslash). The search for subfolders needs no
  // other entry.
  HANDLE OpenSearch(platform::FindScope scope) {
    if (levels_.size() == 1) return FindFirstFileA(pattern_.c_str(), &entry_);
    return platform::FindFirstFileInFolder(levels_[levels_.size() - 2].search, &entry_, scope);
  }

  void CountFailedListing(ListingOutcome outcome) {
    switch (outcome) {
      case ListingOutcome::Empty:
        break;
      case ListingOutcome::Vanished:
        ++summary_.vanishedFolders;
        break;
      case ListingOutcome::NoResource:
        ++summary_.foldersLeftOut;
        break;
      case ListingOutcome::Unreadable:
        CountUnreadable(folderPath_, GetLastError());
        break;
    }
  }

  // The first pass over a folder: every entry that is not a folder is recorded. Its sizes are
  // summed in binary and added to the decimal running total once, at the end or when cut short.
  bool RecordFiles(HANDLE search) {
    const std::int32_t firstRecorded = sizeList.sizeCount;
    unsigned __int128 folderBytes = 0;
    const bool finished = RecordFiles(search, folderBytes);
    AddToTotal(folderBytes, firstRecorded);
    return finished;
  }

  bool RecordFiles(HANDLE search, unsigned __int128& folderBytes) {
    sawSubfolder_ = false;
    do {
      if (services_.pump()) return false;
      if ((entry_.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        sawSubfolder_ = sawSubfolder_ || IsEnterableFolder(entry_, rules_);
        continue;
      }
      if (services_.excluded && services_.excluded(entry_.cFileName)) continue;
      platform::FoundEntryDetails details;
      if (!ShouldRecord(search, details)) continue;
      const std::uint64_t size = EntrySize(entry_);
      if (!AppendSize(size)) {
        ++summary_.filesLeftOut;
        // The rest of this folder goes unrecorded; later folders try to grow the list again.
        services_.warn(kTooManyFilesText);
        sawSubfolder_ = true;  // not all entries were looked at
        return true;
      }
      ++survey_.fileCount;
      folderBytes += size;
      if (services_.allocation != nullptr) TallyFile(*services_.allocation, size, details.allocatedBlocks);
    } while (FindNextFileA(search, &entry_));
    return true;
  }

  // Whether the file entry_ shows is recorded: not when its size is unknown, and not when it is
  // another link of a file recorded already. Leaves the entry's details in `details`.
  bool ShouldRecord(HANDLE search, platform::FoundEntryDetails& details) {
    if (!platform::GetFoundEntryDetails(search, &details) || !details.known) {
      ++summary_.unreadableEntries;
      return false;
    }
    if (details.linkCount <= 1) return true;
    if (services_.takeLinkedFile) {
      services_.takeLinkedFile(EntrySize(entry_), details);
      return false;
    }
    switch (links_.Note(details.device, details.inode)) {
      case LinkRegister::Sighting::First:
        return true;
      case LinkRegister::Sighting::Again:
        ++summary_.skippedLinks;
        return false;
      case LinkRegister::Sighting::Unknown:
        ++summary_.filesLeftOut;
        return false;
    }
    return false;
  }

  void CountUnreadable(std::string_view folderPath, DWORD error) {
    ++summary_.unreadableFolders;
    if (services_.unreadable) services_.unreadable(folderPath, error);
  }

  // Adds the sum of the sizes recorded from `firstRecorded` on to the running total. Where the
  // sum does not fit the total's digits, the sizes are added one by one, so that the total
  // that outgrew its digits is short by exactly the files that file-by-file adding leaves out.
  void AddToTotal(unsigned __int128 bytes, std::int32_t firstRecorded) {
    if (bytes == 0) return;
    if (AddToTotal(bytes)) return;
    for (std::int32_t i = firstRecorded; i < sizeList.sizeCount; ++i) {
      if (sizeList.sizes[i] != 0 && !AddToTotal(sizeList.sizes[i])) summary_.totalOverflowed = true;
    }
  }

  static bool AddToTotal(unsigned __int128 bytes) {
    char text[40];  // 2^128 has 39 digits
    char* end = text + sizeof text;
    char* begin = end;
    do {
      *--begin = static_cast<char>('0' + static_cast<int>(bytes % 10));
      bytes /= 10;
    } while (bytes != 0);
    return AddDigits(runningTotal, std::string_view(begin, end));
  }

  // Steps the current level's search to the next folder to enter, from its current entry on.
  // Folders that no search pattern can name are counted and stepped over.
  bool FindSubfolder() {
    FolderLevel& level = levels_.back();
    for (; level.hasEntry; level.hasEntry = FindNextFileA(level.search, &entry_)) {
      if (!IsEnterableFolder(entry_, rules_)) continue;
      if (services_.excluded && services_.excluded(entry_.cFileName)) continue;
      if (!CanBeNamed(entry_.cFileName)) {
        CountFolder();
        ++summary_.unnamableFolders;
        handOffPath_.assign(folderPath_).append(entry_.cFileName).push_back('\\');
        CountUnreadable(handOffPath_, ERROR_FILENAME_EXCED_RANGE);
        continue;
      }
      if (!HandedOff(entry_.cFileName)) return true;
    }
    return false;
  }

  // Whether the caller has another walk take the subfolder `name` of the current folder. Only a
  // folder its path names can be handed off: one whose name holds a backslash stays here.
  bool HandedOff(const char* name) {
    if (!services_.handOff || std::strchr(name, '\\') != nullptr) return false;
    handOffPath_.assign(folderPath_).append(name).push_back('\\');
    return services_.handOff(handOffPath_);
  }

  void CountFolder() {
    ++summary_.folderCount;
    if (services_.countedFolders) services_.countedFolders(summary_.folderCount);
  }

  // Whether the subfolder `name` of the current folder has a search pattern within the path
  // limit.
  bool CanBeNamed(const char* name) const {
    const std::size_t patternSize = folderPath_.size() + std::strlen(name) + 1 + kMatchAllLength + 1;
    return patternSize <= kScanPathLimit;
  }

  // Closes the current folder and steps its parent's search past it.
  void LeaveFolder() {
    CloseSearch(levels_.back());
    levels_.pop_back();
    if (levels_.empty()) return;
    FolderLevel& parent = levels_.back();
    folderPath_.resize(parent.pathLength);
    parent.hasEntry = FindNextFileA(parent.search, &entry_);
  }

  static void CloseSearch(FolderLevel& level) {
    if (level.search != INVALID_HANDLE_VALUE) FindClose(level.search);
    level.search = INVALID_HANDLE_VALUE;
    level.hasEntry = false;
  }

  DriveSurvey& survey_;
  const ScanServices& services_;
  const ScanRules& rules_;
  LinkRegister links_;
  bool sawSubfolder_ = false;  // the first pass of the current folder met a folder to enter
  std::vector<FolderLevel> levels_;  // one open search per folder level, the root first
  std::string folderPath_;           // the current folder, ending in a backslash
  std::string pattern_;
  std::string handOffPath_;
  WIN32_FIND_DATAA entry_{};
  ScanSummary summary_;
};

// Walks from `folderPath` under a read-ahead and writes the running total into totalBytes.
ScanSummary WalkAndWriteTotal(DriveSurvey& survey, std::string_view folderPath,
                              const ScanServices& services, const ScanRules& rules) {
  ScanSummary summary;
  {
    // The walk lists each folder before its subfolders, in listing order: the order the file
    // services read ahead for.
    platform::FolderReadAhead readAhead(
        [&rules](std::string_view name, DWORD attributes) { return EntersFolder(name, attributes, rules); });
    DriveWalk walk(survey, folderPath, services, rules);
    bool finished = false;
    try {
      finished = walk.Run();
    } catch (const std::bad_alloc&) {
      // Not even the walk's own path or levels fit: it ends here, and what it did not reach is
      // unknown. The folder it stood at counts as left out, which marks the survey incomplete.
      finished = true;
      walk.CountAbandonedFolder();
    }
    summary = walk.Summary();
    summary.interrupted = !finished;
    summary.complete = finished && summary.foldersLeftOut == 0 && summary.filesLeftOut == 0;
  }
  const std::string total = ToDecimalText(runningTotal);
  std::memcpy(survey.totalBytes, total.c_str(), total.size() + 1);
  return summary;
}

}  // namespace

ScanSummary ScanDrive(DriveSurvey& survey, char driveLetter, const ScanServices& services,
                      const ScanRules& rules) {
  assert(services.pump && services.showStatus && services.warn);
  survey.fileCount = 0;
  sizeList.sizeCount = 0;
  runningTotal = DigitString{};
  FromDecimalText("0", runningTotal);

  const std::string root = std::string{driveLetter} + ":\\";
  const ScanSummary summary = WalkAndWriteTotal(survey, root, services, rules);
  if (!summary.interrupted) {
    const std::string totals = "  Total files:  " + std::to_string(survey.fileCount) +
                               "  Total folders:  " + std::to_string(summary.folderCount);
    services.showStatus(totals);
  }
  return summary;
}

ScanSummary ScanSubtree(DriveSurvey& survey, std::string_view folderPath, const ScanServices& services,
                        const ScanRules& rules) {
  assert(services.pump && services.showStatus && services.warn);
  assert(!folderPath.empty() && folderPath.back() == '\\');
  return WalkAndWriteTotal(survey, folderPath, services, rules);
}

void AddSummary(ScanSummary& into, const ScanSummary& part) {
  for (std::int32_t ScanSummary::*count : kSummaryCounts) into.*count += part.*count;
  into.totalOverflowed = into.totalOverflowed || part.totalOverflowed;
  into.interrupted = into.interrupted || part.interrupted;
}

}  // namespace survey
