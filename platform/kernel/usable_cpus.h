// How many CPUs this process may run on: the ones its affinity mask allows (as `taskset` or a
// container's CPU set restrict it), not the ones the machine has. Threads sized from the
// machine's count would crowd onto the few CPUs allowed and contend there.
#pragma once

#include <cstddef>

namespace platform {

// The CPUs in the calling thread's affinity mask (threads it starts inherit that mask); at least
// 1. Where the mask cannot be read, the CPUs the machine has online.
size_t UsableCpuCount();

}  // namespace platform
