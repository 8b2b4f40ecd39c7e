#include "survey/drive_scan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "survey/running_total.h"
#include "survey/size_list.h"
#include "survey/survey_statistics.h"
#include "survey_globals.h"
#include "tests/support/run_as_ordinary_user.h"
#include "tests/support/temp_tree.h"

namespace survey {
namespace {

using ::testing::ElementsAre;

// Scans a fixture tree mapped as drive D, recording what the walk shows and warns.
class DriveScanTest : public testing::SurveyGlobalsTest {
 protected:
  static constexpr int kPumpBudget = 100000;  // far more than any fixture here needs

  void TearDown() override {
    platform::testing::ResetDriveTable();
    SurveyGlobalsTest::TearDown();
  }

  ScanSummary Scan() {
    platform::testing::SetDriveTable("D=" + tree.Root());
    SetDriveLetter(survey, 'D');
    ScanServices services;
    services.pump = [this] {
      ++pumps;
      if (onPump) onPump(pumps);
      // A walk that runs away (into a link loop, say) ends as incomplete instead of hanging.
      return (quitAtPump != 0 && pumps >= quitAtPump) || pumps > kPumpBudget;
    };
    services.showStatus = [this](std::string_view text) { statuses.emplace_back(text); };
    services.warn = [this](std::string_view text) { warnings.emplace_back(text); };
    services.countedFolders = [this](std::int32_t folders) { countedFolders.push_back(folders); };
    return ScanDrive(survey, 'D', services, rules);
  }

  std::vector<std::uint64_t> SortedSizes() const {
    std::vector<std::uint64_t> sizes(sizeList.sizes, sizeList.sizes + sizeList.sizeCount);
    std::sort(sizes.begin(), sizes.end());
    return sizes;
  }

  std::string TotalBytes() const { return survey.totalBytes; }

