#include "platform/kernel/heap_arenas.h"

#include <malloc.h>

namespace platform {

namespace {
// A warm walk on 15 CPUs (14 readers) kept about 1 MiB less resident with two arenas than with
// one for each thread, and about 1 byte a file less on a larger drive, and took no longer. With
// one arena it took 5% longer: the readers and the walker then wait for each other's allocations.
constexpr int kHeapArenas = 2;
}  // namespace

void ShareHeapArenas() { mallopt(M_ARENA_MAX, kHeapArenas); }

}  // namespace platform
