// The two steps of reading a listing, with the folder changing or failing between them.
#include "platform/kernel/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "temp_tree.h"

namespace {

using kernel_test::TempTree;
using platform::DirectoryListing;

class DirectoryListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.MakeFile("stays", 100);
    tree.MakeFile("vanishes", 200);
    tree.MakeFolder("folder");
    tree.MakeFile("unreadable", 300);
    fd = open(tree.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct stat self;
    ASSERT_EQ(fstat(fd, &self), 0);
    device = self.st_dev;
  }
  void TearDown() override { close(fd); }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (size_t i = 0; i < listing.Size(); ++i) names.emplace(listing.NameOf(listing.Entry(i)));
    return names;
  }
  const platform::ListedEntry* Named(const std::string& name) const {
    for (size_t i = 0; i < listing.Size(); ++i) {
      if (listing.NameOf(listing.Entry(i)) == name) return &listing.Entry(i);
    }
    return nullptr;
  }

  TempTree tree;
  int fd = -1;
  dev_t device = 0;
  DirectoryListing listing;
};

TEST_F(DirectoryListingTest, AnEntryThatVanishesBeforeItsStatIsLeftOut) {
  ASSERT_EQ(listing.ReadNames(fd), 0);
  EXPECT_EQ(Names(), (std::set<std::string>{"stays", "vanishes", "folder", "unreadable"}));
  ASSERT_EQ(unlink(tree.PathOf("vanishes").c_str()), 0);
  listing.StatEntries(fd, device);
  EXPECT_EQ(Names(), (std::set<std::string>{"stays", "folder", "unreadable"}));
  EXPECT_EQ(Named("stays")->size, 100u);
}

// Fails the stat of "unreadable" and "folder" as a broken disk would.
int FailingStat(int folderFd, const char* name, struct statx* out) {
  if (std::strcmp(name, "unreadable") == 0 || std::strcmp(name, "folder") == 0) return EIO;
  return platform::StatEntryNoFollow(folderFd, name, out);
}

TEST_F(DirectoryListingTest, AnEntryWhoseStatFailsKeepsTheListedTypeAndSizeZero) {
  ASSERT_EQ(listing.ReadNames(fd), 0);
  listing.StatEntries(fd, device, &FailingStat);
  ASSERT_EQ(listing.Size(), 4u);
  ASSERT_NE(Named("unreadable"), nullptr);
  EXPECT_EQ(Named("unreadable")->size, 0u);
  EXPECT_EQ(Named("unreadable")->attributes, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Named("folder")->attributes, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(Named("vanishes")->size, 200u);
}

// A folder large enough for its stats to be shared out over the worker pool.
TEST_F(DirectoryListingTest, ALargeFolderGetsEverySizeRightAndDropsWhatVanished) {
  constexpr int kFiles = 3000;
  for (int i = 0; i < kFiles; ++i) tree.MakeFile("many" + std::to_string(i), i);
  ASSERT_EQ(listing.ReadNames(fd), 0);
  for (int i = 0; i < kFiles; i += 7) ASSERT_EQ(unlink(tree.PathOf("many" + std::to_string(i)).c_str()), 0);
  listing.StatEntries(fd, device, &FailingStat);

  int seen = 0;
  for (size_t i = 0; i < listing.Size(); ++i) {
    std::string name(listing.NameOf(listing.Entry(i)));
    if (!name.starts_with("many")) continue;
    int number = std::stoi(name.substr(4));
    ASSERT_NE(number % 7, 0) << name << " vanished but is listed";
    EXPECT_EQ(listing.Entry(i).size, static_cast<uint64_t>(number)) << name;
    ++seen;
  }
  EXPECT_EQ(seen, kFiles - (kFiles + 6) / 7);
  EXPECT_EQ(Named("unreadable")->size, 0u);
  EXPECT_EQ(Named("folder")->attributes, FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(DirectoryListingTest, ClearKeepsNothingAndTheListingCanBeReadAgain) {
  ASSERT_EQ(listing.ReadNames(fd), 0);
  listing.StatEntries(fd, device);
  listing.Clear();
  EXPECT_EQ(listing.Size(), 0u);
  ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
  ASSERT_EQ(listing.ReadNames(fd), 0);
  EXPECT_EQ(listing.Size(), 4u);
}

TEST_F(DirectoryListingTest, ReadingAFileDescriptorThatIsNoFolderFails) {
  int file = open(tree.PathOf("stays").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(file, 0);
  EXPECT_EQ(listing.ReadNames(file), ENOTDIR);
  EXPECT_EQ(listing.Size(), 0u);
  close(file);
}

}  // namespace
