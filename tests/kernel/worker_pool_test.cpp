#include "platform/kernel/worker_pool.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::WorkerPool;

// Atomics can be neither copied nor moved, so the vector gets its full length at construction and
// cannot grow later. The counters are atomic because several threads may update them at once.
struct Coverage {
  std::vector<std::atomic<int>> visits;
  std::atomic<int> longestRange{0};
  explicit Coverage(size_t count) : visits(count) {}
};

void Visit(void* context, size_t begin, size_t end) {
  auto* coverage = static_cast<Coverage*>(context);
  int length = static_cast<int>(end - begin);
  int longest = coverage->longestRange.load();
  // A failed exchange reloads `longest` with the current value, so the loop ends once this range
  // is stored or another thread has stored one at least as long.
  while (length > longest && !coverage->longestRange.compare_exchange_weak(longest, length)) {
  }
  for (size_t i = begin; i < end; ++i) coverage->visits[i].fetch_add(1);
}

// The cases sit around the chunk size: 7, 8 and 9 items for chunks of 8, and 1001 items leaving
// one over after 31 chunks of 32. No items must mean no visits, and a chunk of 0 counts as 1.
TEST(WorkerPoolTest, EveryItemIsDoneExactlyOnceInRangesOfAtMostOneChunk) {
  WorkerPool::Scope pool;
  struct Case {
    size_t items;
    size_t chunk;
  } cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 8}, {9, 8}, {1000, 32}, {1001, 32}, {5000, 1}, {64, 0}};
  for (const Case& c : cases) {
    for (int repeat = 0; repeat < 3; ++repeat) {
      Coverage coverage(c.items);
      WorkerPool::Run(c.items, c.chunk, &Visit, &coverage);
      for (size_t i = 0; i < c.items; ++i)
        ASSERT_EQ(coverage.visits[i].load(), 1) << c.items << " item " << i;
      EXPECT_LE(coverage.longestRange.load(), static_cast<int>(std::max<size_t>(c.chunk, 1))) << c.items;
    }
  }
  EXPECT_GE(WorkerPool::Parallelism(), 1u);
}

// fork copies only the calling thread, so the child inherits the pool's state without its threads.
// Its job must still finish, with a parallelism of 1.
TEST(WorkerPoolTest, AForkedChildRunsJobsOnItsOwnThread) {
  WorkerPool::Scope pool;
  Coverage warmUp(100);
  WorkerPool::Run(100, 4, &Visit, &warmUp);  // the pool exists before the fork
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Coverage coverage(1000);
    WorkerPool::Run(1000, 4, &Visit, &coverage);
    bool allOnce = true;
    for (auto& visits : coverage.visits) allOnce = allOnce && visits.load() == 1;
    // The exit status carries the verdict to the parent. _exit leaves at once, so the child does
    // not go on to run the remaining tests or the exit handlers copied from the parent.
    _exit(allOnce && WorkerPool::Parallelism() == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

size_t ThreadsOfThisProcess() {
  size_t threads = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++threads;
  return threads;
}

// The threads of this process once every thread that has ended is gone from /proc, which the
// kernel does a moment after a join has returned: waits up to kThreadsSettleTime for `expected`.
constexpr auto kThreadsSettleTime = std::chrono::seconds(5);
size_t ThreadsOnceSettledAt(size_t expected) {
  const auto deadline = std::chrono::steady_clock::now() + kThreadsSettleTime;
  size_t threads = ThreadsOfThisProcess();
  while (threads > expected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
    threads = ThreadsOfThisProcess();
  }
  return threads;
}

// Between walks the program is one thread: the pool's threads end with the outermost scope, and
// outside every scope a job runs on the caller alone.
TEST(WorkerPoolTest, ThreadsLiveOnlyWhileAScopeIsOpen) {
  const size_t before = ThreadsOfThisProcess();
  for (int walk = 0; walk < 2; ++walk) {
    {
      WorkerPool::Scope outer;
      {
        WorkerPool::Scope inner;
        Coverage coverage(1000);
        WorkerPool::Run(1000, 4, &Visit, &coverage);
      }
      EXPECT_EQ(ThreadsOfThisProcess(), before + WorkerPool::Parallelism() - 1);
      Coverage coverage(1000);
      WorkerPool::Run(1000, 4, &Visit, &coverage);  // the inner scope's end stopped nothing
      EXPECT_EQ(coverage.visits[999].load(), 1);
    }
    EXPECT_EQ(ThreadsOnceSettledAt(before), before) << "walk " << walk;
    EXPECT_EQ(WorkerPool::Parallelism(), 1u);
  }
  Coverage coverage(100);
  WorkerPool::Run(100, 4, &Visit, &coverage);
  EXPECT_EQ(ThreadsOfThisProcess(), before);
  EXPECT_EQ(coverage.visits[99].load(), 1);
}

// The mask of signals a thread blocks, from /proc/self/task/<tid>/status.
unsigned long long BlockedSignals(const std::string& tid) {
  std::ifstream status("/proc/self/task/" + tid + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The mask follows the 7 characters of "SigBlk:" in hexadecimal; stoull skips the blank
    // between them.
    if (line.starts_with("SigBlk:")) return std::stoull(line.substr(7), nullptr, 16);
  }
  // Zero means nothing is blocked, so a status that cannot be read fails the caller's check.
  return 0;
}

// Signals must keep going to the program's own threads, never to a pool thread.
TEST(WorkerPoolTest, PoolThreadsBlockEverySignal) {
  WorkerPool::Scope pool;
  Coverage warmUp(1000);
  WorkerPool::Run(1000, 4, &Visit, &warmUp);
  const std::string self = std::to_string(gettid());
  // Signal n is bit n - 1 of the mask. These three stand as a sample for the rest.
  const unsigned long long wanted =
      (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1)) | (1ull << (SIGUSR1 - 1));
  size_t others = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string tid = task.path().filename();
    if (tid == self) continue;
    ++others;
    EXPECT_EQ(BlockedSignals(tid) & wanted, wanted) << "thread " << tid;
  }
  EXPECT_GE(others + 1, WorkerPool::Parallelism());
}

}  // namespace
