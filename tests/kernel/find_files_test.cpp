// Directory enumeration on fixture trees mapped as drive D:.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/drive_table.h"
#include "platform/kernel/find_files.h"
#include "platform/kernel/folder_read_ahead.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/run_as_ordinary_user.h"
#include "tests/support/temp_tree.h"

namespace {

using test_support::TempTree;

// One result of a search, copied out of the find data because the next call overwrites that. The
// size is joined from its two 32-bit halves.
struct Found {
  std::string name;
  DWORD attributes;
  uint64_t size;
};

// Maps a temporary folder as drive D:, so the searches run through the Win32 calls while the tests
// change the same files through their real paths. Tests that need another mapping replace the
// table, and teardown resets it in either case.
class FindFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::SetDriveTable("D=" + tree.Root()); }
  void TearDown() override { platform::testing::ResetDriveTable(); }

  // Every entry of a search, in order; empty with the error kept when it does not open.
  std::vector<Found> List(const std::string& pattern) {
    std::vector<Found> found;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
      // Taken at once, before another call can change the last error. A search that opens leaves
      // the value alone, so it is only meaningful after an empty result.
      openError = GetLastError();
      return found;
    }
    // FindFirstFileA has already delivered the first entry, so it is stored before FindNextFileA
    // is asked for more.
    do {
      found.push_back({data.cFileName, data.dwFileAttributes,
                       (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow});
    } while (FindNextFileA(search, &data));
    // FindNextFileA returns false for the end and for a failure alike; only this error tells that
    // the listing was complete.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
    return found;
  }
  // For tests that do not care about order. A name listed twice would show up only once here.
  std::map<std::string, Found> ListByName(const std::string& pattern) {
    std::map<std::string, Found> byName;
    for (Found& f : List(pattern)) byName[f.name] = f;
    return byName;
  }
  // Names in the order the file system lists them, as readdir gives them.
  std::vector<std::string> ReaddirOrder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
  }
  static std::vector<std::string> NamesOf(const std::vector<Found>& found) {
    std::vector<std::string> names;
    for (const Found& f : found) names.push_back(f.name);
    return names;
  }

  TempTree tree;
  DWORD openError = ERROR_SUCCESS;
};

