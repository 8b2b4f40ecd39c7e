#include "platform/kernel/folder_read_ahead.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>

#include "platform/kernel/kernel_testing.h"
#include "platform/kernel/listing_read_ahead.h"

namespace platform {
namespace {

// Beyond this many readers a walk gains nothing more: the walker, taking the listings one by
// one, cannot keep up with more.
constexpr size_t kMaxReadAheadThreads = 8;

std::unique_ptr<ListingReadAhead> activeReadAhead;
int openScopes = 0;
std::optional<size_t> threadsForTests;

size_t ReaderThreads() {
  if (threadsForTests) return *threadsForTests;
  return std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), kMaxReadAheadThreads);
}

}  // namespace

FolderReadAhead::FolderReadAhead() {
  if (openScopes++ > 0) return;
  auto readAhead = std::make_unique<ListingReadAhead>(ReaderThreads());
  if (readAhead->ReaderCount() > 0) activeReadAhead = std::move(readAhead);
}

FolderReadAhead::~FolderReadAhead() {
  if (--openScopes == 0) activeReadAhead.reset();
}

ListingReadAhead* ActiveListingReadAhead() { return activeReadAhead.get(); }

namespace testing {

void SetReadAheadThreads(size_t threads) { threadsForTests = threads; }
void ResetReadAheadThreads() { threadsForTests.reset(); }

}  // namespace testing
}  // namespace platform