  test_support::TempTree tree;
  DriveSurvey survey;
  int pumps = 0;
  int quitAtPump = 0;  // the pump answers "quitting" from this call on; 0: never
  std::function<void(int)> onPump;
  ScanRules rules;
  std::vector<std::string> statuses;
  std::vector<std::string> warnings;
  std::vector<std::int32_t> countedFolders;  // each count the walk reported, in order
};

TEST_F(DriveScanTest, RecordsTheRootsFilesInListingOrder) {
  tree.AddFile("empty", 0);
  tree.AddFile("ten", 10);
  tree.AddFile("page", 4096);

  // The order the platform lists them in.
  std::vector<std::uint64_t> listed;
  platform::testing::SetDriveTable("D=" + tree.Root());
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA("D:\\*.*", &entry);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do listed.push_back(entry.nFileSizeLow); while (FindNextFileA(search, &entry));
  FindClose(search);

  const ScanSummary summary = Scan();
  EXPECT_TRUE(summary.complete);
  EXPECT_EQ(std::vector<std::uint64_t>(sizeList.sizes, sizeList.sizes + sizeList.sizeCount), listed);
  EXPECT_EQ(survey.fileCount, 3);
  EXPECT_EQ(TotalBytes(), "4106");
  EXPECT_EQ(summary.folderCount, 1);
  EXPECT_EQ(summary.unreadableFolders, 0);
  EXPECT_THAT(statuses, ElementsAre("D:\\*.*", "  Total files:  3  Total folders:  1"));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(DriveScanTest, WalksFoldersDepthFirstAndSkipsWhatItMustNotEnter) {
  tree.AddFile(".hidden", 5);
  tree.AddFile("a/one", 100);
  tree.AddFile("a/b/two", 200);
  tree.AddFolder("a/empty");
  tree.AddFile(".cache/kept", 1000);      // dot folders are entered
  tree.AddSymlink("a/loop", "..");         // a link to a folder is never followed
  tree.AddSymlink("outside", "/usr");
  tree.AddFile("weird/\xff\xfe name\nwith newline", 7);  // not UTF-8, and a newline

  const ScanSummary summary = Scan();
  EXPECT_TRUE(summary.complete);
  EXPECT_THAT(SortedSizes(), ElementsAre(5, 7, 100, 200, 1000));
  EXPECT_EQ(TotalBytes(), "1312");
  // The root, .cache, a, a/b, a/empty and weird.
  EXPECT_EQ(summary.folderCount, 6);
  EXPECT_EQ(summary.unreadableFolders, 0);

  // Each folder shows before its subfolders; a subfolder is finished before its sibling.
  std::vector<std::string> visited(statuses.begin(), statuses.end() - 1);
  auto at = [&visited](const std::string& pattern) {
    return std::find(visited.begin(), visited.end(), pattern) - visited.begin();
  };
  ASSERT_EQ(visited.size(), 6u);
  EXPECT_EQ(visited[0], "D:\\*.*");
  EXPECT_LT(at("D:\\a\\*.*"), at("D:\\a\\b\\*.*"));
  EXPECT_EQ(std::abs(at("D:\\a\\b\\*.*") - at("D:\\a\\empty\\*.*")), 1);
  EXPECT_EQ(statuses.back(), "  Total files:  5  Total folders:  6");
}

// Which folders are entered: every one but "." and "..", or, asked to skip hidden folders,
// none whose name begins with '.'.
TEST_F(DriveScanTest, DotFoldersAreEnteredUnlessHiddenOnesAreSkipped) {
  tree.AddFile("top", 1);
  tree.AddFile(".git/objects/pack", 20);
  tree.AddFile(".local/share/data", 300);
  tree.AddFile("plain/.config/settings", 4000);
  tree.AddFile("plain/.hidden-file", 50000);
  struct Case {
    bool skipHidden;
    std::vector<std::uint64_t> sizes;
    std::int32_t folders;
  } cases[] = {
      {false, {1, 20, 300, 4000, 50000}, 7},  // the root, .git, objects, .local, share, plain, .config
      {true, {1, 50000}, 2},                  // hidden files are still recorded
  };
  for (const Case& c : cases) {
    rules.skipHiddenFolders = c.skipHidden;
    const ScanSummary summary = Scan();
    EXPECT_TRUE(summary.complete);
    EXPECT_EQ(SortedSizes(), c.sizes) << "skip hidden " << c.skipHidden;
    EXPECT_EQ(summary.folderCount, c.folders) << "skip hidden " << c.skipHidden;
  }
}

// Each file is counted once however many links it has, checked against an independent count
// of the same tree that takes each inode once and enters every folder.
TEST_F(DriveScanTest, AFileOfSeveralLinksIsRecordedOnceAtItsFirstLink) {
  tree.AddFile("one", 100000);
  tree.AddFile("single", 7);
  tree.AddFolder("a/b");
  tree.AddFolder(".dot");
  for (const char* other : {"a/one-again", "a/b/one-third", ".dot/one-fourth"}) {
    ASSERT_EQ(link(tree.PathOf("one").c_str(), tree.PathOf(other).c_str()), 0);
  }
  tree.AddFile(".dot/pair", 3000);
  ASSERT_EQ(link(tree.PathOf(".dot/pair").c_str(), tree.PathOf("a/pair-again").c_str()), 0);
  tree.AddFile("a/empty", 0);
  ASSERT_EQ(link(tree.PathOf("a/empty").c_str(), tree.PathOf("a/b/empty-again").c_str()), 0);

  std::set<std::pair<dev_t, ino_t>> inodes;
  std::uint64_t independentBytes = 0;
  int extraLinks = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.Root())) {
    struct stat info{};
    ASSERT_EQ(lstat(entry.path().c_str(), &info), 0);
    if (!S_ISREG(info.st_mode)) continue;
    if (inodes.insert({info.st_dev, info.st_ino}).second) {
      independentBytes += info.st_size;
    } else {
      ++extraLinks;
    }
  }

  const ScanSummary summary = Scan();
  EXPECT_TRUE(summary.complete);
  EXPECT_EQ(survey.fileCount, static_cast<std::int32_t>(inodes.size()));
  EXPECT_EQ(TotalBytes(), std::to_string(independentBytes));
  EXPECT_EQ(summary.skippedLinks, extraLinks);
  EXPECT_THAT(SortedSizes(), ElementsAre(0, 7, 3000, 100000));
  EXPECT_EQ(summary.skippedLinks, 5);

