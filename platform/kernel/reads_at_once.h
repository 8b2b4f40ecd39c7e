// How many folders the read-ahead reads at once. While the walker mostly finds its listings read
// (a warm cache), a few readers keep ahead of it, and more only contend for the kernel's locks
// and the read-ahead's. While it mostly waits for them (a cold cache, where each read waits for
// the disk or for the kernel to build what it reads), more readers read sooner.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Waits beyond this share of the walker's time call for a read more at once; below the lower
// one, for a read fewer.
constexpr double kWalkerWaitsForMoreReads = 0.5;
constexpr double kWalkerWaitsForFewerReads = 0.25;

// The reads to allow at once after `current`, the walker having waited `waitedNanoseconds` of
// the last `elapsedNanoseconds` for listings: one more or one fewer by the shares above, never
// fewer than `busyReads` (nor than one) nor more than `readers`.
size_t ReadsAtOnce(size_t current, size_t busyReads, size_t readers, uint64_t waitedNanoseconds,
                   uint64_t elapsedNanoseconds);

}  // namespace platform
