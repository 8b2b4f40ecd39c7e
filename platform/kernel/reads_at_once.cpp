#include "platform/kernel/reads_at_once.h"

#include <algorithm>

namespace platform {

size_t ReadsAtOnce(size_t current, size_t busyReads, size_t readers, uint64_t waitedNanoseconds,
                   uint64_t elapsedNanoseconds) {
  const size_t floor = std::max<size_t>(busyReads, 1);
  const size_t ceiling = std::max(readers, floor);
  size_t wanted = current;
  if (elapsedNanoseconds > 0) {
    const double waited = static_cast<double>(waitedNanoseconds) / static_cast<double>(elapsedNanoseconds);
    if (waited > kWalkerWaitsForMoreReads) ++wanted;
    if (waited < kWalkerWaitsForFewerReads && wanted > 0) --wanted;
  }
  return std::clamp(wanted, floor, ceiling);
}

}  // namespace platform
