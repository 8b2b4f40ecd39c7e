/*
 * Feeds mount tables written as text, in the format of Linux's mountinfo, through ParseMountInfo
 * and checks what is made of the entries. AssignDriveLetters picks the mounts that get a letter,
 * and MountHolding finds the mount a path lies on. Both refer back to the parsed entries, the
 * first by index and the second by pointer, so the vector has to stay alive and in the same order
 * while their results are used. No test reads the machine's own mounts.
 */
#include "platform/kernel/mount_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::AssignDriveLetters;
using platform::MountEntry;
using platform::ParseMountInfo;

// A machine with pseudo file systems, two disks, a second mount of a partition, a bind mount of a
// subtree, a USB stick, a network share, a tmpfs, a snap and an overlay.
constexpr const char* kSample =
    "22 28 0:21 / /proc rw,relatime shared:5 - proc proc rw\n"
    "23 28 0:22 / /sys rw,relatime shared:6 - sysfs sysfs rw\n"
    "24 28 0:6 / /dev rw,relatime - devtmpfs devtmpfs rw,size=123k\n"
    "28 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
    "29 28 8:1 / /boot/efi rw,relatime shared:2 - vfat /dev/sda1 rw,fmask=0077\n"
    "30 28 0:40 / /tmp rw - tmpfs tmpfs rw\n"
    "31 28 8:17 / /home rw,relatime shared:3 - xfs /dev/sdb1 rw\n"
    "32 28 8:17 / /mnt/home\\040again rw,relatime shared:3 - xfs /dev/sdb1 rw\n"
    "33 28 8:17 /projects /srv/projects rw,relatime - xfs /dev/sdb1 rw\n"
    "34 28 7:3 / /snap/core/1 ro - squashfs /dev/loop3 ro\n"
    "35 28 0:50 / /mnt/share rw - cifs //server/share rw\n"
    "36 28 8:33 / /media/usb rw - exfat /dev/sdc1 rw\n"
    "37 28 0:51 / /var/lib/docker/overlay2/x/merged rw - overlay overlay rw,lowerdir=/a\n"
    "38 28 0:52 / /mnt/remote rw - fuse.sshfs user@host: rw\n"
    "garbage line\n"
    "39 28 8:49 / /mnt/cdrom ro - iso9660 /dev/sr0 ro\n";

TEST(MountInfoTest, ParsesFieldsAndUndoesEscapes) {
  std::vector<MountEntry> mounts = ParseMountInfo(kSample);
  ASSERT_EQ(mounts.size(), 15u);  // the garbage line is skipped
  // Entries keep the order of the text, so index 7 is the eighth line. Its mount point is written
  // with \040, the octal code of a space.
  const MountEntry& again = mounts[7];
  EXPECT_EQ(again.mountPoint, "/mnt/home again");
  EXPECT_EQ(again.deviceMajor, 8u);
  EXPECT_EQ(again.deviceMinor, 17u);
  EXPECT_EQ(again.root, "/");
  EXPECT_EQ(again.fsType, "xfs");
  EXPECT_EQ(again.source, "/dev/sdb1");
  EXPECT_EQ(mounts[8].root, "/projects");
  EXPECT_EQ(mounts[13].fsType, "fuse.sshfs");
}

TEST(MountInfoTest, OptionalFieldsAndMissingSeparator) {
  std::vector<MountEntry> mounts = ParseMountInfo(
      "1 0 8:1 / / rw shared:1 master:2 propagate_from:3 - ext4 /dev/sda1 rw\n"
      "2 1 8:2 / /x rw shared:1 ext4 /dev/sda2 rw\n"
      "3 1 8:3 / /y rw - ext4 /dev/sda3 rw");  // last line without newline
  // The optional fields before the lone dash vary in number, three in the first line and none in
  // the third. The second line has no dash, so where its file system type starts cannot be told
  // and it is dropped.
  ASSERT_EQ(mounts.size(), 2u);
  EXPECT_EQ(mounts[0].source, "/dev/sda1");
  EXPECT_EQ(mounts[1].mountPoint, "/y");
}

