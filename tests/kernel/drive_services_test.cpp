// Drive table, drive types and free space, on fixture folders mapped as drives.
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <cstdlib>

#include "platform/kernel/block_device.h"
#include "platform/kernel/drive_mapping.h"
#include "platform/kernel/drive_table.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/temp_tree.h"

namespace {

using test_support::TempTree;
using platform::testing::ResetDriveTable;
using platform::testing::SetDriveTable;

// The drive table is shared by the whole process, and so is the environment variable it can be
// built from. Both are put back after each test so that no mapping leaks into the next.
class DriveServicesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("SIZORAMA_DRIVES");
    ResetDriveTable();
  }
  TempTree tree;
};

TEST_F(DriveServicesTest, TheTableNamesTheMappedLetters) {
  tree.AddFolder("d");
  tree.AddFolder("q");
  // One entry is plain; the other has a lower-case letter, a trailing slash and a type. The slash
  // must be gone from the stored folder.
  SetDriveTable("D=" + tree.PathOf("d") + ";q=" + tree.PathOf("q") + "/,cdrom");
  // Bit 0 stands for A, so D is bit 3 and Q is bit 16.
  EXPECT_EQ(GetLogicalDrives(), (1u << 3) | (1u << 16));
  EXPECT_EQ(platform::DriveRootFolder('D'), tree.PathOf("d"));
  EXPECT_EQ(platform::DriveRootFolder('q'), tree.PathOf("q"));
  // An unmapped letter gives an empty string, which cannot be mistaken for a folder.
  EXPECT_EQ(platform::DriveRootFolder('E'), "");
}

TEST_F(DriveServicesTest, DriveTypes) {
  tree.AddFolder("a");
  SetDriveTable("D=" + tree.Root() + ";E=" + tree.Root() + ",removable;F=" + tree.Root() + ",remote;G=" +
                tree.Root() + ",cdrom;H=" + tree.Root() + ",ramdisk;I=" + tree.Root() + ",fixed");
  // Only a letter, a colon and a backslash count as a root. "E:" lacks the backslash, and "E:\a\"
  // is refused even though the folder exists. The letter may be in either case.
  struct Case {
    const char* root;
    UINT type;
  } cases[] = {
      {"E:\\", DRIVE_REMOVABLE},   {"F:\\", DRIVE_REMOTE},         {"G:\\", DRIVE_CDROM},
      {"H:\\", DRIVE_RAMDISK},     {"I:\\", DRIVE_FIXED},          {"i:\\", DRIVE_FIXED},
      {"J:\\", DRIVE_NO_ROOT_DIR}, {"E:\\a\\", DRIVE_NO_ROOT_DIR}, {"E:", DRIVE_NO_ROOT_DIR},
      {"", DRIVE_NO_ROOT_DIR},     {"?:\\", DRIVE_NO_ROOT_DIR},
  };
  for (const Case& c : cases) EXPECT_EQ(GetDriveTypeA(c.root), c.type) << c.root;
  EXPECT_EQ(GetDriveTypeA(nullptr), DRIVE_NO_ROOT_DIR);

  // Without a type, the drive has the type of the file system holding the folder.
  const platform::MountEntry* holder = platform::MountHolding(platform::SystemMounts(), tree.Root());
  ASSERT_NE(holder, nullptr);
  // The answer depends on the machine running the test, so it is worked out from the mount and its
  // device instead of being written down.
  UINT expected =
      platform::ClassifyDrive(*holder, platform::InspectBlockDevice(platform::BlockDeviceOf(*holder)));
  EXPECT_EQ(GetDriveTypeA("D:\\"), expected);
}

