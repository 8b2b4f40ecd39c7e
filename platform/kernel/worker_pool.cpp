#include "platform/kernel/worker_pool.h"

#include "platform/kernel/service_thread.h"
#include "platform/kernel/usable_cpus.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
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
    size_t helpers = std::min(UsableCpuCount(), kMaxThreads) - 1;
    // Fewer helpers when the system has no more to give, or none: jobs still run on the caller.
    helpers_ = threads_.Start(
        helpers,
        [](void* self) -> void* {
          static_cast<Pool*>(self)->Serve();
          return nullptr;
        },
        this);
  }

  // Stops the helpers; they are idle, since Run returns only when its job is finished.
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    threads_.JoinAll();
  }

  size_t Parallelism() const { return helpers_ + 1; }

  void Run(size_t itemCount, size_t chunk, WorkerPool::RangeWork work, void* context) {
    if (itemCount == 0) return;
    chunk = std::max<size_t>(chunk, 1);
    if (helpers_ == 0 || itemCount <= chunk) {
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
        wake_.wait(lock, [&] { return sharesOpen_ > 0 || stopping_; });
        if (stopping_) return;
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
  bool stopping_ = false;
  ServiceThreads threads_;
};

// Used on the thread that opens the scopes and runs the jobs only.
int openScopes = 0;
std::unique_ptr<Pool> thePool;
bool inForkedChild = false;

// A child made by fork has none of the helpers, and one of them may have held the pool's mutex:
// the child lets the pool go untouched and starts no other.
void LetGoInForkedChild() {
  (void)thePool.release();
  inForkedChild = true;
}

// The pool while a scope is open, started on first use; null outside every scope.
Pool* ScopedPool() {
  if (openScopes == 0 || inForkedChild) return nullptr;
  if (!thePool) {
    static std::once_flag forkWatch;
    std::call_once(forkWatch, [] { pthread_atfork(nullptr, nullptr, &LetGoInForkedChild); });
    try {
      thePool = std::make_unique<Pool>();
    } catch (const std::bad_alloc&) {
      return nullptr;  // jobs run on the calling thread
    }
  }
  return thePool.get();
}

}  // namespace

void WorkerPool::Run(size_t itemCount, size_t chunk, RangeWork work, void* context) {
  if (Pool* pool = ScopedPool()) {
    pool->Run(itemCount, chunk, work, context);
  } else if (itemCount > 0) {
    work(context, 0, itemCount);
  }
}

size_t WorkerPool::Parallelism() {
  Pool* pool = ScopedPool();
  return pool ? pool->Parallelism() : 1;
}

WorkerPool::Scope::Scope() { ++openScopes; }

WorkerPool::Scope::~Scope() {
  if (--openScopes == 0) thePool.reset();
}

}  // namespace platform
