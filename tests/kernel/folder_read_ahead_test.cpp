// Searches served by the read-ahead of a FolderReadAhead scope show exactly what plain searches
// show, whatever order the folders are walked in, and the scope leaves nothing open behind it.
#include "platform/kernel/folder_read_ahead.h"

#include <dirent.h>
#include <sched.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/kernel/listing_read_ahead.h"
#include "platform/kernel/usable_cpus.h"
#include "platform/kernel/worker_pool.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/run_as_ordinary_user.h"
#include "tests/support/temp_tree.h"

namespace {

using test_support::TempTree;

enum class Order { DepthFirst, DepthFirstLastSubfolderFirst, BreadthFirst };

// One line per entry: folder, name, attributes and size, or the error of a search that failed.
using WalkRecord = std::vector<std::string>;

// Walks drive D: from its root through every folder that is not a reparse point (hidden ones
// too) but those named `skipped`, visiting the folders in `order`.
WalkRecord Walk(Order order, const std::string& skipped = "") {
  WalkRecord record;
  std::deque<std::string> pending{""};  // folders below the root, each ending in a backslash
  while (!pending.empty()) {
    std::string folder;
    if (order == Order::BreadthFirst) {
      folder = pending.front();
      pending.pop_front();
    } else {
      folder = pending.back();
      pending.pop_back();
    }
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(("D:\\" + folder + "*.*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
      record.push_back(folder + " error " + std::to_string(GetLastError()));
      continue;
    }
    std::vector<std::string> subfolders;
    do {
      std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      record.push_back(folder + name + " " + std::to_string(data.dwFileAttributes) + " " +
                       std::to_string(data.nFileSizeLow));
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
          name != skipped) {
        subfolders.push_back(folder + name + "\\");
      }
    } while (FindNextFileA(search, &data));
    FindClose(search);
    // A stack takes the last pushed first: pushing in reverse walks the subfolders in listing order.
    if (order == Order::DepthFirst) std::reverse(subfolders.begin(), subfolders.end());
    pending.insert(pending.end(), subfolders.begin(), subfolders.end());
  }
  return record;
}

size_t OpenDescriptorCount() {
  size_t count = 0;
  DIR* fds = opendir("/proc/self/fd");
  while (dirent* entry = readdir(fds)) count += entry->d_name[0] != '.';
  closedir(fds);
  return count;
}

class FolderReadAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Folders of every kind the read-ahead treats apart: a deep chain, a wide folder, one large
    // enough that its stats are left to the walker, a hidden folder (never read ahead), a link.
    tree.AddDeepChain("deep", "level", 12, 7);
    for (int i = 0; i < 150; ++i) tree.AddFile("wide/w" + std::to_string(i) + "/file", i);
    for (int i = 0; i < kLargeFolderFiles; ++i) tree.AddFile("large/f" + std::to_string(i), i % 5000);
    tree.AddFile("large/sub/inner", 3);
    tree.AddFile(".hidden/inside/file", 11);
    tree.AddSymlink("link", "deep");
    tree.AddFile("top", 1);
    platform::testing::SetDriveTable("D=" + tree.Root());
  }
  void TearDown() override {
    platform::testing::ResetReadAheadThreads();
    platform::testing::ResetReadAheadListingsHeld();
    platform::SetUsableCpuLimit(0);
    platform::testing::ResetDriveTable();
  }

  static constexpr int kLargeFolderFiles = 4500;
  TempTree tree;
};

TEST_F(FolderReadAheadTest, AWalkInAnyOrderSeesWhatPlainSearchesSee) {
  for (Order order : {Order::DepthFirst, Order::DepthFirstLastSubfolderFirst, Order::BreadthFirst}) {
    const WalkRecord plain = Walk(order);
    ASSERT_GT(plain.size(), static_cast<size_t>(kLargeFolderFiles));
    for (size_t readers : {1, 3, 8, 14}) {
      // With as few CPUs as readers, the walker reads places ahead itself while it waits.
      for (size_t cpuLimit : {size_t{0}, readers}) {
        SCOPED_TRACE("order " + std::to_string(static_cast<int>(order)) + ", readers " + std::to_string(readers) +
                     ", CPU limit " + std::to_string(cpuLimit));
        platform::testing::SetReadAheadThreads(readers);
        platform::SetUsableCpuLimit(cpuLimit);
        const size_t openBefore = OpenDescriptorCount();
        {
          platform::FolderReadAhead readAhead;
          EXPECT_EQ(Walk(order), plain);
        }
        // Nor does it leave a folder open, those kept open for their subfolders among them.
        EXPECT_EQ(OpenDescriptorCount(), openBefore);
      }
    }
  }
}

