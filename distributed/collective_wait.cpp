#include "distributed/collective_wait.h"

#include <time.h>

namespace distributed {
namespace {

// Probes at first without pause (a reduction among live ranks ends within microseconds), then
// naps between probes so that a long wait leaves the core to others.
constexpr int kTestsBeforeNap = 1000;
constexpr long kNapNanoseconds = 50000;

}  // namespace

bool WaitWithin(MPI_Request& request, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (int tests = 0;; ++tests) {
    int finished = 0;
    if (MPI_Test(&request, &finished, MPI_STATUS_IGNORE) != MPI_SUCCESS) return false;
    if (finished) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (tests >= kTestsBeforeNap) {
      const timespec nap{0, kNapNanoseconds};
      nanosleep(&nap, nullptr);
    }
  }
}

}  // namespace distributed
