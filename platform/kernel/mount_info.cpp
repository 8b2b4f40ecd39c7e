/*
 * Turns mount table text into entries, gives some of them drive letters, and finds the mount that
 * a path lies on. Parsing works on views into the caller's text, consumed field by field, and
 * copies strings only once a line has proved complete. Letter assignment and path lookup both rely
 * on the entries keeping the order of the text, because a later mount at the same place covers an
 * earlier one. Drive assignments refer to mounts by index, so they mean something only beside the
 * same unchanged vector.
 */
#include "platform/kernel/mount_info.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace platform {
namespace {

// Splits off the next space-separated field of `line`.
std::string_view NextField(std::string_view& line) {
  size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  // The separator after a field stays in `line`, so leading spaces are skipped here on the next
  // call. An exhausted line yields an empty field, which ParseLine uses to detect a missing one.
  line.remove_prefix(start);
  size_t end = line.find(' ');
  std::string_view field = line.substr(0, end);
  line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  return field;
}

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// Undoes the kernel's escapes of space, tab, newline and backslash ("\040" and the like).
std::string Unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    // For "\040" the digits give 0<<6 | 4<<3 | 0 = 32, a space. A backslash without three octal
    // digits after it is copied as it stands.
    if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) &&
        IsOctalDigit(field[i + 2]) && IsOctalDigit(field[i + 3])) {
      out +=
          static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool ParseDevice(std::string_view field, unsigned& major, unsigned& minor) {
  size_t colon = field.find(':');
  if (colon == std::string_view::npos) return false;
  auto [endMajor, errMajor] = std::from_chars(field.data(), field.data() + colon, major);
  auto [endMinor, errMinor] = std::from_chars(field.data() + colon + 1, field.data() + field.size(), minor);
  // Both numbers must fill their side of the colon: "8:1" gives 8 and 1, while "8x:1" fails
  // because parsing stops before the colon.
  return errMajor == std::errc() && errMinor == std::errc() && endMajor == field.data() + colon &&
         endMinor == field.data() + field.size();
}

bool ParseLine(std::string_view line, MountEntry& entry) {
  // mount id, parent id, major:minor, root, mount point, options, optional fields..., "-",
  // file system type, source, super options
  NextField(line);
  NextField(line);
  if (!ParseDevice(NextField(line), entry.deviceMajor, entry.deviceMinor)) return false;
  std::string_view root = NextField(line);
  std::string_view mountPoint = NextField(line);
  NextField(line);
  std::string_view field;
  // The number of optional fields varies, so only the "-" marks where they end. The empty field
  // stops the loop on a line that lacks it.
  do {
    field = NextField(line);
  } while (!field.empty() && field != "-");
  if (field != "-") return false;
  std::string_view fsType = NextField(line);
  std::string_view source = NextField(line);
  // The source is not required. On failure the entry may already hold device numbers, so the
  // caller must discard it.
  if (root.empty() || mountPoint.empty() || fsType.empty()) return false;
  entry.root = Unescape(root);
  entry.mountPoint = Unescape(mountPoint);
  entry.fsType = Unescape(fsType);
  entry.source = Unescape(source);
  return true;
}

template <size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  // Only whole names match, so variants such as "nfs4" and subtypes such as "fuse.sshfs" need
  // entries of their own.
  return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr std::array<std::string_view, 22> kDiskFileSystems = {
    "ext2", "ext3",    "ext4", "xfs", "btrfs",   "vfat", "msdos",    "exfat",  "ntfs",     "ntfs3", "fuseblk",
    "f2fs", "iso9660", "udf",  "hfs", "hfsplus", "jfs",  "reiserfs", "nilfs2", "bcachefs", "zfs",   "apfs"};

constexpr std::array<std::string_view, 13> kNetworkFileSystems = {
    "nfs",  "nfs4", "cifs",       "smb3",           "smbfs",      "ncpfs", "afs",
    "ceph", "9p",   "fuse.sshfs", "fuse.glusterfs", "fuse.davfs", "davfs"};

bool IsAncestorOrSelf(std::string_view folder, std::string_view path) {
  // The root needs its own case, since its slash is already the last character compared. For other
  // folders the next character decides: "/home" holds "/home/a" but not "/homework".
  if (folder == "/") return true;
  if (path.substr(0, folder.size()) != folder) return false;
  return path.size() == folder.size() || path[folder.size()] == '/';
}

}  // namespace

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
  std::vector<MountEntry> mounts;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    MountEntry entry;
    if (ParseLine(line, entry)) mounts.push_back(std::move(entry));
  }
  return mounts;
}

bool IsDiskFileSystem(std::string_view fsType) { return IsOneOf(fsType, kDiskFileSystems); }

bool IsNetworkFileSystem(std::string_view fsType) { return IsOneOf(fsType, kNetworkFileSystems); }

std::vector<DriveAssignment> AssignDriveLetters(const std::vector<MountEntry>& mounts) {
  auto hiddenByLater = [&](size_t i) {
    for (size_t j = i + 1; j < mounts.size(); ++j) {
      if (mounts[j].mountPoint == mounts[i].mountPoint) return true;
    }
    return false;
  };
  auto sameDeviceAndSubtree = [&](size_t a, size_t b) {
    return mounts[a].deviceMajor == mounts[b].deviceMajor && mounts[a].deviceMinor == mounts[b].deviceMinor &&
           mounts[a].root == mounts[b].root;
  };

  std::vector<DriveAssignment> drives;
  for (size_t i = 0; i < mounts.size(); ++i) {
    // Of several mounts at "/", the last is taken. Without any, C: stays unused and the other
    // letters still begin at D:.
    if (mounts[i].mountPoint == "/" && !hiddenByLater(i)) {
      drives.push_back({'C', i});
      break;
    }
  }
  char nextLetter = 'D';
  // After Z: the remaining mounts get no letter.
  for (size_t i = 0; i < mounts.size() && nextLetter <= 'Z'; ++i) {
    const MountEntry& mount = mounts[i];
    if (mount.mountPoint == "/" || hiddenByLater(i)) continue;
    bool onBlockDevice = IsDiskFileSystem(mount.fsType) && mount.source.starts_with("/dev/");
    if (!onBlockDevice && !IsNetworkFileSystem(mount.fsType)) continue;
    // The root subtree is compared too: the device of C: mounted again whole gets no letter, but
    // another subtree of it can.
    bool alreadyLettered = std::any_of(drives.begin(), drives.end(), [&](const DriveAssignment& d) {
      return sameDeviceAndSubtree(d.mountIndex, i);
    });
    if (alreadyLettered) continue;
    drives.push_back({nextLetter++, i});
  }
  return drives;
}

const MountEntry* MountHolding(const std::vector<MountEntry>& mounts, std::string_view canonicalPath) {
  const MountEntry* best = nullptr;
  for (const MountEntry& mount : mounts) {
    if (!IsAncestorOrSelf(mount.mountPoint, canonicalPath)) continue;
    // The longest mount point wins, so "/mnt/data" beats "/" for "/mnt/data/x". With >=, a tie
    // goes to the later mount.
    if (!best || mount.mountPoint.size() >= best->mountPoint.size()) best = &mount;
  }
  return best;
}

}  // namespace platform