TEST_F(DriveServicesTest, ClassifiesFileSystemsAndDevices) {
  platform::MountEntry mount;
  platform::BlockDeviceFacts disk;
  disk.known = true;
  platform::BlockDeviceFacts stick = disk;
  stick.removable = true;
  platform::BlockDeviceFacts usbDisk = disk;
  // Only the USB flag is set here, not the removable one: either is enough to make a drive
  // removable.
  usbDisk.onUsb = true;
  platform::BlockDeviceFacts optical = disk;
  optical.optical = true;
  // The file system type decides first where it is telling: udf is a CD-ROM, nfs4 remote and tmpfs
  // a RAM disk even on an ordinary disk. For ext4, vfat and exfat the device facts decide. An
  // empty type stays unknown.
  struct Case {
    const char* fsType;
    const platform::BlockDeviceFacts& device;
    UINT type;
  } cases[] = {
      {"ext4", disk, DRIVE_FIXED},    {"vfat", stick, DRIVE_REMOVABLE}, {"exfat", usbDisk, DRIVE_REMOVABLE},
      {"udf", disk, DRIVE_CDROM},     {"iso9660", disk, DRIVE_CDROM},   {"ext4", optical, DRIVE_CDROM},
      {"nfs4", disk, DRIVE_REMOTE},   {"cifs", disk, DRIVE_REMOTE},     {"fuse.sshfs", disk, DRIVE_REMOTE},
      {"tmpfs", disk, DRIVE_RAMDISK}, {"ramfs", disk, DRIVE_RAMDISK},   {"", disk, DRIVE_UNKNOWN},
  };
  for (const Case& c : cases) {
    mount.fsType = c.fsType;
    EXPECT_EQ(platform::ClassifyDrive(mount, c.device), c.type) << c.fsType;
  }
}

TEST_F(DriveServicesTest, MalformedEnvironmentEntriesAreReportedOnceAndSkipped) {
  tree.AddFolder("ok");
  // One good entry and three bad ones: a relative folder, a missing folder and an unknown type.
  std::string drives = "D=" + tree.PathOf("ok") + ";E=relative;F=" + tree.PathOf("missing") + ";G=/x,floppy";
  setenv("SIZORAMA_DRIVES", drives.c_str(), 1);
  // Drops the current table so that the next drive call builds it from the variable. The error
  // output is captured before that call, since that is when the problems are printed.
  ResetDriveTable();
  ::testing::internal::CaptureStderr();
  DWORD first = GetLogicalDrives();
  // This call and the next use the table that is already built. If they parsed the variable again,
  // the line count below would exceed three.
  DWORD second = GetLogicalDrives();
  GetDriveTypeA("D:\\");
  std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(first, 1u << 3);
  EXPECT_EQ(second, first);
  EXPECT_NE(errors.find("'E=relative'"), std::string::npos) << errors;
  EXPECT_NE(errors.find("absolute"), std::string::npos) << errors;
  EXPECT_NE(errors.find("is not a directory"), std::string::npos) << errors;
  EXPECT_NE(errors.find("floppy"), std::string::npos) << errors;
  int lines = 0;
  for (char c : errors) lines += c == '\n';
  EXPECT_EQ(lines, 3) << errors;
}

TEST_F(DriveServicesTest, WithoutTheVariableTheRootFileSystemIsC) {
  unsetenv("SIZORAMA_DRIVES");
  ResetDriveTable();
  EXPECT_TRUE(GetLogicalDrives() & (1u << 2));
  EXPECT_EQ(platform::DriveRootFolder('C'), "/");
  EXPECT_EQ(GetLogicalDrives() & 3u, 0u);  // A: and B: are never used
}

TEST_F(DriveServicesTest, TablesFromMountsKeepTheRootAsC) {
  // The root takes C although it is a tmpfs, /proc gets no letter, and the network mount takes the
  // next one, D.
  auto table = platform::DriveTable::FromMounts(
      platform::ParseMountInfo("1 0 0:30 / / rw - tmpfs tmpfs rw\n"
                               "2 1 0:31 / /proc rw - proc proc rw\n"
                               "3 1 0:32 / /net rw - nfs4 server:/export rw\n"));
  EXPECT_EQ(table.LetterMask(), (1u << 2) | (1u << 3));
  EXPECT_EQ(table.Find('C')->type, DRIVE_RAMDISK);
  EXPECT_EQ(table.Find('d')->rootFolder, "/net");
  EXPECT_EQ(table.Find('D')->type, DRIVE_REMOTE);

  // With no mounts at all there is still a C: at "/", but nothing to tell its type from.
  auto bare = platform::DriveTable::FromMounts({});
  EXPECT_EQ(bare.LetterMask(), 1u << 2);
  EXPECT_EQ(bare.Find('C')->rootFolder, "/");
  EXPECT_EQ(bare.Find('C')->type, DRIVE_UNKNOWN);
}