// Holding so few listings, the readers soon let go of those far ahead to read the ones the
// walker needs next, and read them again when it comes near them.
TEST_F(FolderReadAheadTest, AWalkHoldingFewListingsSeesWhatPlainSearchesSee) {
  // Each folder read here brings places to light before the next ones read, already held.
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) tree.AddFile("fan/s" + std::to_string(i) + "/t" + std::to_string(j) + "/file", j);
  }
  platform::testing::SetReadAheadListingsHeld(3);
  for (Order order : {Order::DepthFirst, Order::BreadthFirst}) {
    const WalkRecord plain = Walk(order);
    for (size_t readers : {2, 8}) {
      SCOPED_TRACE("order " + std::to_string(static_cast<int>(order)) + ", readers " + std::to_string(readers));
      platform::testing::SetReadAheadThreads(readers);
      platform::FolderReadAhead readAhead;
      EXPECT_EQ(Walk(order), plain);
    }
  }
}

TEST_F(FolderReadAheadTest, AWalkRestrictedToFewCpusStartsNoMoreThreadsThanThoseCpus) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) cpus.push_back(cpu);
  }
  if (cpus.size() < 3) GTEST_SKIP() << "needs a process allowed more than two CPUs";
  const WalkRecord plain = Walk(Order::DepthFirst);
  for (size_t restrictTo : {1, 2}) {
    SCOPED_TRACE("restricted to " + std::to_string(restrictTo) + " CPUs");
    // As `taskset` does: the walk's thread, and so every thread it starts, runs on these alone.
    std::thread walker([&] {
      cpu_set_t few;
      CPU_ZERO(&few);
      for (size_t i = 0; i < restrictTo; ++i) CPU_SET(cpus[i], &few);
      ASSERT_EQ(sched_setaffinity(0, sizeof few, &few), 0);
      EXPECT_EQ(platform::UsableCpuCount(), restrictTo);
      platform::FolderReadAhead readAhead;
      ASSERT_NE(platform::ActiveListingReadAhead(), nullptr);
      EXPECT_LE(platform::ActiveListingReadAhead()->ReaderCount(), restrictTo);
      EXPECT_LE(platform::WorkerPool::Parallelism(), restrictTo);
      EXPECT_EQ(Walk(Order::DepthFirst), plain);
    });
    walker.join();
  }
  // Unrestricted, the walk may use more than two.
  platform::FolderReadAhead readAhead;
  EXPECT_GT(platform::ActiveListingReadAhead()->ReaderCount(), 2u);
}

TEST_F(FolderReadAheadTest, OnlyFoldersTheWalksRuleEntersAreReadAhead) {
  const WalkRecord plain = Walk(Order::DepthFirst, "deep");
  std::mutex askedLock;
  std::vector<std::string> asked;
  platform::testing::SetReadAheadThreads(3);
  {
    platform::FolderReadAhead readAhead([&](std::string_view name, DWORD) {
      std::lock_guard<std::mutex> hold(askedLock);
      asked.emplace_back(name);
      return name != "deep";
    });
    EXPECT_EQ(Walk(Order::DepthFirst, "deep"), plain);
  }
  std::lock_guard<std::mutex> hold(askedLock);
  EXPECT_NE(std::find(asked.begin(), asked.end(), "deep"), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), "w0"), asked.end()) << "the wide folder was not read ahead";
  // The refused folder was never read ahead, so the rule was never asked about what it holds.
  EXPECT_EQ(std::find(asked.begin(), asked.end(), "level"), asked.end());
}

TEST_F(FolderReadAheadTest, AFolderOfMoreSubfoldersThanAreQueuedIsWalkedWhole) {
  // Beyond the first 4096 subfolders of one folder, each is a folder the read-ahead did not expect.
  for (int i = 150; i < 4300; ++i) tree.AddFolder("wide/w" + std::to_string(i));
  const WalkRecord plain = Walk(Order::DepthFirst);
  platform::FolderReadAhead readAhead;
  EXPECT_EQ(Walk(Order::DepthFirst), plain);
}

TEST_F(FolderReadAheadTest, AChildForkedDuringAWalkWalksWithoutTheParentsReaders) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // The sanitizers' allocators, unlike the C library's, may be left locked in a child forked
  // while other threads allocate, and the child's walk allocates.
  GTEST_SKIP() << "the sanitizer's allocator is not safe to use in a child forked amid allocations";
