#include "platform/kernel/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

namespace platform {
namespace {

// The kernel's mask may be wider than a cpu_set_t; the set is widened up to this many CPUs.
constexpr int kMaxCpusInMask = 1 << 16;

std::atomic<size_t> cpuLimit{0};

size_t CpusInMask() {
  for (int cpus = CPU_SETSIZE; cpus <= kMaxCpusInMask; cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (set == nullptr) break;
    const size_t bytes = CPU_ALLOC_SIZE(cpus);
    const int result = sched_getaffinity(0, bytes, set);
    const int error = errno;
    const int count = result == 0 ? CPU_COUNT_S(bytes, set) : 0;
    CPU_FREE(set);
    if (result == 0) return std::max(1, count);
    if (error != EINVAL) break;  // EINVAL: the kernel's mask is wider than this set
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

size_t UsableCpuCount() {
  const size_t cpus = CpusInMask();
  const size_t limit = cpuLimit.load(std::memory_order_relaxed);
  return limit == 0 ? cpus : std::min(cpus, limit);
}

void SetUsableCpuLimit(size_t cpus) { cpuLimit.store(cpus, std::memory_order_relaxed); }

}  // namespace platform
