// A few threads that share out the items of one job with the calling thread.
//
// The stat of each entry of a large folder is independent of the others, and the kernel serves
// stats of different files in parallel, so sharing them out shortens a listing several times on
// a machine with more than one core; so do the tallies of a large list of sizes. The threads live
// only while a Scope is open (a walk of a whole tree opens one, and so does the computation of a
// large list's figures, for its milliseconds), so that the program is one thread between walks:
// the first job within the outermost scope starts them and the end of that scope stops them.
// Outside every scope, and in a child made by fork, every job runs on the calling thread.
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

  // Lets jobs share out over the pool's threads while it lives. Scopes may nest; they are opened
  // and closed on the thread that runs the jobs.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // Number of threads that take part in a job, the caller's included.
  static size_t Parallelism();
};

}  // namespace platform
