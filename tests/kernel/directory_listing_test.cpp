// The two steps of reading a listing, with the folder changing or failing between them.
#include "platform/kernel/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/kernel/drive_table.h"
#include "platform/testing.h"
#include "tests/support/temp_tree.h"

namespace {

using test_support::TempTree;
using platform::DirectoryListing;

// Holds an open folder with four known entries, three files and a folder, and the listing under
// test. Tests that add no entries of their own can therefore count on a size of 4.
class DirectoryListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.AddFile("stays", 100);
    tree.AddFile("vanishes", 200);
    tree.AddFolder("folder");
    tree.AddFile("unreadable", 300);
    // ReadNames and StatEntries both work on this descriptor. Its read position stays where the
    // last read left it, so a test that lists the folder again has to seek to 0 first.
    fd = open(tree.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
  }
  void TearDown() override { close(fd); }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (size_t i = 0; i < listing.Size(); ++i) names.emplace(listing.NameOf(listing.Entry(i)));
    return names;
  }
  // Gives the record of the entry with that name, or null when the listing has none. The pointer
  // leads into the listing, so use it before the listing is read again or cleared.
  const platform::ListedEntry* Named(const std::string& name) const {
    for (size_t i = 0; i < listing.Size(); ++i) {
      if (listing.NameOf(listing.Entry(i)) == name) return &listing.Entry(i);
    }
    return nullptr;
  }

  TempTree tree;
  int fd = -1;
  DirectoryListing listing;
};

TEST_F(DirectoryListingTest, AnEntryThatVanishesBeforeItsStatIsLeftOut) {
  ASSERT_EQ(listing.ReadNames(fd), 0);
  EXPECT_EQ(Names(), (std::set<std::string>{"stays", "vanishes", "folder", "unreadable"}));
  // Removed between the two steps: the name is already in the listing, and only the failing stat
  // can reveal that the file is gone.
  ASSERT_EQ(unlink(tree.PathOf("vanishes").c_str()), 0);
  listing.StatEntries(fd);
  EXPECT_EQ(Names(), (std::set<std::string>{"stays", "folder", "unreadable"}));
  EXPECT_EQ(Named("stays")->size, 100u);
}

// Fails the stat of "unreadable" and "folder" as a broken disk would.
int FailingStat(int folderFd, const char* name, struct statx* out) {
  // A stat function returns the error number itself, with 0 for success. EIO, unlike a missing
  // file, says nothing about whether the entry still exists, so the entry has to stay listed.
  if (std::strcmp(name, "unreadable") == 0 || std::strcmp(name, "folder") == 0) return EIO;
  return platform::StatEntryNoFollow(folderFd, name, out);
}

