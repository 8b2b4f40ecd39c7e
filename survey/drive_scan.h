// The walk of one drive: every folder, depth first, a folder's files before its subfolders,
// recording each file's size in the size list and the running total.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string_view>

#include "platform/kernel/find_files.h"
#include "platform/win32_kernel.h"
#include "survey/allocation_tally.h"
#include "survey/drive_survey.h"

namespace survey {

// The longest search pattern ("X:\folder\...\*.*" and its terminator) the platform takes: a
// folder whose pattern would be longer is counted but not entered.
constexpr std::size_t kScanPathLimit = PLATFORM_PATH_LIMIT;

constexpr std::string_view kTooManyFilesText = "Too many files";

// What the walk needs from its caller, so that it depends on no window.
struct ScanServices {
  // Keeps the caller alive between entries; answers true when the program is quitting.
  std::function<bool()> pump;
  // Shows one line of status (the folder being read, then the totals), replacing the last.
  std::function<void(std::string_view text)> showStatus;
  // Shows a warning; the walk passes kTooManyFilesText when the size list cannot grow.
  std::function<void(std::string_view text)> warn;
  // Offered each subfolder the walk is about to enter, by its folder path ("X:\a\b\"); answers
  // true when another walk takes the folder over, which this walk then neither counts nor enters.
  // Unset, every subfolder is entered here. The distributed walk shares a drive out this way.
  std::function<bool(std::string_view folderPath)> handOff = nullptr;
  // Optional: told the folders counted so far each time the count grows, for a live display.
  std::function<void(std::int32_t folders)> countedFolders = nullptr;
  // Takes each file of several links, with its size, in place of the walk's own register of
  // links: the walk then records no such file, and the caller records each file once when it
  // knows which links other walks met. Unset, the walk records the first link it meets.
  std::function<void(std::uint64_t size, const platform::FoundEntryDetails& details)> takeLinkedFile =
      nullptr;
  // When set, every recorded file's allocated blocks are tallied here.
  AllocationTally* allocation = nullptr;
  // When set, told each folder counted as unreadable: its folder path ("X:\a\b\") and the
  // error code of the failure.
  std::function<void(std::string_view folderPath, DWORD error)> unreadable = nullptr;
  // When set, an entry (file or folder) whose name it answers true for is neither recorded nor
  // entered nor counted.
  std::function<bool(const char* name)> excluded = nullptr;
};

// Choices of what the walk enters.
struct ScanRules {
  // Leaves out every folder whose name begins with '.', not only "." and "..".
  bool skipHiddenFolders = false;
};

struct ScanSummary {
  std::int32_t folderCount = 0;        // the root, every folder entered and every one skipped
  // Counted folders that could not be listed for a reason of their own (permission, I/O error).
  std::int32_t unreadableFolders = 0;
  // Folders not entered because their path is beyond the path limit; counted among the
  // unreadable ones.
  std::int32_t unnamableFolders = 0;
  // Counted folders that were gone (or replaced by something else) when the walk came to them.
  std::int32_t vanishedFolders = 0;
  // Entries listed whose size cannot be known (a folder that may be read but not searched):
  // not recorded, since their size is unknown, not zero.
  std::int32_t unreadableEntries = 0;
  // Further links of files already recorded through another link: not recorded again.
  std::int32_t skippedLinks = 0;
  // Folders left unlisted and files left unrecorded for want of memory or file descriptors;
  // any of them makes the survey incomplete.
  std::int32_t foldersLeftOut = 0;
  std::int32_t filesLeftOut = 0;
  bool totalOverflowed = false;        // the byte total outgrew its digits and is short
  bool interrupted = false;            // the pump cut the walk short
  // The walk ran to its end and left nothing out: the figures are those of the whole drive.
  bool complete = false;
};

// The summary's counts: each adds up over the parts of a tree walked apart.
inline constexpr std::int32_t ScanSummary::*kSummaryCounts[] = {
    &ScanSummary::folderCount,       &ScanSummary::unreadableFolders, &ScanSummary::unnamableFolders,
    &ScanSummary::vanishedFolders,   &ScanSummary::unreadableEntries, &ScanSummary::skippedLinks,
    &ScanSummary::foldersLeftOut,    &ScanSummary::filesLeftOut,
};
// The counts and the three flags after them: a count added to the summary is added above too.
static_assert(sizeof(ScanSummary) == (std::size(kSummaryCounts) + 1) * sizeof(std::int32_t));

// Adds the summary of another part of the same tree: the counts add up, and a part cut short
// or overflowed marks the sum so. `complete` is left as it is: whether the whole is complete is
// for the caller, who knows whether every part was walked.
void AddSummary(ScanSummary& into, const ScanSummary& part);

// Walks drive `driveLetter`: restarts the size list, the running total and fileCount, then
// records every file met. Writes totalBytes at the end, also when cut short.
ScanSummary ScanDrive(DriveSurvey& survey, char driveLetter, const ScanServices& services,
                      const ScanRules& rules = {});

// Walks the subtree at `folderPath` ("X:\a\b\", ending in a backslash) as ScanDrive walks a
// drive, but adds what it records to the size list, the running total and fileCount as they stand
// and shows no totals line. Writes totalBytes (the running total) at the end, also when cut short.
// The subtree's root counts among its folders.
ScanSummary ScanSubtree(DriveSurvey& survey, std::string_view folderPath, const ScanServices& services,
                        const ScanRules& rules = {});

}  // namespace survey
