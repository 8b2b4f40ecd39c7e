#include "platform/kernel/listing_read_ahead.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <system_error>

#include "platform/kernel/folder_opening.h"

namespace platform {
namespace {

// How far ahead of the walker a read may start: within this many known places of the walk.
// Enough to keep every reader busy while the walker takes listings one by one.
constexpr size_t kReadAheadPlaces = 128;
// The walker wakes the readers once it has come this many places nearer to the last they may
// read, not on every listing it takes: waking a thread costs about as much as reading a folder.
constexpr size_t kWakeAfterPlaces = kReadAheadPlaces / 2;
// Listings read or being read and not yet taken, at most: a place far ahead stays held when
// places before it come to light, so this is bounded apart from kReadAheadPlaces.
constexpr size_t kMaxListingsHeld = 1024;
// Storage of the listings held beyond which no read starts (a tree of huge folders).
constexpr size_t kMaxBytesHeld = 32 << 20;
// Subfolders of one folder that are queued, at most, so that a folder of a vast number of
// subfolders does not cost a place for each; the walker finds later ones unexpected, and the
// read-ahead starts anew from each of them.
constexpr size_t kMaxSubfoldersQueued = 4096;

// Entries from which a listing's stats are left to the walker's worker pool. A reader statting
// them alone would hold the walker up, while smaller folders are better spread over the readers.
constexpr size_t kWalkerStatsMinimum = 4096;

// Tries for the mutex before the walker sleeps on it: some tens of microseconds at most.
constexpr int kLockSpins = 1000;

// Whether a walk may enter the folder `entry` names: a folder that is no reparse point.
bool IsWalkedFolder(const ListedEntry& entry) {
  constexpr DWORD kSkipped = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_SYSTEM;
  return (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && !(entry.attributes & kSkipped);
}

// Opens and reads `folder` for a reader; stats it too unless it is so large that the walker's
// worker pool, sharing the stats out over every core, does them sooner. Answers the errno value,
// and in `folderFd` the folder, left open when the stats are still to be done.
int ReadAheadOf(int rootFd, const std::string& folder, DirectoryListing& listing, int& folderFd) {
  folderFd = OpenFolderBeneath(rootFd, folder);
  if (folderFd < 0) return errno;
  int error = listing.ReadNames(folderFd);
  if (error == 0 && listing.Size() >= kWalkerStatsMinimum) return 0;
  if (error == 0) listing.StatEntries(folderFd, &StatEntryNoFollow, DirectoryListing::StatThreads::CallingThread);
  close(folderFd);
  folderFd = -1;
  return error;
}

// Tells the processor that this thread spins, so that it lets the other thread of its core run.
inline void PauseWhileSpinning() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Locks `lock`, spinning a while before sleeping: the readers hold the mutex for a microsecond
// or so at a time, and a walker put to sleep and woken loses far longer.
void LockSoon(std::unique_lock<std::mutex>& lock) {
  for (int spin = 0; spin < kLockSpins; ++spin) {
    if (lock.try_lock()) return;
    PauseWhileSpinning();
  }
  lock.lock();
}

}  // namespace

ListingReadAhead::ListingReadAhead(size_t threads) {
  // The readers block every signal (they inherit the mask), so that signals keep going to the
  // program's own threads and interrupt what those wait for.
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  for (size_t i = 0; i < threads; ++i) {
    try {
      readers_.emplace_back(&ListingReadAhead::Serve, this);
    } catch (const std::system_error&) {
      break;  // fewer readers; with none, every listing is read by the walker
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

ListingReadAhead::~ListingReadAhead() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  readerWake_.notify_all();
  for (std::thread& reader : readers_) reader.join();
  DropAll();
}

ListingReadAhead::Taken ListingReadAhead::Take(int rootFd, const std::string& folder) {
  std::unique_lock lock(mutex_, std::defer_lock);
  LockSoon(lock);
  if (rootFd != rootFd_) {
    DropAll();
    rootFd_ = rootFd;
  }
  auto found = byFolder_.find(folder);
  if (found == byFolder_.end()) {
    // The walk went where it was not expected (or has just begun): start anew from here.
    DropAll();
    return ReadForWalker(lock, folder, Place{});
  }
  std::shared_ptr<Node> node = nodes_.find(found->second->place)->second;
  DropBefore(node->place);
  Forget(*node);
  // Not read yet: reading it here is sooner than waiting for a reader.
  if (node->state == State::Queued) return ReadForWalker(lock, folder, node->place);

  node->taken = true;
  readDone_.wait(lock, [&] { return node->state == State::Ready; });
  Release(*node);
  Taken taken{std::move(node->listing), node->error};
  if (taken.error != 0) {
    taken.listing.reset();
  } else if (!node->subfoldersQueued) {
    lock.unlock();
    if (node->folderFd >= 0) {
      taken.listing->StatEntries(node->folderFd);
      close(node->folderFd);
    }
    Subfolders subfolders = SubfoldersOf(node->place, rootFd, folder, *taken.listing);
    lock.lock();
    Queue(subfolders);
  }
  WakeReadersAfterTake(lock);
  return taken;
}

ListingReadAhead::Taken ListingReadAhead::ReadForWalker(std::unique_lock<std::mutex>& lock,
                                                        const std::string& folder, Place place) {
  lock.unlock();
  Taken taken{std::make_shared<DirectoryListing>(), 0};
  taken.error = ReadFolderListing(rootFd_, folder, *taken.listing);
  if (taken.error != 0) {
    taken.listing.reset();
    return taken;
  }
  Subfolders subfolders = SubfoldersOf(place, rootFd_, folder, *taken.listing);
  lock.lock();
  Queue(subfolders);
  WakeReadersAfterTake(lock);
  return taken;
}

void ListingReadAhead::Serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    std::shared_ptr<Node> node;
    ++idleReaders_;
    readerWake_.wait(lock, [&] { return stopping_ || (node = NextToRead(kReadAheadPlaces)) != nullptr; });
    --idleReaders_;
    if (stopping_) return;
    queued_.erase(node->place);
    node->state = State::Reading;
    ++held_;
    bool more = idleReaders_ > 0 && NextToRead(kReadAheadPlaces);
    lock.unlock();
    if (more) readerWake_.notify_one();  // another reader may start the next place

    auto listing = std::make_shared<DirectoryListing>();
    int folderFd = -1;
    int error = ReadAheadOf(node->rootFd, node->folder, *listing, folderFd);
    Subfolders subfolders;
    if (error == 0 && folderFd < 0) subfolders = SubfoldersOf(node->place, node->rootFd, node->folder, *listing);

    lock.lock();
    if (node->dropped) {
      if (folderFd >= 0) close(folderFd);
      --held_;
      continue;
    }
    node->listing = std::move(listing);
    node->error = error;
    node->folderFd = folderFd;
    node->state = State::Ready;
    node->heldBytes = node->listing->StorageBytes();
    heldBytes_ += node->heldBytes;
    if (error == 0 && folderFd < 0) {
      Queue(subfolders);
      node->subfoldersQueued = true;
    }
    if (node->taken) readDone_.notify_one();
  }
}

ListingReadAhead::Subfolders ListingReadAhead::SubfoldersOf(const Place& place, int rootFd,
                                                           const std::string& folder,
                                                           const DirectoryListing& listing) const {
  Subfolders subfolders;
  if (readers_.empty()) return subfolders;
  for (size_t i = 0; i < listing.Size() && subfolders.size() < kMaxSubfoldersQueued; ++i) {
    const ListedEntry& entry = listing.Entry(i);
    std::string_view name = listing.NameOf(entry);
    if (!IsWalkedFolder(entry)) continue;
    if (folder.size() + 1 + name.size() >= PLATFORM_PATH_LIMIT) continue;  // beyond the path limit
    auto node = std::make_shared<Node>();
    node->rootFd = rootFd;
    node->folder.reserve(folder.size() + 1 + name.size());
    node->folder.append(folder);
    if (!folder.empty()) node->folder.push_back('/');
    node->folder.append(name);
    node->place = place;
    node->place.push_back(static_cast<uint32_t>(i));
    subfolders.push_back(std::move(node));
  }
  return subfolders;
}

void ListingReadAhead::Queue(Subfolders& subfolders) {
  for (std::shared_ptr<Node>& node : subfolders) {
    byFolder_[node->folder] = node.get();
    queued_.insert(node->place);
    nodes_.insert({node->place, std::move(node)});
  }
}

void ListingReadAhead::DropBefore(const Place& place) {
  while (!nodes_.empty() && nodes_.begin()->first < place) Drop(nodes_.begin()->second);
}

void ListingReadAhead::DropAll() {
  while (!nodes_.empty()) Drop(nodes_.begin()->second);
}

void ListingReadAhead::Drop(std::shared_ptr<Node> node) {
  Forget(*node);
  if (node->state == State::Reading) node->dropped = true;  // its reader cleans up
  if (node->state == State::Ready) {
    if (node->folderFd >= 0) close(node->folderFd);
    Release(*node);
  }
}

void ListingReadAhead::Forget(const Node& node) {
  byFolder_.erase(node.folder);
  queued_.erase(node.place);
  nodes_.erase(node.place);  // last: the node may be held only here
}

void ListingReadAhead::Release(Node& node) {
  assert(held_ > 0 && heldBytes_ >= node.heldBytes);
  heldBytes_ -= node.heldBytes;
  node.heldBytes = 0;
  --held_;
}

std::shared_ptr<ListingReadAhead::Node> ListingReadAhead::NextToRead(size_t placesAhead) const {
  if (queued_.empty() || held_ >= kMaxListingsHeld || heldBytes_ >= kMaxBytesHeld) return nullptr;
  const Place& first = *queued_.begin();
  if (nodes_.order_of_key(first) >= placesAhead) return nullptr;
  return nodes_.find(first)->second;
}

void ListingReadAhead::WakeReadersAfterTake(std::unique_lock<std::mutex>& lock) {
  bool wake = idleReaders_ > 0 && NextToRead(kReadAheadPlaces - kWakeAfterPlaces) != nullptr;
  lock.unlock();
  if (wake) readerWake_.notify_all();
}

}  // namespace platform
