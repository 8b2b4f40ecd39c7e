// Dropping the page cache (and the cached folder and inode metadata) before a cold run, for the
// benchmarks that time walks with nothing cached. Only root may; the caller says when it cannot.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace bench_support {

// Writes back what is dirty, then drops the page cache, dentries and inodes; false when this
// process may not (not root) or the kernel refused.
inline bool DropPageCache() {
  sync();
  const int control = open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
  if (control < 0) return false;
  const bool dropped = write(control, "3\n", 2) == 2;
  close(control);
  return dropped;
}

}  // namespace bench_support