// Seven of the fifteen entries get no letter: proc, sysfs, devtmpfs, tmpfs, squashfs, overlay and
// the second mount of 8:17 with root "/". The bind mount is on 8:17 too, but its root is
// /projects, so it counts as a drive of its own and gets F.
TEST(MountInfoTest, AssignsLettersToDisksAndSharesInMountOrder) {
  std::vector<MountEntry> mounts = ParseMountInfo(kSample);
  std::vector<std::pair<char, std::string>> drives;
  for (const auto& assignment : AssignDriveLetters(mounts)) {
    drives.emplace_back(assignment.letter, mounts[assignment.mountIndex].mountPoint);
  }
  std::vector<std::pair<char, std::string>> expected = {
      {'C', "/"},          {'D', "/boot/efi"},  {'E', "/home"},       {'F', "/srv/projects"},
      {'G', "/mnt/share"}, {'H', "/media/usb"}, {'I', "/mnt/remote"}, {'J', "/mnt/cdrom"},
  };
  EXPECT_EQ(drives, expected);
}

TEST(MountInfoTest, TheVisibleRootIsTheLastMountedAtSlash) {
  std::vector<MountEntry> mounts = ParseMountInfo(
      "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
      "2 1 8:2 / / rw - btrfs /dev/sda2 rw\n"
      "3 2 8:3 / /data rw - ext4 /dev/sda3 rw\n"
      "4 2 8:4 / /data rw - ext4 /dev/sda4 rw\n");
  // Each later mount covers the earlier one at the same mount point, so four entries leave two
  // drives. A covered mount takes no letter, which is why /data gets D.
  auto drives = AssignDriveLetters(mounts);
  ASSERT_EQ(drives.size(), 2u);
  EXPECT_EQ(drives[0].letter, 'C');
  EXPECT_EQ(mounts[drives[0].mountIndex].source, "/dev/sda2");
  EXPECT_EQ(drives[1].letter, 'D');
  EXPECT_EQ(mounts[drives[1].mountIndex].source, "/dev/sda4");  // sda3 is hidden beneath it
}

TEST(MountInfoTest, LettersRunOutAtZ) {
  std::string text = "1 0 8:0 / / rw - ext4 /dev/sda rw\n";
  for (int i = 1; i <= 30; ++i) {
    // Each mount has its own minor number and mount point, so none is left out as a duplicate or
    // as covered, and only the end of the alphabet limits the count.
    text += std::to_string(i + 1) + " 1 8:" + std::to_string(i) + " / /m" + std::to_string(i) +
            " rw - ext4 /dev/sdx" + std::to_string(i) + " rw\n";
  }
  auto drives = AssignDriveLetters(ParseMountInfo(text));
  // The root and 30 others make 31 mounts for 24 letters; the last seven go without, and no error
  // is raised.
  ASSERT_EQ(drives.size(), 24u);  // C and D to Z
  EXPECT_EQ(drives.back().letter, 'Z');
}

TEST(MountInfoTest, FindsTheMountHoldingAPath) {
  std::vector<MountEntry> mounts = ParseMountInfo(kSample);
  // Turns a null result into "none", so a path without a mount fails the comparison instead of
  // crashing the test.
  auto holder = [&](const char* path) {
    const MountEntry* mount = platform::MountHolding(mounts, path);
    return mount ? mount->mountPoint : std::string("none");
  };
  EXPECT_EQ(holder("/home/user/file"), "/home");
  EXPECT_EQ(holder("/home"), "/home");
  // "/home" is a prefix of this text but not a parent folder of the path: a match has to end at a
  // slash or at the end of the path.
  EXPECT_EQ(holder("/homework"), "/");
  // The tmpfs gets no drive letter, but it still holds the paths below it.
  EXPECT_EQ(holder("/tmp/x"), "/tmp");
  EXPECT_EQ(holder("/"), "/");
  EXPECT_EQ(platform::MountHolding({}, "/x"), nullptr);
}

}  // namespace