TEST_F(FindFilesTest, TheRootListsNoDotsAndFoldersListThemFirst) {
  for (const char* name : {"b", "a", "c", "zz", "m"}) tree.AddFile(name);
  tree.AddFolder("sub");
  tree.AddFile("sub/inner");

  // The order must be the one the file system gives, not a sorted one. The comparison also proves
  // that the root has no "." and "..".
  EXPECT_EQ(NamesOf(List("D:\\*.*")), ReaddirOrder(tree.Root()));
  std::vector<Found> sub = List("D:\\sub\\*.*");
  ASSERT_EQ(sub.size(), 3u);
  EXPECT_EQ(sub[0].name, ".");
  EXPECT_EQ(sub[1].name, "..");
  EXPECT_EQ(sub[2].name, "inner");
  EXPECT_TRUE(sub[0].attributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_TRUE(sub[1].attributes & FILE_ATTRIBUTE_DIRECTORY);
  // A lower-case drive letter works, and "*" finds the same entries as "*.*", including names
  // without a dot.
  EXPECT_EQ(NamesOf(List("d:\\sub\\*")), NamesOf(sub));
}

TEST_F(FindFilesTest, AttributesAndSizes) {
  tree.AddFile("plain", 12345);
  tree.AddFile(".hidden", 7);
  tree.AddFile("readonly", 3);
  chmod(tree.PathOf("readonly").c_str(), 0444);
  tree.AddFolder("folder");
  tree.AddFolder(".cache");
  tree.AddFolder("lockedfolder");
  chmod(tree.PathOf("lockedfolder").c_str(), 0555);
  tree.AddSymlink("tofile", "plain");
  tree.AddSymlink("tofolder", "folder");
  tree.AddSymlink("dangling", "nowhere");
  // Links that lead round in a circle have no target to look at, but they must still be listed, as
  // links.
  tree.AddSymlink("loop1", "loop2");
  tree.AddSymlink("loop2", "loop1");
  tree.AddSymlink("selfloop", "selfloop");
  mkfifo(tree.PathOf("fifo").c_str(), 0644);

  // Normal stands alone: ".hidden" is hidden and nothing else. A link has the reparse attribute
  // and size 0 whatever it points to, plus the directory attribute when its target is a folder.
  // Dangling and circular links are plain reparse points.
  constexpr DWORD D = FILE_ATTRIBUTE_DIRECTORY, H = FILE_ATTRIBUTE_HIDDEN, R = FILE_ATTRIBUTE_READONLY,
                  P = FILE_ATTRIBUTE_REPARSE_POINT, N = FILE_ATTRIBUTE_NORMAL;
  std::map<std::string, std::pair<DWORD, uint64_t>> expected = {
      {"plain", {N, 12345}}, {".hidden", {H, 7}},      {"readonly", {R, 3}},
      {"folder", {D, 0}},    {".cache", {D | H, 0}},   {"lockedfolder", {D | R, 0}},
      {"tofile", {P, 0}},    {"tofolder", {P | D, 0}}, {"dangling", {P, 0}},
      {"loop1", {P, 0}},     {"loop2", {P, 0}},        {"selfloop", {P, 0}},
      {"fifo", {N, 0}},
  };
  std::map<std::string, Found> found = ListByName("D:\\*.*");
  // Equal counts rule out extra entries, which the loop over the expected names would not notice.
  ASSERT_EQ(found.size(), expected.size());
  for (const auto& [name, want] : expected) {
    ASSERT_TRUE(found.count(name)) << name;
    EXPECT_EQ(found[name].attributes, want.first) << name;
    EXPECT_EQ(found[name].size, want.second) << name;
    EXPECT_FALSE(found[name].attributes & FILE_ATTRIBUTE_SYSTEM) << name;
  }
}

TEST_F(FindFilesTest, ReparseTagsAndTimes) {
  tree.AddFile("file", 1);
  tree.AddSymlink("link", "file");
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA("D:\\*.*", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do {
    std::string name = data.cFileName;
    if (name == "link") {
      // For a reparse point this field holds the tag that tells its kind; for the ordinary file
      // below it is 0.
      EXPECT_EQ(data.dwReserved0, 0xA000000Cu);
    }
    if (name == "file") {
      EXPECT_EQ(data.dwReserved0, 0u);
      // Written after 2000-01-01, as a FILETIME counts from 1601.
      uint64_t written = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                         data.ftLastWriteTime.dwLowDateTime;
      // A FILETIME counts ten million ticks a second. The 145731 days from 1601 to 2000, at 86400
      // seconds each, give this number.
      EXPECT_GT(written, 125911584000000000ull);
    }
  } while (FindNextFileA(search, &data));
  FindClose(search);
}

TEST_F(FindFilesTest, ASparseFileOfFiveGibibytesKeepsAllSixtyFourBits) {
  // Five gibibytes are 0x140000000 bytes, so the high half is 1 and the low half 0x40000000. A
  // size cut to 32 bits would read as one gibibyte.
  tree.AddFile("big", 5ll << 30);
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA("D:\\*.*", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.cFileName, "big");
  EXPECT_EQ(data.nFileSizeHigh, 1u);
  EXPECT_EQ(data.nFileSizeLow, 0x40000000u);
  FindClose(search);
}

TEST_F(FindFilesTest, NamesPassThroughAsBytes) {
  // These bytes are not valid UTF-8, so a conversion on the way would change or lose the name. The
  // other two names test that line breaks and outer spaces are kept.
  const std::string notUtf8 = "\xff\xfe-latin1-\xe9";
  const std::string twoLines = "two\nlines";
  const std::string spaced = " lead and trail ";
  tree.AddFile(notUtf8, 1);
  tree.AddFile(twoLines, 2);
  tree.AddFile(spaced, 3);
  std::map<std::string, Found> found = ListByName("D:\\*.*");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[notUtf8].size, 1u);
  EXPECT_EQ(found[twoLines].size, 2u);
  EXPECT_EQ(found[spaced].size, 3u);

  tree.AddFolder(notUtf8 + "dir");
  tree.AddFile(notUtf8 + "dir/x", 9);
  // The same bytes must work in the other direction too, as part of a search path. The file comes
  // third, after "." and "..".
  std::vector<Found> inner = List("D:\\" + notUtf8 + "dir\\*.*");
  ASSERT_EQ(inner.size(), 3u);
  EXPECT_EQ(inner[2].size, 9u);
}

TEST_F(FindFilesTest, FailuresSetTheErrorTheCallerLooksAt) {
  tree.AddFile("file");
  tree.AddFolder("empty");
  // A folder that is missing, is really a file or lies on an unmapped drive gives "path not
  // found". A folder that exists but has no matching name gives "file not found".
  struct Case {
    const char* pattern;
    DWORD error;
  } cases[] = {
      {"D:\\missing\\*.*", ERROR_PATH_NOT_FOUND}, {"D:\\file\\*.*", ERROR_PATH_NOT_FOUND},
      {"E:\\*.*", ERROR_PATH_NOT_FOUND},          {"D:\\*.none", ERROR_FILE_NOT_FOUND},
      {"nonsense", ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    WIN32_FIND_DATAA data;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(FindFirstFileA(c.pattern, &data), INVALID_HANDLE_VALUE) << c.pattern;
    EXPECT_EQ(GetLastError(), c.error) << c.pattern;
  }
  WIN32_FIND_DATAA data;
  EXPECT_EQ(FindFirstFileA(nullptr, &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FindFirstFileA("D:\\*.*", nullptr), INVALID_HANDLE_VALUE);
  // An empty subfolder still has its two dot entries, so the search opens, unlike one of an empty
  // root.
  EXPECT_EQ(NamesOf(List("D:\\empty\\*.*")), (std::vector<std::string>{".", ".."}));
}

TEST_F(FindFilesTest, AnEmptyRootHasNothingToFind) {
  WIN32_FIND_DATAA data;
  EXPECT_EQ(FindFirstFileA("D:\\*.*", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FindFilesTest, StaleAndForeignHandlesAreRefused) {
  tree.AddFile("a");
  tree.AddFile("b");
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA("D:\\*.*", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(FindClose(search));

  // Cleared because the successful calls before may have left any value; the error must come from
  // the refused handle.
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(FindNextFileA(search, &data));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FindClose(search));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FindNextFileA(INVALID_HANDLE_VALUE, &data));
  EXPECT_FALSE(FindClose(nullptr));

  // A new search in the same slot does not revive the old handle.
  HANDLE again = FindFirstFileA("D:\\*.*", &data);
  ASSERT_NE(again, INVALID_HANDLE_VALUE);
  EXPECT_NE(again, search);
  EXPECT_FALSE(FindNextFileA(search, &data));
  // The root holds two files, so the new search has one more entry to give. The refused call on
  // the old handle did not use it up.
  EXPECT_TRUE(FindNextFileA(again, &data));
  EXPECT_TRUE(FindClose(again));
}

TEST_F(FindFilesTest, NestedSearchesKeepTheirOwnPlace) {
  tree.AddFolder("a");
  tree.AddFolder("b");
  tree.AddFile("a/a1");
  tree.AddFile("b/b1");
  tree.AddFile("b/b2");
  std::vector<std::string> seen;
  WIN32_FIND_DATAA parent;
  // The outer search stays open while List opens, drains and closes another one for each folder it
  // stands on.
  HANDLE outer = FindFirstFileA("D:\\*.*", &parent);
  ASSERT_NE(outer, INVALID_HANDLE_VALUE);
  do {
    std::string folder = parent.cFileName;
    seen.push_back(folder);
    for (const Found& f : List("D:\\" + folder + "\\*.*")) seen.push_back(folder + "/" + f.name);
  } while (FindNextFileA(outer, &parent));
  FindClose(outer);
  // The file system decides the order in which the folders come, so the names are sorted before
  // comparing.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "a/.", "a/..", "a/a1", "b", "b/.", "b/..", "b/b1", "b/b2"}));
}

TEST_F(FindFilesTest, TheSearchRightAfterOneOfTheSameFolderIsServedFromItsListing) {
  tree.AddFile("grows", 10);
  // Sums up one full search as the size of "grows", followed by " new" once that file is listed. A
  // stale and a fresh listing thus give different strings.
  auto seen = [&] {
    std::map<std::string, Found> found = ListByName("D:\\*.*");
    return std::to_string(found["grows"].size) + (found.count("new") ? " new" : "");
  };
  EXPECT_EQ(seen(), "10");
  // Changes the folder without going through the search calls, so nothing tells the kept listing
  // that it is out of date.
  truncate(tree.PathOf("grows").c_str(), 20);
  tree.AddFile("new");
  EXPECT_EQ(seen(), "10");      // the repeat: from the listing just read, the folder not looked at
  EXPECT_EQ(seen(), "20 new");  // a third search reads afresh
  truncate(tree.PathOf("grows").c_str(), 30);
  EXPECT_EQ(seen(), "20 new");  // and its listing serves one repeat in turn
  EXPECT_EQ(seen(), "30 new");
}

TEST_F(FindFilesTest, ASearchOfAnotherFolderInBetweenEndsTheReuse) {
  tree.AddFile("grows", 10);
  tree.AddFolder("other");
  // A search that fails to open ends the reuse just as one that succeeds, hence the missing
  // folder.
  for (const char* between : {"D:\\other\\*.*", "D:\\missing\\*.*"}) {
    List("D:\\*.*");
    truncate(tree.PathOf("grows").c_str(), 20);
    List(between);
    EXPECT_EQ(ListByName("D:\\*.*")["grows"].size, 20u) << between;
    truncate(tree.PathOf("grows").c_str(), 10);
  }
}

TEST_F(FindFilesTest, TheRepeatIsTheSameFolderWhateverItsPatternOrLetterCase) {
  tree.AddFile("grows", 10);
  List("D:\\*.*");
  truncate(tree.PathOf("grows").c_str(), 20);
  // The old size 10 proves that the kept listing was used. What counts is the folder: neither the
  // "g*" pattern nor the lower-case drive letter makes it a different search.
  EXPECT_EQ(ListByName("d:\\g*")["grows"].size, 10u);
}

TEST_F(FindFilesTest, TheSecondSearchMaySeeTheFirstStillOpen) {
  tree.AddFile("x", 1);
  tree.AddFile("y", 2);
  WIN32_FIND_DATAA first, second;
  HANDLE one = FindFirstFileA("D:\\*.*", &first);
  HANDLE two = FindFirstFileA("D:\\*.*", &second);
  ASSERT_NE(one, INVALID_HANDLE_VALUE);
  ASSERT_NE(two, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(first.cFileName, second.cFileName);
  // The second search may share the first one's listing, so closing the first must not take it
  // away. The second still has one of the two files to give.
  EXPECT_TRUE(FindClose(one));
  EXPECT_TRUE(FindNextFileA(two, &second));
  EXPECT_FALSE(FindNextFileA(two, &second));
  EXPECT_TRUE(FindClose(two));
}

TEST_F(FindFilesTest, FoldersBeyondThePathLimitFailCleanly) {
  const std::string name(200, 'd');
  int fd = open(tree.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  constexpr int kLevels = 25;  // about 5000 bytes of path
  // The chain is built one level at a time from an open parent folder, because a single path to
  // the deepest level would be too long for the system calls.
  for (int level = 0; level < kLevels; ++level) {
    ASSERT_EQ(mkdirat(fd, name.c_str(), 0755), 0);
    int child = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(fd);
    ASSERT_GE(child, 0);
    fd = child;
  }
  close(fd);

  std::string pattern = "D:\\";
  bool sawLimit = false;
  for (int level = 1; level <= kLevels; ++level) {
    pattern += name + "\\";
    // The limit applies to the real path, not to the one starting with D:. Each level adds 200
    // name bytes and a separator.
    size_t folderBytes = tree.Root().size() + level * (name.size() + 1);
    std::vector<Found> found = List(pattern + "*.*");
    if (folderBytes < PLATFORM_PATH_LIMIT) {
      // Even the deepest folder within the limit gives the two dot entries; the others hold the
      // next level as well.
      ASSERT_GE(found.size(), 2u) << "level " << level;
    } else {
      EXPECT_TRUE(found.empty()) << "level " << level;
      EXPECT_EQ(openError, ERROR_FILENAME_EXCED_RANGE) << "level " << level;
      sawLimit = true;
    }
  }
  // Makes sure the chain really got past the limit; otherwise the failing branch would never have
  // been tested.
  EXPECT_TRUE(sawLimit);
}

TEST_F(FindFilesTest, AFolderThatCannotBeListedIsAccessDenied) {
  tree.AddFile("locked/secret");
  tree.AddFolder("open");
  chmod(tree.PathOf("locked").c_str(), 0);
  chmod(tree.Root().c_str(), 0755);  // the ordinary user may enter the tree
  // Permission bits do not bind root, so the searches run as an ordinary user.
  std::optional<std::string> answer = test_support::RunAsOrdinaryUser([] {
    WIN32_FIND_DATAA data;
    auto outcome = [&](const char* pattern) {
      if (FindFirstFileA(pattern, &data) != INVALID_HANDLE_VALUE) return std::string("listed");
      return "error " + std::to_string(GetLastError());
    };
    // The open folder is the control: it shows that the ordinary user can reach the tree at all,
    // so the first error comes from the locked folder's own permissions.
    return outcome("D:\\locked\\*.*") + ", " + outcome("D:\\open\\*.*");
  });
  if (!answer) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(*answer, "error " + std::to_string(ERROR_ACCESS_DENIED) + ", listed");
}

// Device, inode, links and allocation of each entry, from the stat that filled its record.
TEST_F(FindFilesTest, EntryDetailsTellLinksAndAllocation) {
  tree.AddFile("sub/data", 10000);
  // A hard link: two names for one file, so both must report the same inode and a link count of 2.
  ASSERT_EQ(link(tree.PathOf("sub/data").c_str(), tree.PathOf("sub/again").c_str()), 0);
  tree.AddFile("sub/single", 1);
  struct stat data{};
  ASSERT_EQ(stat(tree.PathOf("sub/data").c_str(), &data), 0);

  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA("D:\\sub\\*.*", &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  std::map<std::string, platform::FoundEntryDetails> byName;
  do {
    platform::FoundEntryDetails details;
    ASSERT_TRUE(platform::GetFoundEntryDetails(search, &details)) << found.cFileName;
    byName[found.cFileName] = details;
  } while (FindNextFileA(search, &found));
  platform::FoundEntryDetails details;
  // The details belong to the entry the search stands on. After the last one there is none, which
  // is a different error from using a closed handle, as the next check shows.
  EXPECT_FALSE(platform::GetFoundEntryDetails(search, &details));  // the search has run out
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  FindClose(search);
  EXPECT_FALSE(platform::GetFoundEntryDetails(search, &details));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  // The dot entries, the two names of the linked file, and the single file.
  ASSERT_EQ(byName.size(), 5u);
  // The dot entries are answered, but marked as unknown, so their other fields must not be used.
  EXPECT_FALSE(byName["."].known);
  EXPECT_FALSE(byName[".."].known);
  for (const char* name : {"data", "again"}) {
    const platform::FoundEntryDetails& link = byName[name];
    EXPECT_TRUE(link.known) << name;
    EXPECT_EQ(link.device, data.st_dev) << name;
    EXPECT_EQ(link.inode, data.st_ino) << name;
    EXPECT_EQ(link.linkCount, 2u) << name;
    // Counted in the units of st_blocks, not in bytes.
    EXPECT_EQ(link.allocatedBlocks, static_cast<uint64_t>(data.st_blocks)) << name;
  }
  EXPECT_EQ(byName["single"].linkCount, 1u);
  EXPECT_NE(byName["single"].inode, data.st_ino);
}

// A folder that may be read but not searched lists its names, but nothing can be statted.
TEST_F(FindFilesTest, EntriesOfAFolderThatCannotBeSearchedHaveNoDetails) {
  tree.AddFile("listonly/file", 100);
  chmod(tree.Root().c_str(), 0755);
  // Read permission without search permission: the names can be read, but a stat of an entry
  // inside is refused.
  chmod(tree.PathOf("listonly").c_str(), 0444);
  std::optional<std::string> answer = test_support::RunAsOrdinaryUser([] {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("D:\\listonly\\file", &found);
    if (search == INVALID_HANDLE_VALUE) return "error " + std::to_string(GetLastError());
    platform::FoundEntryDetails details;
    if (!platform::GetFoundEntryDetails(search, &details)) return std::string("no answer");
    // The call still succeeds for an entry without a stat; the known flag is what tells the
    // caller.
    return std::string(found.cFileName) + (details.known ? " known" : " unknown");
  });
  // Gives the search permission back, without which an ordinary user could not remove the file
  // inside.
  chmod(tree.PathOf("listonly").c_str(), 0755);
  if (!answer) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(*answer, "file unknown");
}

// A search opened on the subfolder another search stands on: by the entry, not by a path, and
// never through a link, with or without a walk's read-ahead.
TEST_F(FindFilesTest, ASearchOpensOnTheSubfolderAnotherStandsOn) {
  // A backslash in a real name cannot be written in a Windows path, where it would separate two
  // folders. Such a folder can only be opened from the entry itself.
  tree.AddFile("odd\\name/inner", 12);
  tree.AddFile("plain/file", 3);
  tree.AddFile("swap/own", 4);
  tree.AddFile("target/far", 99);
  tree.AddSymlink("link", "target");
  // Mode 0 opens folders the usual way, mode 1 reads ahead, and mode 2 opens them name by name.
  for (int mode = 0; mode < 3; ++mode) {
    const bool readAhead = mode == 1;
    platform::testing::OpenFoldersNameByName(mode == 2);  // as where the kernel has no one-call form
    // The read-ahead lasts as long as this object, so it exists in mode 1 alone and ends with the
    // pass.
    std::optional<platform::FolderReadAhead> scope;
    if (readAhead) scope.emplace();
    WIN32_FIND_DATAA data;
    HANDLE root = FindFirstFileA("D:\\*.*", &data);
    ASSERT_NE(root, INVALID_HANDLE_VALUE);
    std::map<std::string, std::string> seen;  // what a search below each entry answers
    do {
      const std::string name = data.cFileName;
      if (name == "swap" && !readAhead) {
        // Something else stands there by the time the folder is opened. (Read ahead, the
        // listing may be from before the swap, as if it had come a moment later.)
        ASSERT_EQ(rename(tree.PathOf("swap").c_str(), tree.PathOf("swapped").c_str()), 0);
        // The search already knows "swap" as a folder, but the name now leads to "target". Opening
        // it has to fail; listing "far" would mean that the link was followed.
        ASSERT_EQ(symlink("target", tree.PathOf("swap").c_str()), 0);
      }
      WIN32_FIND_DATAA inner;
      HANDLE below = platform::FindFirstFileInFolder(root, &inner);
      if (below == INVALID_HANDLE_VALUE) {
        seen[name] = "error " + std::to_string(GetLastError());
        // In a do loop this jumps to the condition, so the outer search still moves on to its next
        // entry.
        continue;
      }
      std::string names;
      do names += std::string(" ") + inner.cFileName; while (FindNextFileA(below, &inner));
      FindClose(below);
      seen[name] = names;
    } while (FindNextFileA(root, &data));
    EXPECT_EQ(seen["odd\\name"], " . .. inner") << readAhead;
    EXPECT_EQ(seen["plain"], " . .. file") << readAhead;
    if (!readAhead) {
      // The same error as for "link": a folder turned into a link since it was listed is treated
      // like one that was a link from the start.
      EXPECT_EQ(seen["swap"], "error " + std::to_string(ERROR_PATH_NOT_FOUND));
    }
    EXPECT_EQ(seen["link"], "error " + std::to_string(ERROR_PATH_NOT_FOUND)) << readAhead;
    EXPECT_EQ(seen["target"], " . .. far") << readAhead;

    // A path through a link is not followed either.
    EXPECT_EQ(FindFirstFileA("D:\\link\\*.*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // Nothing to stand on: the search has run out, or stands on "." of its folder.
    EXPECT_EQ(platform::FindFirstFileInFolder(root, &data), INVALID_HANDLE_VALUE);
    // An exhausted search is still a valid handle, so the parameter is at fault here; once closed,
    // the handle itself is.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    FindClose(root);
    EXPECT_EQ(platform::FindFirstFileInFolder(root, &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    if (!readAhead) {
      // The link has to go first, since a folder cannot be renamed onto it. The next mode then
      // finds the tree as it was.
      tree.Remove("swap");
      ASSERT_EQ(rename(tree.PathOf("swapped").c_str(), tree.PathOf("swap").c_str()), 0);
    }
  }
  // This switch is not part of the fixture, so it is set back by hand.
  platform::testing::OpenFoldersNameByName(false);
  WIN32_FIND_DATAA data;
  HANDLE plain = FindFirstFileA("D:\\plain\\*.*", &data);  // stands on "."
  ASSERT_NE(plain, INVALID_HANDLE_VALUE);
  EXPECT_EQ(platform::FindFirstFileInFolder(plain, &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // The first step leads to "..", the second to "file".
  ASSERT_TRUE(FindNextFileA(plain, &data));
  ASSERT_TRUE(FindNextFileA(plain, &data));  // "file"
  EXPECT_EQ(platform::FindFirstFileInFolder(plain, &data), INVALID_HANDLE_VALUE);
  // An entry that is no folder has its own error, apart from having no usable entry to stand on.
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
  FindClose(plain);
}

// A folder larger than one part of a listing is searched in parts: each search, the repeat
// right after it included, sees every entry once, with its details, with or without read-ahead.
TEST_F(FindFilesTest, AFolderReadInPartsIsSearchedWhole) {
  // The sizes run from 0 to 449 and add up to 449 * 450 / 2, which is 101025. A file missed or
  // given twice would change the sum, except for the empty one.
  for (int i = 0; i < 450; ++i) tree.AddFile("many/f" + std::to_string(i), i);
  tree.AddFile("many/sub/inner", 1);
  tree.AddFolder("many/other");
  tree.AddSymlink("many/link-to-sub", "sub");  // no folder of its own
  // With at most 64 entries in a part, the 453 real entries need at least eight parts.
  platform::testing::SetListingPartEntries(64);
  for (bool readAhead : {false, true}) {
    std::optional<platform::FolderReadAhead> scope;
    if (readAhead) scope.emplace();
    // The second round is the search right after one of the same folder, which may be served from
    // what the first one read.
    for (int repeat = 0; repeat < 2; ++repeat) {
      WIN32_FIND_DATAA data;
      HANDLE search = FindFirstFileA("D:\\many\\*.*", &data);
      ASSERT_NE(search, INVALID_HANDLE_VALUE);
      // A multiset keeps repeated names, so comparing its size with that of a plain set reveals an
      // entry given twice.
      std::multiset<std::string> names;
      uint64_t sizes = 0;
      int known = 0;
      do {
        names.insert(data.cFileName);
        sizes += data.nFileSizeLow;
        platform::FoundEntryDetails details;
        ASSERT_TRUE(platform::GetFoundEntryDetails(search, &details));
        known += details.known;
      } while (FindNextFileA(search, &data));
      EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
      FindClose(search);
      EXPECT_EQ(names.size(), 455u) << readAhead << repeat;  // ".", "..", 450 files, 2 folders, a link
      EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
      // Only the files add to the sum: the folders and the link have size 0, and "inner" belongs
      // to the listing of "sub".
      EXPECT_EQ(sizes, 449u * 450u / 2) << readAhead << repeat;
      // All but the two dot entries have details, hence 455 less 2, whichever part they came in.
      EXPECT_EQ(known, 453) << readAhead << repeat;
    }
    // A search for folders only answers the folders, in every part.
    WIN32_FIND_DATAA data;
    HANDLE root = FindFirstFileA("D:\\*.*", &data);
    ASSERT_NE(root, INVALID_HANDLE_VALUE);
    while (std::string(data.cFileName) != "many") ASSERT_TRUE(FindNextFileA(root, &data));
    // The root search must stand on "many" for this call. The dot entries count as folders, while
    // the link does not, although it leads to one.
    HANDLE folders = platform::FindFirstFileInFolder(root, &data, platform::FindScope::FoldersOnly);
    ASSERT_NE(folders, INVALID_HANDLE_VALUE);
    std::vector<std::string> names;
    do names.emplace_back(data.cFileName); while (FindNextFileA(folders, &data));
    FindClose(folders);
    FindClose(root);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "other", "sub"})) << readAhead;
  }
  // Set back by hand, since the fixture's teardown resets only the drive table.
  platform::testing::SetListingPartEntries(0);
}

// A search for the subfolders of a large folder, right after a search of all its entries,
// keeps only the subfolders; they are answered, and open, as they were. When the search for
// subfolders comes first, the search of all entries after it still sees every entry.
TEST_F(FindFilesTest, SubfoldersOfALargeFolderAreFoundWhicheverSearchComesFirst) {
  for (int i = 0; i < 400; ++i) tree.AddFile("big/file-with-a-longish-name-" + std::to_string(i), i);
  tree.AddFile("big/first/inside-first", 1);
  tree.AddFile("big/second/inside-second", 2);
  tree.AddSymlink("big/link-to-first", "first");
  // The entries of the folder the search `parent` stands on, searched with `scope`; with
  // `descend`, also the entries of each subfolder answered, opened beneath it.
  auto listBeneath = [](HANDLE parent, platform::FindScope scope, bool descend) {
    std::vector<std::string> seen;
    WIN32_FIND_DATAA data;
    HANDLE search = platform::FindFirstFileInFolder(parent, &data, scope);
    EXPECT_NE(search, INVALID_HANDLE_VALUE);
    if (search == INVALID_HANDLE_VALUE) return seen;
    do {
      const std::string name = data.cFileName;
      seen.push_back(name);
      if (!descend || name == "." || name == "..") continue;
      WIN32_FIND_DATAA inner;
      HANDLE below = platform::FindFirstFileInFolder(search, &inner);
      EXPECT_NE(below, INVALID_HANDLE_VALUE) << name;
      if (below == INVALID_HANDLE_VALUE) continue;
      do seen.push_back(name + "/" + inner.cFileName); while (FindNextFileA(below, &inner));
      FindClose(below);
    } while (FindNextFileA(search, &data));
    FindClose(search);
    std::sort(seen.begin(), seen.end());
    return seen;
  };
  const std::vector<std::string> subfolders = {".", "..", "first", "second"};
  const std::vector<std::string> beneath = {".", "..", "first", "first/.", "first/..", "first/inside-first",
                                            "second", "second/.", "second/..", "second/inside-second"};
  for (bool readAhead : {false, true}) {
    std::optional<platform::FolderReadAhead> scope;
    if (readAhead) scope.emplace();
    for (bool subfoldersFirst : {false, true}) {
      WIN32_FIND_DATAA data;
      HANDLE root = FindFirstFileA("D:\\*.*", &data);
      ASSERT_NE(root, INVALID_HANDLE_VALUE);
      while (std::string(data.cFileName) != "big") ASSERT_TRUE(FindNextFileA(root, &data));
      // The second search is the repeat, served from the first one's listing.
      std::vector<std::string> all, folders;
      if (subfoldersFirst) {
        folders = listBeneath(root, platform::FindScope::FoldersOnly, false);
        all = listBeneath(root, platform::FindScope::AllEntries, false);
      } else {
        all = listBeneath(root, platform::FindScope::AllEntries, false);
        folders = listBeneath(root, platform::FindScope::FoldersOnly, true);
      }
      FindClose(root);
      EXPECT_EQ(folders, subfoldersFirst ? subfolders : beneath) << readAhead << subfoldersFirst;
      EXPECT_EQ(all.size(), 2u + 400u + 3u) << readAhead << subfoldersFirst;
    }
  }
}

TEST_F(FindFilesTest, FoldersWithAnotherFileSystemMountedOnThemAreReparsePoints) {
  // The system's own mount points right below "/" (such as /proc) serve as the fixture.
  std::vector<std::string> mountedBelowRoot;
  for (const platform::MountEntry& mount : platform::SystemMounts()) {
    const std::string& point = mount.mountPoint;
    // Takes "/proc" but neither "/" itself nor deeper mounts such as "/sys/fs", which a listing of
    // the root does not show.
    if (point.size() > 1 && point.find('/', 1) == std::string::npos)
      mountedBelowRoot.push_back(point.substr(1));
  }
  if (mountedBelowRoot.empty()) GTEST_SKIP() << "no file system is mounted right below /";
  // Replaces the temporary folder as D: for the rest of this test.
  platform::testing::SetDriveTable("D=/");
  std::map<std::string, Found> found = ListByName("D:\\*.*");
  for (const std::string& name : mountedBelowRoot) {
    ASSERT_TRUE(found.count(name)) << name;
    // Only these two bits are compared, so a mount point may also be read-only or hidden.
    EXPECT_EQ(found[name].attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
              FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)
        << name;
  }
  EXPECT_FALSE(found.empty());
}

}  // namespace
