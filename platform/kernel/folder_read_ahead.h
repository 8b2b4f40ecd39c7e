// Walks through whole trees: while an object of this class lives, the file services read the
// listings of the folders that a depth-first walk searches next ahead of it, on threads of their
// own, so the walk waits less for the file system. A walk in any other order is served as well,
// only without the gain. See listing_read_ahead.h for what is read and how far ahead.
//
// For walks on the thread that uses the file services. Scopes may nest; the outermost counts.
// Every thread of the walk, the readers and the worker pool's, ends with the outermost scope.
#pragma once

#include <functional>
#include <string_view>

#include "platform/kernel/worker_pool.h"
#include "platform/win32_base.h"

namespace platform {

// Whether a walk enters the subfolder of that name and those FILE_ATTRIBUTE_* bits. The walk
// hands its own rule to the read-ahead, so that only folders it will enter are read ahead.
using EntersFolder = std::function<bool(std::string_view name, DWORD attributes)>;

class FolderReadAhead {
 public:
  // Without a rule, every subfolder that is no reparse point or system folder is read ahead. The
  // outermost scope's rule counts; it is asked on the readers' threads.
  explicit FolderReadAhead(EntersFolder entersFolder = {});
  ~FolderReadAhead();
  FolderReadAhead(const FolderReadAhead&) = delete;
  FolderReadAhead& operator=(const FolderReadAhead&) = delete;

 private:
  WorkerPool::Scope pool_;  // the stats of large folders share out while the walk lasts
};

}  // namespace platform
