// How many CPUs this process may run on: the ones its affinity mask allows (as `taskset` or a
// container's CPU set restrict it), not the ones the machine has. Threads sized from the
// machine's count would crowd onto the few CPUs allowed and contend there.
#pragma once

#include <cstddef>

namespace platform {

// The CPUs in the calling thread's affinity mask (threads it starts inherit that mask); at least
// 1. Where the mask cannot be read, the CPUs the machine has online.
size_t UsableCpuCount();

// Caps UsableCpuCount at `cpus` (0 lifts the cap): for a process that shares its CPUs with
// others of one job, which would otherwise each start threads for all of them.
void SetUsableCpuLimit(size_t cpus);

}  // namespace platform