  // The next scan remembers nothing of this one.
  const ScanSummary again = Scan();
  EXPECT_EQ(survey.fileCount, 4);
  EXPECT_EQ(again.skippedLinks, 5);
}

// A caller that decides about linked files itself (the distributed walk, whose ranks meet links
// of one file apart) gets every link, with the file's identity and size, and the walk records
// none of them.
TEST_F(DriveScanTest, LinkedFilesGoToACallerThatTakesThem) {
  tree.AddFile("one", 100);
  tree.AddFile("single", 7);
  ASSERT_EQ(link(tree.PathOf("one").c_str(), tree.PathOf("again").c_str()), 0);
  struct stat info{};
  ASSERT_EQ(stat(tree.PathOf("one").c_str(), &info), 0);

  platform::testing::SetDriveTable("D=" + tree.Root());
  SetDriveLetter(survey, 'D');
  std::vector<std::string> taken;
  ScanServices services{[] { return false; }, [](std::string_view) {}, [](std::string_view) {}};
  services.takeLinkedFile = [&](std::uint64_t size, const platform::FoundEntryDetails& details) {
    taken.push_back(std::to_string(size) + " " + std::to_string(details.inode == info.st_ino) + " " +
                    std::to_string(details.linkCount));
  };
  const ScanSummary summary = ScanDrive(survey, 'D', services);
  EXPECT_THAT(taken, ElementsAre("100 1 2", "100 1 2"));
  EXPECT_THAT(SortedSizes(), ElementsAre(7));
  EXPECT_EQ(summary.skippedLinks, 0);
  EXPECT_EQ(TotalBytes(), "7");
}

// Mount points are needed for this one; the system's /dev usually holds some (pts, shm).
TEST_F(DriveScanTest, StaysOnTheDriveAtMountPoints) {
  std::vector<std::string> mounted;
  struct stat devInfo{}, childInfo{};
  ASSERT_EQ(stat("/dev", &devInfo), 0);
  for (const char* name : {"pts", "shm"}) {
    const std::string path = std::string("/dev/") + name;
    if (stat(path.c_str(), &childInfo) == 0 && S_ISDIR(childInfo.st_mode) &&
        childInfo.st_dev != devInfo.st_dev) {
      mounted.push_back(name);
    }
  }
  if (mounted.empty()) GTEST_SKIP() << "no mount point below /dev";

  platform::testing::SetDriveTable("D=/dev");
  SetDriveLetter(survey, 'D');
  ScanServices services{[] { return false; },
                        [this](std::string_view text) { statuses.emplace_back(text); },
                        [](std::string_view) {}};
  const ScanSummary summary = ScanDrive(survey, 'D', services);
  EXPECT_TRUE(summary.complete);
  for (const std::string& name : mounted) {
    const std::string pattern = "D:\\" + name + "\\*.*";
    EXPECT_EQ(std::find(statuses.begin(), statuses.end(), pattern), statuses.end()) << pattern;
  }
}

// The distributed walk's split: subfolders handed off are left out whole, and walks of them as
// subtrees, added to what is left, give the whole drive's figures.
TEST_F(DriveScanTest, SubtreesHandedOffAndWalkedApartAddUpToTheWholeDrive) {
  tree.AddFile("top", 1);
  tree.AddFile("a/one", 10);
  tree.AddFile("a/b/two", 200);
  tree.AddFile("a/b/c/three", 3000);
  tree.AddFile("a/d/four", 40000);
  tree.AddFolder("e");
  tree.AddFile("f/five", 500000);
  tree.AddFile("f/.g/six", 6);

  const ScanSummary whole = Scan();
  const std::vector<std::uint64_t> wholeSizes = SortedSizes();
  const std::string wholeTotal = TotalBytes();

  // Every other subfolder offered is handed off, at every level.
  std::vector<std::string> handedOff;
  int offers = 0;
  ScanServices services{[] { return false; }, [](std::string_view) {}, [](std::string_view) {}};
  services.handOff = [&](std::string_view folder) {
    if (++offers % 2 == 0) return false;
    handedOff.emplace_back(folder);
    return true;
  };
  ScanSummary first = ScanDrive(survey, 'D', services);
  ScanSummary parts = first;
  for (std::size_t i = 0; i < handedOff.size(); ++i) {
    const std::string folder = handedOff[i];  // the vector grows while the subtree is walked
    const ScanSummary part = ScanSubtree(survey, folder, services);
    EXPECT_TRUE(part.complete);
    AddSummary(parts, part);
  }
  EXPECT_GE(handedOff.size(), 3u);
  EXPECT_LT(first.folderCount, whole.folderCount);
  for (std::int32_t ScanSummary::*count : kSummaryCounts) EXPECT_EQ(parts.*count, whole.*count);
  EXPECT_FALSE(parts.interrupted);
  EXPECT_FALSE(parts.totalOverflowed);
  EXPECT_EQ(SortedSizes(), wholeSizes);
  EXPECT_EQ(survey.fileCount, static_cast<std::int32_t>(wholeSizes.size()));
  EXPECT_EQ(TotalBytes(), wholeTotal);
}

TEST_F(DriveScanTest, RecordsFilesOfFourGigabytesAndMoreWithTheirRealSize) {
  tree.AddFile("sparse", 5ull << 30);
  tree.AddFile("exactly4g", 1ull << 32);
  tree.AddFile("small", 5);

  Scan();
  EXPECT_THAT(SortedSizes(), ElementsAre(5, 1ull << 32, 5ull << 30));
  EXPECT_EQ(TotalBytes(), std::to_string((5ull << 30) + (1ull << 32) + 5));

  std::array<std::int32_t, kBinCount> bins{};
  ComputeStatistics(survey, SizeBins(bins));
  EXPECT_EQ(survey.zeroByteFiles, 0);
  EXPECT_EQ(survey.filesOver1Meg, 2);
  EXPECT_EQ(bins[0], 1);
}

TEST_F(DriveScanTest, GoesDeeperThanSixteenLevels) {
  tree.AddDeepChain("", "d", 40, 3);
  const ScanSummary summary = Scan();
  EXPECT_EQ(survey.fileCount, 40);
  EXPECT_EQ(TotalBytes(), "120");
  EXPECT_EQ(summary.folderCount, 41);
}

TEST_F(DriveScanTest, CountsAFolderBeyondThePathLimitWithoutEnteringIt) {
  // A chain of long names that ends in the first folder that no path within the limit can name,
  // neither on the drive nor on the system below it.
  const std::string name(200, 'n');
  const std::size_t linuxStep = name.size() + 1;
  const std::size_t driveStep = name.size() + 1;
  int reachable = 0;  // folders of the chain whose listing can be opened
  while (tree.Root().size() + (reachable + 1) * linuxStep < PLATFORM_PATH_LIMIT &&
         3 + (reachable + 1) * driveStep + 3 < kScanPathLimit) {
    ++reachable;
  }
  tree.AddDeepChain("", name, reachable + 1, 1);
  tree.AddFile("sibling/file", 10);

  const ScanSummary summary = Scan();
  EXPECT_TRUE(summary.complete);
  EXPECT_EQ(survey.fileCount, reachable + 1);
  EXPECT_EQ(summary.folderCount, 1 + (reachable + 1) + 1);
  EXPECT_EQ(summary.unreadableFolders, 1);
  EXPECT_THAT(SortedSizes(), ::testing::Contains(10u));
  // The live count grows by one with every folder, the one not entered too.
  ASSERT_EQ(countedFolders.size(), static_cast<std::size_t>(summary.folderCount));
  for (std::size_t i = 0; i < countedFolders.size(); ++i) {
    EXPECT_EQ(countedFolders[i], static_cast<std::int32_t>(i + 1));
  }
}

// A backslash is an ordinary byte of a Linux name: the folder "a\b" is entered, and it is not
// mistaken for b inside a.
TEST_F(DriveScanTest, AFolderWhoseNameHoldsABackslashIsEnteredAndNotMistakenForAnother) {
  tree.AddFile("a\\b/inside the odd name", 1000);
  tree.AddFile("a\\b/deeper/file", 30);
  tree.AddFile("a/b/real", 1);
  const ScanSummary summary = Scan();
  EXPECT_TRUE(summary.complete);
  EXPECT_THAT(SortedSizes(), ElementsAre(1, 30, 1000));
  EXPECT_EQ(summary.unnamableFolders, 0);
  EXPECT_EQ(summary.unreadableFolders, 0);
  EXPECT_EQ(summary.folderCount, 5);  // the root, a\b, a\b/deeper, a, a/b
}

// A folder swapped for a link between its parent's listing and its opening is not followed,
// whether the link points into the tree or out of it: it counts as vanished.
TEST_F(DriveScanTest, AFolderSwappedForALinkIsNotFollowed) {
  test_support::TempTree outside;
  outside.AddFile("elsewhere", 77777);
  for (const std::string& target : {outside.Root(), std::string("kept")}) {
    tree.AddFile("kept/file", 20);
    tree.AddFile("swapped/own", 5);
    // The root's second pass opens at the fourth pump (after its three entries): swap the folder
    // then, so that the listing names a folder where a link now stands.
    onPump = [this, &target](int pump) {
      if (pump != 4) return;
      std::filesystem::remove_all(tree.PathOf("swapped"));
      std::filesystem::create_symlink(target, tree.PathOf("swapped"));
    };
    tree.AddFile("zzz", 1);
    platform::testing::SetReadAheadThreads(0);
    pumps = 0;
    const ScanSummary summary = Scan();
    platform::testing::ResetReadAheadThreads();
    EXPECT_TRUE(summary.complete) << target;
    EXPECT_EQ(summary.vanishedFolders, 1) << target;
    EXPECT_THAT(SortedSizes(), ElementsAre(1, 20)) << target;
    std::filesystem::remove(tree.PathOf("swapped"));
  }
}

TEST_F(DriveScanTest, AFolderThatVanishesBeforeItIsEnteredCountsAsVanished) {
  tree.AddFolder("gone");
  tree.AddFile("kept/file", 20);
  // The root's second pass opens at the third pump (after its two entries); remove the folder
  // then, so that the listing still names it but it cannot be opened.
  onPump = [this](int pump) {
    if (pump == 3) rmdir((tree.Root() + "/gone").c_str());
  };
  // Read ahead, the folder would be listed before it goes, as if it had gone a moment later.
  platform::testing::SetReadAheadThreads(0);
  const ScanSummary summary = Scan();
  platform::testing::ResetReadAheadThreads();
  EXPECT_TRUE(summary.complete);
  EXPECT_EQ(summary.folderCount, 3);
  EXPECT_EQ(summary.vanishedFolders, 1);
  EXPECT_EQ(summary.unreadableFolders, 0);  // nothing was denied
  EXPECT_THAT(SortedSizes(), ElementsAre(20));
}

TEST_F(DriveScanTest, AnUnreadableFolderIsCountedAndTheWalkGoesOn) {
  tree.AddFile("locked/file", 5);
  tree.AddFile("open/file", 6);
  chmod(tree.Root().c_str(), 0755);  // the ordinary user may enter the tree
  chmod((tree.Root() + "/locked").c_str(), 0);
  // Permission bits do not bind root, so the scan runs as an ordinary user.
  const std::optional<std::string> answer = test_support::RunAsOrdinaryUser([this] {
    const ScanSummary summary = Scan();
    std::string seen = "folders " + std::to_string(summary.folderCount) + ", unreadable " +
                       std::to_string(summary.unreadableFolders) + ", sizes";
    for (std::uint64_t size : SortedSizes()) seen += " " + std::to_string(size);
    return seen;
  });
  if (!answer) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(*answer, "folders 3, unreadable 1, sizes 6");
}

TEST_F(DriveScanTest, ADriveWhoseRootCannotBeListedGivesOneFolderAndNothingElse) {
  tree.AddFolder("vanishing");
  platform::testing::SetDriveTable("D=" + tree.Root() + "/vanishing");
  tree.Remove("vanishing");
  SetDriveLetter(survey, 'D');
  ScanServices services{[] { return false; }, [](std::string_view) {}, [](std::string_view) {}};
  const ScanSummary summary = ScanDrive(survey, 'D', services);
  EXPECT_TRUE(summary.complete);
  EXPECT_EQ(summary.folderCount, 1);
  EXPECT_EQ(summary.vanishedFolders, 1);
  EXPECT_EQ(summary.unreadableFolders, 0);
  EXPECT_EQ(survey.fileCount, 0);
  EXPECT_EQ(TotalBytes(), "0");
}

TEST_F(DriveScanTest, AnEmptyRootIsNotUnreadable) {
  const ScanSummary summary = Scan();
  EXPECT_EQ(summary.folderCount, 1);
  EXPECT_EQ(summary.unreadableFolders, 0);
  EXPECT_EQ(TotalBytes(), "0");
}

TEST_F(DriveScanTest, QuittingStopsAtTheNextPumpWithThePartialResults) {
  for (int i = 0; i < 10; ++i) tree.AddFile("f" + std::to_string(i), 100);
  tree.AddFile("sub/deeper", 1);
  quitAtPump = 4;  // three entries of the root have been looked at
  const ScanSummary summary = Scan();
  EXPECT_FALSE(summary.complete);
  EXPECT_TRUE(summary.interrupted);
  EXPECT_EQ(pumps, 4);
  EXPECT_LE(survey.fileCount, 3);
  EXPECT_EQ(survey.fileCount, sizeList.sizeCount);
  EXPECT_EQ(TotalBytes(), std::to_string(100 * survey.fileCount));
  EXPECT_THAT(statuses, ElementsAre("D:\\*.*"));  // no totals line

  // A new scan starts afresh, and the searches left open did not get in its way.
  quitAtPump = 0;
  const ScanSummary again = Scan();
  EXPECT_TRUE(again.complete);
  EXPECT_EQ(survey.fileCount, 11);
  EXPECT_EQ(TotalBytes(), "1001");
}

TEST_F(DriveScanTest, AFailedAppendSkipsTheRestOfThatFolderOnly) {
  tree.AddFile("one", 10);
  tree.AddFile("two", 20);
  tree.AddFile("sub/three", 30);
  tree.AddFile("sub/four", 40);
  platform::testing::FailNthAllocation(1);  // the list's first block
  const ScanSummary summary = Scan();
  EXPECT_THAT(warnings, ElementsAre("Too many files"));
  EXPECT_THAT(SortedSizes(), ElementsAre(30, 40));
  EXPECT_EQ(survey.fileCount, 2);
  // Files were left out: the figures are short, and the summary says so.
  EXPECT_FALSE(summary.complete);
  EXPECT_FALSE(summary.interrupted);
  EXPECT_EQ(summary.filesLeftOut, 1);
  // The total holds what the list holds.
  EXPECT_EQ(TotalBytes(), "70");
}

// Names listed in a folder that may be read but not searched have no size that can be known:
// they are counted apart, not recorded as empty files.
TEST_F(DriveScanTest, EntriesWhoseSizeCannotBeKnownAreNotRecordedAsEmpty) {
  tree.AddFile("listonly/big", 5000);
  tree.AddFile("listonly/other", 6000);
  tree.AddFile("open/file", 6);
  chmod(tree.Root().c_str(), 0755);
  chmod(tree.PathOf("listonly").c_str(), 0444);
  const std::optional<std::string> answer = test_support::RunAsOrdinaryUser([this] {
    const ScanSummary summary = Scan();
    std::array<std::int32_t, kBinCount> bins{};
    ComputeStatistics(survey, SizeBins(bins));
    std::string seen = "files " + std::to_string(survey.fileCount) + ", zero-byte " +
                       std::to_string(survey.zeroByteFiles) + ", unreadable entries " +
                       std::to_string(summary.unreadableEntries) + ", sizes";
    for (std::uint64_t size : SortedSizes()) seen += " " + std::to_string(size);
    return seen;
  });
  chmod(tree.PathOf("listonly").c_str(), 0755);
  if (!answer) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(*answer, "files 1, zero-byte 0, unreadable entries 2, sizes 6");
}

std::size_t ThreadsOfThisProcess() {
  std::size_t threads = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++threads;
  return threads;
}

// Outside a scan the program is one thread: nothing the walk started outlives it.
TEST_F(DriveScanTest, NoThreadOutlivesTheScan) {
  // Folders large enough that their stats are shared out over the worker pool.
  for (int i = 0; i < 600; ++i) tree.AddFile("big/f" + std::to_string(i), i);
  for (int i = 0; i < 20; ++i) tree.AddFile("many/sub" + std::to_string(i) + "/file", 1);
  const std::size_t before = ThreadsOfThisProcess();
  const ScanSummary summary = Scan();
  EXPECT_TRUE(summary.complete);
  EXPECT_EQ(survey.fileCount, 620);
  EXPECT_EQ(ThreadsOfThisProcess(), before);
}

// A walk through folders read in parts records what a walk of whole listings records.
TEST_F(DriveScanTest, FoldersReadInPartsGiveTheSameSurvey) {
  for (int i = 0; i < 700; ++i) tree.AddFile("huge/f" + std::to_string(i), i * 3);
  for (int i = 0; i < 30; ++i) tree.AddFile("huge/sub" + std::to_string(i) + "/inner", i);
  tree.AddFile("huge/sub7/deeper/file", 1000);
  ASSERT_EQ(link(tree.PathOf("huge/f5").c_str(), tree.PathOf("huge/sub9/link-of-f5").c_str()), 0);
  const ScanSummary whole = Scan();
  const std::vector<std::uint64_t> wholeSizes = SortedSizes();
  const std::string wholeTotal = TotalBytes();
  for (size_t part : {1u, 50u}) {
    platform::testing::SetListingPartEntries(part);
    const ScanSummary parts = Scan();
    platform::testing::SetListingPartEntries(0);
    EXPECT_TRUE(parts.complete) << part;
    EXPECT_EQ(SortedSizes(), wholeSizes) << part;
    EXPECT_EQ(TotalBytes(), wholeTotal) << part;
    EXPECT_EQ(parts.folderCount, whole.folderCount) << part;
    EXPECT_EQ(parts.skippedLinks, 1) << part;
  }
}

}  // namespace
}  // namespace survey