TEST_F(DriveServicesTest, MapsAFolderAsTheFirstFreeLetterFromD) {
  tree.AddFolder("one");
  tree.AddFolder("two");
  tree.AddFile("file");
  SetDriveTable("D=" + tree.PathOf("one") + ";F=" + tree.PathOf("one"));
  // D and F are taken, so the first folder gets E. By the next call E is taken as well, which
  // leaves G.
  EXPECT_EQ(platform::MapFolderAsDrive(tree.PathOf("two")), 'E');
  EXPECT_EQ(platform::DriveRootFolder('E'), tree.PathOf("two"));
  // A folder that is already mapped gets a second letter rather than its existing one.
  EXPECT_EQ(platform::MapFolderAsDrive(tree.PathOf("two") + "/"), 'G');
  EXPECT_EQ(platform::DriveRootFolder('G'), tree.PathOf("two"));
  EXPECT_NE(GetDriveTypeA("E:\\"), DRIVE_NO_ROOT_DIR);
  // The result 0 means that nothing was mapped: a file, a missing folder and a relative path are
  // all refused.
  EXPECT_EQ(platform::MapFolderAsDrive(tree.PathOf("file")), 0);
  EXPECT_EQ(platform::MapFolderAsDrive(tree.PathOf("nothing")), 0);
  EXPECT_EQ(platform::MapFolderAsDrive("relative"), 0);

  std::string all;
  // Fills D to Z. A, B and C stay unmapped, yet the next call returns 0, because letters before D
  // are not handed out.
  for (char letter = 'D'; letter <= 'Z'; ++letter) all += std::string(1, letter) + "=" + tree.Root() + ";";
  SetDriveTable(all);
  EXPECT_EQ(platform::MapFolderAsDrive(tree.PathOf("two")), 0);
}

TEST_F(DriveServicesTest, FreeSpaceComesFromTheFileSystemOfTheRoot) {
  SetDriveTable("D=" + tree.Root());
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
  ASSERT_TRUE(GetDiskFreeSpaceA("D:\\", &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters));
  struct statvfs fs;
  ASSERT_EQ(statvfs(tree.Root().c_str(), &fs), 0);
  // A cluster is one fragment of the file system; how it divides into sectors depends on the
  // device, so only the product is compared.
  EXPECT_EQ(static_cast<unsigned long long>(sectorsPerCluster) * bytesPerSector, fs.f_frsize);
  EXPECT_GE(bytesPerSector, 512u);
  // The count has 32 bits, so a larger file system reports the highest value. The free count can
  // change between the two queries and is therefore only bounded.
  EXPECT_EQ(totalClusters, std::min<unsigned long long>(fs.f_blocks, 0xFFFFFFFFull));
  EXPECT_GT(totalClusters, 0u);
  EXPECT_LE(freeClusters, totalClusters);
}

TEST_F(DriveServicesTest, FreeSpaceFailsAndLeavesOutputsForUnusedOrUnreadableDrives) {
  tree.AddFolder("gone");
  SetDriveTable("D=" + tree.PathOf("gone"));
  // The folder has to exist while the table is set. Removing it afterwards leaves a mapped drive
  // whose space cannot be read.
  ASSERT_EQ(rmdir(tree.PathOf("gone").c_str()), 0);
  // Four different values, so that a write to any one output by a failing call would show.
  DWORD values[4] = {11, 22, 33, 44};
  EXPECT_FALSE(GetDiskFreeSpaceA("E:\\", &values[0], &values[1], &values[2], &values[3]));
  EXPECT_FALSE(GetDiskFreeSpaceA("D:\\", &values[0], &values[1], &values[2], &values[3]));
  EXPECT_FALSE(GetDiskFreeSpaceA("D:\\x", &values[0], &values[1], &values[2], &values[3]));
  EXPECT_EQ(values[0], 11u);
  EXPECT_EQ(values[1], 22u);
  EXPECT_EQ(values[2], 33u);
  EXPECT_EQ(values[3], 44u);
}

}  // namespace