#endif
  const WalkRecord plain = Walk(Order::DepthFirst);
  platform::testing::SetReadAheadThreads(4);
  platform::FolderReadAhead readAhead;
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA("D:\\*.*", &data);  // the readers set to work below the root
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  FindClose(search);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(30);  // a walk that waits for the parent's readers ends here instead of hanging
    _exit(Walk(Order::DepthFirst) == plain ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  EXPECT_EQ(Walk(Order::DepthFirst), plain);  // and the parent's read-ahead goes on serving
}

TEST_F(FolderReadAheadTest, AFolderThatCannotBeOpenedFailsAsItDoesWithoutReadAhead) {
  tree.AddFile("deep/locked/file", 5);
  chmod(tree.Root().c_str(), 0755);  // the ordinary user may enter the tree
  chmod(tree.PathOf("deep/locked").c_str(), 0);
  // Permission bits do not bind root, so the walks run as an ordinary user.
  const std::optional<std::string> answer = test_support::RunAsOrdinaryUser([] {
    const WalkRecord plain = Walk(Order::DepthFirst);
    platform::FolderReadAhead readAhead;
    const WalkRecord readAheadWalk = Walk(Order::DepthFirst);
    std::string seen = readAheadWalk == plain ? "same" : "different";
    for (const std::string& line : readAheadWalk) {
      if (line.find(" error ") != std::string::npos) seen += ", " + line;
    }
    return seen;
  });
  if (!answer) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(*answer, "same, deep\\locked\\ error " + std::to_string(ERROR_ACCESS_DENIED));
}

TEST_F(FolderReadAheadTest, AWalkGivenUpHalfWayLeavesNoFolderOpen) {
  const size_t openBefore = OpenDescriptorCount();
  {
    platform::testing::SetReadAheadThreads(4);
    platform::FolderReadAhead readAhead;
    // Into the wide folder and no further: its other subfolders are read ahead meanwhile. Then
    // into a chain longer than the read-ahead goes: its levels are read ahead, each opened
    // beneath the one above it, which stays open until then, and one is left unread.
    tree.AddDeepChain("long", "l", 300, 1);
    for (const char* pattern : {"D:\\*.*", "D:\\wide\\*.*", "D:\\wide\\w0\\*.*", "D:\\long\\*.*"}) {
      WIN32_FIND_DATAA data;
      HANDLE search = FindFirstFileA(pattern, &data);
      ASSERT_NE(search, INVALID_HANDLE_VALUE) << pattern;
      FindClose(search);
    }
  }
  EXPECT_EQ(OpenDescriptorCount(), openBefore);
  // And searches go on as before once the scope has ended.
  EXPECT_EQ(Walk(Order::DepthFirst).size(), Walk(Order::BreadthFirst).size());
}

// Readers that find no descriptor give their folders back to the walker, and a walker short of
// descriptors has the read-ahead let go of its own: the walk sees what plain searches see.
TEST_F(FolderReadAheadTest, AWalkShortOfDescriptorsSeesWhatPlainSearchesSee) {
  const WalkRecord plain = Walk(Order::DepthFirst);
  // One walk with descriptors to spare first. The undefined-behaviour checker verifies each
  // polymorphic type the first time it meets one, and needs a descriptor of its own to do so:
  // met first with none left, a read-ahead type (a folder kept open for its subfolders) was
  // reported as an object of no valid type.
  {
    platform::testing::SetReadAheadThreads(4);
    platform::FolderReadAhead readAhead;
    ASSERT_EQ(Walk(Order::DepthFirst), plain);
  }
  struct rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  const struct rlimit saved = limit;
  limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, OpenDescriptorCount() + 64);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  for (int spare : {1, 2, 4}) {
    SCOPED_TRACE("descriptors left " + std::to_string(spare));
    platform::testing::SetReadAheadThreads(4);
    platform::FolderReadAhead readAhead;
    WIN32_FIND_DATAA data;
    HANDLE first = FindFirstFileA("D:\\*.*", &data);  // the root is open, the readers at work
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    FindClose(first);
    std::vector<int> taken;
    for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(fd);
    for (int i = 0; i < spare && !taken.empty(); ++i) {
      close(taken.back());
      taken.pop_back();
    }
    const WalkRecord limited = Walk(Order::DepthFirst);
    for (int fd : taken) close(fd);
    EXPECT_EQ(limited, plain);
  }
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
}

}  // namespace