TEST_F(DirectoryListingTest, AnEntryWhoseStatFailsKeepsTheListedTypeAndSizeZero) {
  ASSERT_EQ(listing.ReadNames(fd), 0);
  listing.StatEntries(fd, &FailingStat);
  ASSERT_EQ(listing.Size(), 4u);
  ASSERT_NE(Named("unreadable"), nullptr);
  EXPECT_EQ(Named("unreadable")->size, 0u);
  // Without a stat, the attributes can only follow from the type that was read along with the
  // name: normal for a file, directory for a folder.
  EXPECT_EQ(Named("unreadable")->attributes, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Named("folder")->attributes, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(Named("vanishes")->size, 200u);
}

// A folder large enough for its stats to be shared out over the worker pool.
TEST_F(DirectoryListingTest, ALargeFolderGetsEverySizeRightAndDropsWhatVanished) {
  constexpr int kFiles = 3000;
  // The size of a file equals the number in its name, so a result stored with the wrong entry
  // shows up as a mismatch.
  for (int i = 0; i < kFiles; ++i) tree.AddFile("many" + std::to_string(i), i);
  ASSERT_EQ(listing.ReadNames(fd), 0);
  // Removes numbers 0, 7, 14 and so on up to 2996, which makes 429 files, after their names were
  // read.
  for (int i = 0; i < kFiles; i += 7) ASSERT_EQ(unlink(tree.PathOf("many" + std::to_string(i)).c_str()), 0);
  listing.StatEntries(fd, &FailingStat);

  int seen = 0;
  for (size_t i = 0; i < listing.Size(); ++i) {
    std::string name(listing.NameOf(listing.Entry(i)));
    // Leaves out the fixture's own four entries, whose names carry no number.
    if (!name.starts_with("many")) continue;
    int number = std::stoi(name.substr(4));
    ASSERT_NE(number % 7, 0) << name << " vanished but is listed";
    EXPECT_EQ(listing.Entry(i).size, static_cast<uint64_t>(number)) << name;
    ++seen;
  }
  // The division rounds up because number 0 is removed too: (3000 + 6) / 7 is 429, which leaves
  // 2571 files.
  EXPECT_EQ(seen, kFiles - (kFiles + 6) / 7);
  EXPECT_EQ(Named("unreadable")->size, 0u);
  EXPECT_EQ(Named("folder")->attributes, FILE_ATTRIBUTE_DIRECTORY);
}

// A stat as the kernel gives it, then changed: whether the kernel reports mount roots at all,
// whether "folder" is one, and whether every entry seems to lie on another device.
template <bool kReportsMountRoots, bool kFolderIsMountRoot, bool kOnOtherDevice>
int AdjustedStat(int folderFd, const char* name, struct statx* out) {
  int error = platform::StatEntryNoFollow(folderFd, name, out);
  if (error != 0) return error;
  // Both bits are cleared first, so the outcome depends on the template arguments and not on the
  // kernel running the test. The mask bit says that mount roots are reported at all, the attribute
  // bit that this entry is one.
  out->stx_attributes_mask &= ~static_cast<uint64_t>(STATX_ATTR_MOUNT_ROOT);
  out->stx_attributes &= ~static_cast<uint64_t>(STATX_ATTR_MOUNT_ROOT);
  if (kReportsMountRoots) out->stx_attributes_mask |= STATX_ATTR_MOUNT_ROOT;
  if (kFolderIsMountRoot && std::strcmp(name, "folder") == 0) out->stx_attributes |= STATX_ATTR_MOUNT_ROOT;
  // The entry's device number no longer matches its real one, nor that of the folder it was listed
  // from.
  if (kOnOtherDevice) out->stx_dev_minor += 1;
  return 0;
}

// Once the mask bit is set, the mount root bit alone decides, so a folder on another device stays
// a plain folder in the second case. The device is compared only when the mask bit is missing, as
// the third and fourth cases show.
TEST_F(DirectoryListingTest, MountPointsAreToldByTheEntrysStatOrElseByItsDevice) {
  constexpr DWORD kFolder = FILE_ATTRIBUTE_DIRECTORY;
  constexpr DWORD kMountPoint = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  struct Case {
    const char* what;
    platform::EntryStatFunction stat;
    DWORD folderAttributes;
  } cases[] = {
      {"reported mount root", &AdjustedStat<true, true, false>, kMountPoint},
      {"reported, on another device", &AdjustedStat<true, false, true>, kFolder},
      {"not reported, on another device", &AdjustedStat<false, false, true>, kMountPoint},
      {"not reported, on the same device", &AdjustedStat<false, false, false>, kFolder},
  };
  for (const Case& c : cases) {
    // The previous case left the descriptor at the end of the folder, where a read would find no
    // names.
    ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
    ASSERT_EQ(listing.ReadNames(fd), 0);
    listing.StatEntries(fd, c.stat);
    ASSERT_NE(Named("folder"), nullptr) << c.what;
    EXPECT_EQ(Named("folder")->attributes, c.folderAttributes) << c.what;
    // The tag goes together with the reparse attribute: a mount point carries it, a plain folder
    // has 0.
    EXPECT_EQ(Named("folder")->reparseTag, c.folderAttributes == kMountPoint ? 0xA0000003u : 0u) << c.what;
    // In two of the cases this file seems to lie on another device as well, yet it stays normal:
    // the device rule applies to folders.
    EXPECT_EQ(Named("stays")->attributes, FILE_ATTRIBUTE_NORMAL) << c.what;
  }
}

// The system's own mounts right below "/" on a device of their own (such as /proc) are found
// whether the kernel reports mount roots or the folder's device has to tell them.
TEST(DirectoryListingOfRootTest, MountPointsBelowTheRootAreFoundEitherWay) {
  struct stat root;
  ASSERT_EQ(stat("/", &root), 0);
  std::set<std::string> mountedElsewhere;
  for (const platform::MountEntry& mount : platform::SystemMounts()) {
    const std::string& point = mount.mountPoint;
    struct stat info;
    // Keeps "/proc" but not "/" or "/sys/fs", since only direct children appear in the listing of
    // the root. The device must differ from the root's, because the second pass below has nothing
    // else to recognise a mount by.
    if (point.size() > 1 && point.find('/', 1) == std::string::npos && lstat(point.c_str(), &info) == 0 &&
        S_ISDIR(info.st_mode) && info.st_dev != root.st_dev) {
      mountedElsewhere.insert(point.substr(1));
    }
  }
  if (mountedElsewhere.empty()) GTEST_SKIP() << "no other file system is mounted right below /";
  int rootFd = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(rootFd, 0);
  DirectoryListing listing;
  // The first pass uses the stat as it comes. The second hides the mount root report, so the
  // device comparison has to find the same folders.
  for (platform::EntryStatFunction stat :
       {&platform::StatEntryNoFollow, &AdjustedStat<false, false, false>}) {
    ASSERT_EQ(lseek(rootFd, 0, SEEK_SET), 0);
    ASSERT_EQ(listing.ReadNames(rootFd), 0);
    listing.StatEntries(rootFd, stat);
    std::set<std::string> found;
    for (size_t i = 0; i < listing.Size(); ++i) {
      if (listing.Entry(i).attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        found.emplace(listing.NameOf(listing.Entry(i)));
    }
    // Tests one direction only: links and other reparse points may be among the found names too.
    for (const std::string& name : mountedElsewhere) EXPECT_TRUE(found.count(name)) << name;
  }
  close(rootFd);
}

TEST_F(DirectoryListingTest, ClearKeepsNothingAndTheListingCanBeReadAgain) {
  ASSERT_EQ(listing.ReadNames(fd), 0);
  listing.StatEntries(fd);
  listing.Clear();
  EXPECT_EQ(listing.Size(), 0u);
  // Clear empties the listing but does not move the descriptor, so the folder is rewound before
  // the second read.
  ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
  ASSERT_EQ(listing.ReadNames(fd), 0);
  EXPECT_EQ(listing.Size(), 4u);
}

// Each record's name is found from its length and padding: every length a name can have comes
// back whole, whatever padding its record has.
TEST_F(DirectoryListingTest, NamesOfEveryLengthAreListedWhole) {
  std::set<std::string> made;
  for (size_t length = 1; length <= NAME_MAX; ++length) {
    const std::string name(length, static_cast<char>('a' + length % 26));
    tree.AddFile("lengths/" + name, length);
    made.insert(name);
  }
  int lengths = open(tree.PathOf("lengths").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(lengths, 0);
  ASSERT_EQ(listing.ReadNames(lengths), 0);
  listing.StatEntries(lengths);
  close(lengths);
  std::set<std::string> listed;
  for (size_t i = 0; i < listing.Size(); ++i) {
    const std::string name(listing.NameOf(listing.Entry(i)));
    EXPECT_EQ(listing.Entry(i).size, name.size()) << name;
    listed.insert(name);
  }
  EXPECT_EQ(listed, made);
}

TEST_F(DirectoryListingTest, ReadingAFileDescriptorThatIsNoFolderFails) {
  int file = open(tree.PathOf("stays").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(file, 0);
  // The error comes back as the return value, and the listing is left empty rather than half
  // filled.
  EXPECT_EQ(listing.ReadNames(file), ENOTDIR);
  EXPECT_EQ(listing.Size(), 0u);
  close(file);
}

// A folder larger than a part is read in parts of bounded size that together hold every name
// once, in the order of a plain read; the storage of a part does not grow with the folder.
TEST_F(DirectoryListingTest, AFolderIsReadInBoundedPartsThatTogetherHoldEveryName) {
  // Entry number i has i bytes, which lets the size be checked against the name in whatever part
  // the entry turns up.
  for (int i = 0; i < 1050; ++i) tree.AddFile("many/entry" + std::to_string(i), i);
  int many = open(tree.PathOf("many").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(many, 0);
  std::vector<std::string> whole;
  // This read uses the default part size and must take the folder in one go. Its order is the
  // reference for the reads in parts.
  ASSERT_EQ(listing.ReadNames(many), 0);
  ASSERT_TRUE(listing.Complete());
  for (size_t i = 0; i < listing.Size(); ++i) whole.emplace_back(listing.NameOf(listing.Entry(i)));
  ASSERT_EQ(whole.size(), 1050u);

  // The sizes cover the edges: one entry at a time, eleven parts with 50 entries in the last, a
  // single entry left over, and a part that the folder fills exactly.
  for (size_t part : {1u, 100u, 1049u, 1050u}) {
    platform::testing::SetListingPartEntries(part);
    ASSERT_EQ(lseek(many, 0, SEEK_SET), 0);
    DirectoryListing parts;
    std::vector<std::string> joined;
    size_t largestStorage = 0;
    // ReadNames goes on where the previous part ended, so there is no seek inside the loop. A part
    // has to be statted and copied out before the next read replaces it, and Complete() is asked
    // last because even the final part holds entries.
    do {
      ASSERT_EQ(parts.ReadNames(many), 0);
      EXPECT_LE(parts.Size(), part);
      parts.StatEntries(many);
      for (size_t i = 0; i < parts.Size(); ++i) {
        joined.emplace_back(parts.NameOf(parts.Entry(i)));
        // Drops the five letters of "entry", so "entry42" must have 42 bytes.
        EXPECT_EQ(parts.Entry(i).size, std::stoull(joined.back().substr(5))) << joined.back();
      }
      largestStorage = std::max(largestStorage, parts.StorageBytes());
    } while (!parts.Complete());
    EXPECT_EQ(joined, whole) << "parts of " << part;
    // The bound is the records of one part plus a fixed amount for names. The 1050 entries of the
    // folder do not enter into it.
    EXPECT_LE(largestStorage, part * sizeof(platform::ListedEntry) + platform::kListingPartNameBytes);
  }
  // The part size is not held by the fixture and would otherwise carry over into later tests.
  platform::testing::SetListingPartEntries(0);
  close(many);
}

}  // namespace
