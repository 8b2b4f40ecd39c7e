/*
 * Builds the table of drive letters, either from the mount table or from the text of an
 * environment variable, and answers lookups in it. The first call to CurrentDriveTable builds the
 * one shared table, which later calls reuse and MapFolder extends in place. Both ways of building,
 * and MapFolder too, end in Set, which fills one slot per letter.
 */
#include "platform/kernel/drive_table.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/kernel/block_device.h"
#include "platform/kernel/drive_mapping.h"
#include "platform/kernel/drives_variable.h"
#include "platform/kernel/kernel_testing.h"

namespace platform {
namespace {

constexpr const char* kMountInfoFile = "/proc/self/mountinfo";
constexpr const char* kDrivesVariable = "SIZORAMA_DRIVES";

// Empty until first use, and again after a reset, which makes the next CurrentDriveTable call read
// the environment anew.
std::optional<DriveTable> currentTable;

bool IsDirectory(const std::string& folder) {
  struct stat info;
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A path that cannot be resolved comes back unchanged. realpath allocates its result with malloc,
// so it is freed after copying.
std::string CanonicalPath(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string result(resolved);
  std::free(resolved);
  return result;
}

// A drive for `folder` whose type, unless given, is that of the file system holding it.
Drive DriveForFolder(char letter, const std::string& folder, std::optional<UINT> type,
                     const std::vector<MountEntry>& mounts) {
  // Links are resolved only to find the mount: for a folder /data that links to /mnt/disk, the
  // mount holding /mnt/disk is looked up while the drive's root stays /data.
  const MountEntry* holder = MountHolding(mounts, CanonicalPath(folder));
  dev_t device = holder ? BlockDeviceOf(*holder) : 0;
  UINT driveType = DRIVE_UNKNOWN;
  if (type) {
    driveType = *type;
  } else if (holder) {
    driveType = ClassifyDrive(*holder, InspectBlockDevice(device));
  }
  return Drive{letter, folder, driveType, device};
}

DriveTable BuildFromSystem() {
  const std::vector<MountEntry>& mounts = SystemMounts();
  const char* drives = std::getenv(kDrivesVariable);
  // A variable that is set replaces the mounted file systems altogether: when none of its entries
  // is usable, the table has no drives, not even C:.
  if (!drives) return DriveTable::FromMounts(mounts);
  std::string problems;
  DriveTable table = DriveTable::FromSpec(drives, mounts, &problems);
  std::fputs(problems.c_str(), stderr);
  return table;
}

}  // namespace

DriveTable DriveTable::FromMounts(const std::vector<MountEntry>& mounts) {
  DriveTable table;
  for (const DriveAssignment& assignment : AssignDriveLetters(mounts)) {
    const MountEntry& mount = mounts[assignment.mountIndex];
    dev_t device = BlockDeviceOf(mount);
    table.Set(
        Drive{assignment.letter, mount.mountPoint, ClassifyDrive(mount, InspectBlockDevice(device)), device});
  }
  // Without a readable mount table the root is still there to survey.
  if (!table.Find('C')) table.Set(Drive{'C', "/", DRIVE_UNKNOWN, 0});
  return table;
}

DriveTable DriveTable::FromSpec(std::string_view drives, const std::vector<MountEntry>& mounts,
                                std::string* problems) {
  DriveSpec parsed = ParseDriveSpec(drives);
  auto report = [&](const std::string& entry, const std::string& reason) {
    if (problems)
      *problems += std::string(kDrivesVariable) + ": entry '" + entry + "' skipped: " + reason + "\n";
  };
  for (const DriveSpecProblem& problem : parsed.problems) report(problem.entry, problem.reason);

  DriveTable table;
  for (const DriveSpecEntry& entry : parsed.entries) {
    if (!IsDirectory(entry.folder)) {
      report(std::string(1, entry.letter) + "=" + entry.folder, "'" + entry.folder + "' is not a directory");
      continue;
    }
    table.Set(DriveForFolder(entry.letter, entry.folder, entry.type, mounts));
  }
  return table;
}

const Drive* DriveTable::Find(char letter) const {
  char upper = NormalizeDriveLetter(letter);
  if (!upper) return nullptr;
  const std::optional<Drive>& drive = drives_[upper - 'A'];
  return drive ? &*drive : nullptr;
}

DWORD DriveTable::LetterMask() const {
  DWORD mask = 0;
  for (int i = 0; i < kLetterCount; ++i) {
    if (drives_[i]) mask |= DWORD{1} << i;
  }
  return mask;
}

char DriveTable::MapFolder(const std::string& folder, const std::vector<MountEntry>& mounts) {
  if (folder.empty() || folder[0] != '/' || !IsDirectory(folder)) return 0;
  std::string trimmed = folder;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  // Starts at D:, so A:, B: and C: are not handed out even when free. A folder mapped twice gets
  // two letters, as its path is not compared with the drives present.
  for (char letter = 'D'; letter <= 'Z'; ++letter) {
    if (!drives_[letter - 'A']) {
      Set(DriveForFolder(letter, trimmed, std::nullopt, mounts));
      return letter;
    }
  }
  return 0;
}

// The letter must be upper case A to Z, as it indexes the array unchecked; a drive already there
// is overwritten.
void DriveTable::Set(Drive drive) { drives_[drive.letter - 'A'] = std::move(drive); }

DriveTable& CurrentDriveTable() {
  if (!currentTable) currentTable = BuildFromSystem();
  return *currentTable;
}

const std::vector<MountEntry>& SystemMounts() {
  // Read on the first call and kept for the run, so later mounts do not appear, not even after the
  // drive table is reset.
  static const std::vector<MountEntry> mounts = [] {
    std::ifstream in(kMountInfoFile);
    std::stringstream text;
    text << in.rdbuf();
    return ParseMountInfo(text.str());
  }();
  return mounts;
}

char NormalizeDriveLetter(char c) {
  if (c >= 'A' && c <= 'Z') return c;
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return 0;
}

namespace internal {
void ReplaceCurrentDriveTable(std::optional<DriveTable> table) { currentTable = std::move(table); }
}  // namespace internal

char MapFolderAsDrive(const std::string& absoluteFolder) {
  return CurrentDriveTable().MapFolder(absoluteFolder, SystemMounts());
}

std::string DriveRootFolder(char letter) {
  const Drive* drive = CurrentDriveTable().Find(letter);
  return drive ? drive->rootFolder : std::string();
}

namespace testing {

void SetDriveTable(std::string_view drives) {
  std::string problems;
  // Unlike the build on first use, this parses at once and replaces any table in use, folders
  // mapped by MapFolderAsDrive included.
  internal::ReplaceCurrentDriveTable(DriveTable::FromSpec(drives, SystemMounts(), &problems));
  std::fputs(problems.c_str(), stderr);
}

void ResetDriveTable() { internal::ReplaceCurrentDriveTable(std::nullopt); }

}  // namespace testing
}  // namespace platform
