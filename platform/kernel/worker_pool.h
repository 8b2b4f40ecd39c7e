// A few threads that share out the items of one job with the calling thread.
//
// The stat of each entry of a large folder is independent of the others, and the kernel serves
// stats of different files in parallel, so sharing them out shortens a listing several times on
// a machine with more than one core. The pool is made on first use and lives until exit. In a
// child made by fork, which has no pool threads, every job runs on the calling thread.
#pragma once

#include <cstddef>

namespace platform {

class WorkerPool {
 public:
  // Calls work(context, begin, end) for consecutive ranges that together cover 0 to itemCount,
  // each at most `chunk` items long, on the pool's threads and the caller's, and returns when all
  // have been done. `work` must be safe to call from several threads at once.
  using RangeWork = void (*)(void* context, size_t begin, size_t end);
  static void Run(size_t itemCount, size_t chunk, RangeWork work, void* context);

  // Number of threads that take part in a job, the caller's included.
  static size_t Parallelism();
};

}  // namespace platform
