#include "platform/kernel/folder_read_ahead.h"

#include <pthread.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <optional>

#include "platform/kernel/folder_opening.h"
#include "platform/kernel/kernel_testing.h"
#include "platform/kernel/listing_read_ahead.h"
#include "platform/kernel/usable_cpus.h"

namespace platform {
namespace {

// Readers at most. Only a few read at once while the walker keeps up with them; the others
// read while it waits for its listings (listing_read_ahead.h), as with a cold cache.
constexpr size_t kMaxReadAheadThreads = 16;

std::unique_ptr<ListingReadAhead> activeReadAhead;
int openScopes = 0;
std::optional<size_t> threadsForTests;

// A child made by fork has none of the readers, and the read-ahead's mutex may have been held
// by one of them: in the child, the read-ahead open at the fork is let go untouched, and its
// scope serves searches as without read-ahead.
void LetGoInForkedChild() { (void)activeReadAhead.release(); }

// A reader for each usable CPU but the walker's: on few CPUs the walker reads while it waits
// (listing_read_ahead.h), and a reader more only takes turns with it (on two CPUs, one reader
// and the walker walked 9% faster than two readers and the walker; on four, three 10% faster
// than four).
size_t ReaderThreads() {
  if (threadsForTests) return *threadsForTests;
  const size_t cpus = UsableCpuCount();
  return std::clamp<size_t>(cpus - 1, 1, kMaxReadAheadThreads);
}

}  // namespace

FolderReadAhead::FolderReadAhead(EntersFolder entersFolder) {
  static std::once_flag forkWatch;
  std::call_once(forkWatch, [] { pthread_atfork(nullptr, nullptr, &LetGoInForkedChild); });
  HoldDriveRoots();  // the walk's folders all open beneath one root descriptor per drive
  if (openScopes++ > 0) return;
  try {
    auto readAhead = std::make_unique<ListingReadAhead>(ReaderThreads(), std::move(entersFolder));
    if (readAhead->ReaderCount() > 0) activeReadAhead = std::move(readAhead);
  } catch (const std::bad_alloc&) {
    // No memory for the read-ahead: the walk reads every folder itself.
  }
}

FolderReadAhead::~FolderReadAhead() {
  if (--openScopes == 0) activeReadAhead.reset();  // the readers end before the roots close
  ReleaseDriveRoots();
}

ListingReadAhead* ActiveListingReadAhead() { return activeReadAhead.get(); }

namespace testing {

void SetReadAheadThreads(size_t threads) { threadsForTests = threads; }
void ResetReadAheadThreads() { threadsForTests.reset(); }

}  // namespace testing
}  // namespace platform
