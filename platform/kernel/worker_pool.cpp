#include "platform/kernel/worker_pool.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Beyond this many threads the stats of one folder gain nothing more.
constexpr size_t kMaxThreads = 8;

class Pool {
 public:
  Pool() {
    size_t helpers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), kMaxThreads) - 1;
    // The helpers block every signal (they inherit the mask), so that signals keep going to the
    // program's own threads and interrupt what those wait for.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    for (size_t i = 0; i < helpers; ++i) {
      try {
        std::thread(&Pool::Serve, this).detach();
        ++helpers_;
      } catch (const std::system_error&) {
        break;  // fewer helpers, or none: jobs still run on the caller
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  }

  size_t Parallelism() const { return forked_ ? 1 : helpers_ + 1; }

  void Run(size_t itemCount, size_t chunk, WorkerPool::RangeWork work, void* context) {
    if (itemCount == 0) return;
    chunk = std::max<size_t>(chunk, 1);
    if (forked_ || helpers_ == 0 || itemCount <= chunk) {
      work(context, 0, itemCount);
      return;
    }
    // The job is cut into shares, one for each helper that can have a chunk beyond the caller's
    // first; Run returns once every share is finished, so no helper ever sees a stale job.
    size_t chunks = (itemCount + chunk - 1) / chunk;
    size_t wanted = std::min(helpers_, chunks - 1);
    {
      std::lock_guard lock(mutex_);
      job_ = Job{work, context, itemCount, chunk};
      nextItem_.store(0, std::memory_order_relaxed);
      sharesOpen_ = wanted;
      unfinishedShares_ = wanted;
    }
    // Any helper may take any open share; one that is quick may take two, which only means it
    // does both.
    wake_.notify_all();
    DoShare(job_);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return unfinishedShares_ == 0; });
  }

  // After fork only the forking thread exists in the child.
  void MarkForked() { forked_ = true; }

 private:
  struct Job {
    WorkerPool::RangeWork work = nullptr;
    void* context = nullptr;
    size_t itemCount = 0;
    size_t chunk = 1;
  };

  void DoShare(const Job& job) {
    for (;;) {
      size_t begin = nextItem_.fetch_add(job.chunk, std::memory_order_relaxed);
      if (begin >= job.itemCount) return;
      job.work(job.context, begin, std::min(begin + job.chunk, job.itemCount));
    }
  }

  void Serve() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return sharesOpen_ > 0; });
        --sharesOpen_;
        job = job_;
      }
      DoShare(job);
      std::lock_guard lock(mutex_);
      if (--unfinishedShares_ == 0) done_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  Job job_;
  std::atomic<size_t> nextItem_{0};
  size_t helpers_ = 0;
  size_t sharesOpen_ = 0;        // shares of the current job that no helper has taken yet
  size_t unfinishedShares_ = 0;  // shares of the current job, taken or not, not yet finished
  bool forked_ = false;
};

Pool* thePool = nullptr;

// Never destroyed: the helpers wait on it until the process ends.
Pool& ThePool() {
  static std::once_flag made;
  std::call_once(made, [] {
    thePool = new Pool();
    pthread_atfork(nullptr, nullptr, [] { thePool->MarkForked(); });
  });
  return *thePool;
}

}  // namespace

void WorkerPool::Run(size_t itemCount, size_t chunk, RangeWork work, void* context) {
  ThePool().Run(itemCount, chunk, work, context);
}

size_t WorkerPool::Parallelism() { return ThePool().Parallelism(); }

}  // namespace platform
