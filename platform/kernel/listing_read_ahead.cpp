#include "platform/kernel/listing_read_ahead.h"

#include <dirent.h>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cassert>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <new>
#include <optional>
#include <system_error>

#include "platform/kernel/folder_opening.h"
#include "platform/kernel/kernel_testing.h"
#include "platform/kernel/reads_at_once.h"
#include "platform/kernel/usable_cpus.h"
#include "platform/kernel/walk_place.h"

namespace platform {
namespace {

// How far ahead of the walker a read may start: within this many known places of the walk.
// Enough to keep every reader busy while the walker takes listings a run at a time: a warm walk
// of a million files took 6% less time with 256 than with 128 and 13% more with 64; 384 and
// 512 gained nothing more.
constexpr size_t kReadAheadPlaces = 256;
// With more reads at once than kReadAheadPlaces keeps busy, this many places for each: a cold
// walk of a million files, 14 reads at once, took 6% less time within 448 places than 256.
constexpr size_t kPlacesAheadPerRead = 32;
// Listings read or being read and not yet taken, at most: a place far ahead stays held when
// places before it come to light, so this is bounded apart from kReadAheadPlaces. At the bound
// (or kMaxBytesHeld), the listing farthest ahead is let go of for one the walker needs sooner.
constexpr size_t kMaxListingsHeld = 1024;
std::optional<size_t> listingsHeldForTests;
// Places looked at from the last one back for a listing to let go of, at most.
constexpr size_t kMaxPlacesLookedBack = 4096;
// Storage of the listings held beyond which no read starts. What the readers hold grows with
// the size of a drive's folders: a warm walk of a million files held up to 3.4 MiB, one of a
// quarter of them 1.8 MiB. With 2 MiB it took 2% longer than with 32, and 10% with 1 MiB.
constexpr size_t kMaxBytesHeld = 2 << 20;
// With more reads at once than kMaxBytesHeld serves, this much for each, as with the places
// ahead: a cold walk of a million files, 14 reads at once, paused now and then with all its
// readers idle at 2 MiB, and took 3% less time within 3.5 MiB.
constexpr size_t kBytesHeldPerRead = 256 << 10;
// Listings taken between two times the heap gives its free pages back to the system. Listings
// are made and let go of on several threads, and the pages freed amid the heap stayed
// resident: a warm walk of a million files had 0.5 to 0.7 bytes a file more resident without,
// and took no longer with it.
constexpr size_t kTakesPerHeapTrim = 512;
// Subfolders of one folder that are queued, at most, so that a folder of a vast number of
// subfolders does not cost a place for each; the walker finds later ones unexpected, and the
// read-ahead starts anew from each of them.
constexpr size_t kMaxSubfoldersQueued = 4096;

// Entries from which a listing's stats are left to the walker's worker pool. A reader statting
// them alone would hold the walker up, while smaller folders are better spread over the readers.
constexpr size_t kWalkerStatsMinimum = 4096;

// Listings kept for the readers to fill again, at most: a few for each reader, which takes one
// per folder as the walker gives one back, within a bound on their storage. More spares only
// held memory (a peak 3 MB higher on a million files with 256 and 8 MiB) and read no faster.
constexpr size_t kMaxSpareListings = 32;
constexpr size_t kMaxSpareBytes = 1 << 20;

// Renewed nodes kept for reuse, at most, on each side of the hand-over (some hundreds of bytes
// each with their strings); and how many a reader takes at a time.
constexpr size_t kMaxSpareNodes = 1024;
constexpr size_t kStashNodes = 64;

// Ready listings the walker sets aside to take without the mutex, at most. The walker locks
// once for each run instead of once for each folder: with eight readers, it spent a third of a
// warm walk waiting for the mutex.
constexpr size_t kMaxReadyRun = 32;

// Reads at once while the walker keeps up with them: beyond this many the readers contend for
// the kernel's locks and the read-ahead's (a warm walk of a million files with 14 readers at
// once 7% slower than with 8 on 15 CPUs), though with a cold cache 14 read 16% sooner.
constexpr size_t kBusyReads = 8;
// How often the reads allowed at once are set anew, at most: a walk of a million folders
// takes some seconds, and reaches every reader within some tens of milliseconds.
constexpr auto kAdjustmentInterval = std::chrono::milliseconds(2);

// Tries for the mutex before the walker sleeps on it: some tens of microseconds at most.
constexpr int kLockSpins = 1000;
// How long the walker watches for a listing a reader is reading before it sleeps: about what a
// folder of some tens of entries takes to read on a warm cache, and what waking a sleeping thread
// takes (far longer on a virtual machine, whose idle processor must be woken too). Watching made
// a warm walk of a million files 6% faster on 15 CPUs (20 to 200 us alike); on two, where the
// watching walker takes a CPU from a reader, it made it slower, so the walker watches only with
// CPUs to spare.
constexpr auto kListingWatchTime = std::chrono::microseconds(50);
// Spins between two looks at the clock while watching.
constexpr int kSpinsPerClockLook = 32;

// Descriptors left to the walker beyond those open when the read-ahead starts: its drive root,
// the folder it reads, and the folders of its open levels that keep theirs.
constexpr size_t kWalkerDescriptors = 8;
// Descriptors the readers hold at most: one each while reading, those of large folders whose
// stats wait for the walker, and half of them for folders kept open to open their subfolders by
// name. A path opened beneath the drive's root is resolved one name at a time: on two CPUs that
// was 6% of the walk's processor time, and 4% by names beneath their parents. A third for those
// folders left half the paths of a million-file tree opened from the root; half leaves 1%.
constexpr size_t kMaxReadAheadDescriptors = 192;
constexpr size_t kShareForOpenParents = 2;

bool IsLackOfResources(int error) { return error == EMFILE || error == ENFILE || error == ENOMEM; }

// Descriptors open in this process now; the limit when they cannot be counted, so that nothing
// is taken on a guess.
size_t OpenDescriptors(size_t limit) {
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return limit;
  size_t open = 0;
  while (const dirent* entry = readdir(folder)) open += entry->d_name[0] != '.';
  closedir(folder);
  return open > 0 ? open - 1 : 0;  // not the one that lists them
}

// How many descriptors the readers may hold: half of what the limit leaves beyond the walker's
// share, so that other threads of the program find some too.
size_t DescriptorBudget() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  const size_t soft = limit.rlim_cur == RLIM_INFINITY ? SIZE_MAX / 2 : static_cast<size_t>(limit.rlim_cur);
  const size_t open = OpenDescriptors(soft);
  if (soft <= open + kWalkerDescriptors) return 0;
  return std::min(kMaxReadAheadDescriptors, (soft - open - kWalkerDescriptors) / 2);
}

// Whether a walk may enter the folder `entry` names: a folder that is no reparse point.
bool IsWalkedFolder(const ListedEntry& entry) {
  constexpr DWORD kSkipped = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_SYSTEM;
  return (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && !(entry.attributes & kSkipped);
}

// The last name of a path below the root.
std::string_view LastName(std::string_view folder) {
  const size_t slash = folder.rfind('/');
  return slash == std::string_view::npos ? folder : folder.substr(slash + 1);
}

// Opens and reads `folder` for a reader; stats it too unless it is so large that the walker's
// worker pool, sharing the stats out over every core, does them sooner (and always leaves them
// when the folder goes on beyond the first part of its listing, which the walker reads on). Answers the errno value,
// and in `folderFd` the folder, left open when the stats are still to be done. The folder is
// opened beneath `parentFd`, its parent's, when that is open, else beneath the root. With
// `readFd`, a folder read wholly is left open there too, for its subfolders.
int ReadAheadOf(int rootFd, int parentFd, const std::string& folder, DirectoryListing& listing, int& folderFd,
                int* readFd) {
  folderFd = parentFd >= 0 ? OpenFolderBeneath(parentFd, LastName(folder)) : OpenFolderBeneath(rootFd, folder);
  if (folderFd < 0) return errno;
  int error = listing.ReadNames(folderFd);
  if (error == 0 && (listing.Size() >= kWalkerStatsMinimum || !listing.Complete())) return 0;
  if (error == 0) listing.StatEntries(folderFd, &StatEntryNoFollow, DirectoryListing::StatThreads::CallingThread);
  if (error == 0 && readFd != nullptr) {
    *readFd = folderFd;
  } else {
    close(folderFd);
  }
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

// Locks `lock`, spinning a while before sleeping: the mutex is held for a microsecond or so at a
// time, and a thread put to sleep and woken loses far longer, besides making the thread that
// unlocks pay for waking it. The walker and the readers both lock this way.
void LockSoon(std::unique_lock<std::mutex>& lock) {
  for (int spin = 0; spin < kLockSpins; ++spin) {
    if (lock.try_lock()) return;
    PauseWhileSpinning();
  }
  lock.lock();
}

// Spins until `flag` is set or kListingWatchTime has passed.
void WatchBriefly(const std::atomic<bool>& flag) {
  const auto until = std::chrono::steady_clock::now() + kListingWatchTime;
  for (;;) {
    for (int spin = 0; spin < kSpinsPerClockLook; ++spin) {
      if (flag.load(std::memory_order_acquire)) return;
      PauseWhileSpinning();
    }
    if (std::chrono::steady_clock::now() >= until) return;
  }
}

}  // namespace

ListingReadAhead::ListingReadAhead(size_t threads, EntersFolder entersFolder)
    : maxListingsHeld_(listingsHeldForTests.value_or(kMaxListingsHeld)), entersFolder_(std::move(entersFolder)) {
  descriptorBudget_ = DescriptorBudget();
  openParentsAllowed_ = descriptorBudget_ / kShareForOpenParents;
  descriptorBudget_ -= openParentsAllowed_;
  threads = std::min(threads, descriptorBudget_);
  // Fewer readers when the system has no more to give; with none, the walker reads all.
  readers_.Start(
      threads,
      [](void* self) -> void* {
        static_cast<ListingReadAhead*>(self)->Serve();
        return nullptr;
      },
      this);
  std::lock_guard lock(mutex_);
  busyReads_ = std::min(readers_.Count(), kBusyReads);
  readsAllowed_ = busyReads_;
  cpusToSpare_ = busyReads_ + 1 < UsableCpuCount();
  waitsCountedSince_ = std::chrono::steady_clock::now();
}

ListingReadAhead::~ListingReadAhead() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  readerWake_.notify_all();
  readers_.JoinAll();
  DropAll();
}

ListingReadAhead::Taken ListingReadAhead::Take(int rootFd, const std::string& folder) {
  TrimHeapNowAndThen();
  // Places passed over are dropped, as below.
  while (!readyRun_.empty() && rootFd == rootFd_) {
    std::shared_ptr<Node> node = std::move(readyRun_.front());
    readyRun_.pop_front();
    if (node->folder != folder) {
      Spend(std::move(node));
      continue;
    }
    Taken taken{std::move(node->listing), node->error};
    if (taken.error != 0) taken.listing.reset();
    Spend(std::move(node));
    return taken;
  }
  readyRun_.clear();
  std::unique_lock lock(mutex_, std::defer_lock);
  LockSoon(lock);
  HandOverSpentNodes();
  if (rootFd != rootFd_) {
    DropAll();
    rootFd_ = rootFd;
  }
  // The walker takes places in walk order, so its folder is mostly the first place known, and
  // every place before it was passed over.
  std::shared_ptr<Node> node;
  while (!known_.Empty()) {
    if (known_.At(0).folder == folder) {
      node = known_.PopFront();
      break;
    }
    Drop(known_.PopFront());
  }
  if (!node) {
    // The walk went where it was not expected (or has just begun): start anew from here.
    return ReadForWalker(lock, folder, Place{});
  }
  // Not read yet: reading it here is sooner than waiting for a reader. (The walker opens its
  // folders beneath the root: no reader has the node, so its parent can go.)
  if (node->state == State::Queued) {
    node->parent.reset();
    return ReadForWalker(lock, folder, node->place, node->subfoldersQueued);
  }

  node->taken = true;
  const bool waits = node->state != State::Ready;
  const auto waitStart = waits ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
  if (waits && cpusToSpare_) {
    lock.unlock();
    WatchBriefly(node->ready);
    LockSoon(lock);
  }
  // On as few CPUs as threads, a walker that slept here would be woken for nearly every folder
  // (52,000 switches on two CPUs for 50,000 folders): it reads the places after its own
  // meanwhile, as a reader would, and sleeps only when there is none to read.
  while (!cpusToSpare_ && node->state != State::Ready) {
    std::shared_ptr<Node> ahead = NextToRead(PlacesAhead());
    if (!ahead) break;
    Claim(*ahead);
    lock.unlock();
    ReadClaimed(lock, std::move(ahead), spentNodes_);
  }
  readDone_.wait(lock, [&] { return node->state == State::Ready; });
  const auto now = std::chrono::steady_clock::now();
  CountWait(waits ? now - waitStart : std::chrono::steady_clock::duration::zero(), now);
  Release(*node);
  // The reader ran short, not the folder: the walker reads it itself.
  if (IsLackOfResources(node->error)) return ReadForWalker(lock, folder, node->place, node->subfoldersQueued);
  Taken taken{std::move(node->listing), node->error};
  if (taken.error != 0) {
    taken.listing.reset();
  } else if (node->folderFd >= 0 || !node->subfoldersQueued) {
    // Its stats were left to the walker, or its subfolders are still to be queued (or both).
    const int folderFd = node->folderFd;
    lock.unlock();
    if (folderFd >= 0) {
      taken.listing->StatEntries(folderFd);
      if (taken.listing->Complete()) {
        close(folderFd);
      } else {
        taken.folderFd = folderFd;
      }
    }
    Subfolders subfolders;
    try {
      if (!node->subfoldersQueued) subfolders = SubfoldersOf(node->place, rootFd, folder, *taken.listing, spentNodes_);
    } catch (const std::bad_alloc&) {
      // Nothing below it is read ahead; the walker finds its subfolders unexpected.
    }
    lock.lock();
    if (folderFd >= 0) ReturnDescriptor();
    Queue(subfolders);
  }
  Spend(std::move(node));
  SetAsideReadyRun();
  WakeReadersAfterTake(lock);
  return taken;
}

void ListingReadAhead::TrimHeapNowAndThen() {
  if (++takesSinceHeapTrim_ < kTakesPerHeapTrim) return;
  takesSinceHeapTrim_ = 0;
  malloc_trim(0);
}

void ListingReadAhead::SetAsideReadyRun() {
  // A place comes to light only below a folder not yet read (or whose subfolders are not yet
  // queued), and so after it in walk order: the ready places before the first such folder are
  // the walk's next, whatever is read later.
  while (!known_.Empty() && readyRun_.size() < kMaxReadyRun) {
    const Node& first = known_.At(0);
    const bool settled = first.state == State::Ready && first.folderFd < 0 &&
                         (first.error == 0 ? first.subfoldersQueued : !IsLackOfResources(first.error));
    if (!settled) return;
    try {
      readyRun_.emplace_back();
    } catch (const std::bad_alloc&) {
      return;
    }
    readyRun_.back() = known_.PopFront();
    Release(*readyRun_.back());
  }
}

void ListingReadAhead::Recycle(std::shared_ptr<DirectoryListing> listing) {
  const size_t bytes = listing->StorageBytes();
  std::lock_guard lock(sparesMutex_);
  if (spares_.size() >= kMaxSpareListings || spareBytes_ + bytes > kMaxSpareBytes) return;
  try {
    spares_.push_back(std::move(listing));
  } catch (const std::bad_alloc&) {
    return;  // let go of it instead
  }
  spareBytes_ += bytes;
}

std::shared_ptr<DirectoryListing> ListingReadAhead::FreshListing() {
  {
    std::lock_guard lock(sparesMutex_);
    if (!spares_.empty()) {
      std::shared_ptr<DirectoryListing> listing = std::move(spares_.back());
      spares_.pop_back();
      spareBytes_ -= listing->StorageBytes();
      return listing;
    }
  }
  return std::make_shared<DirectoryListing>();
}

ListingReadAhead::Taken ListingReadAhead::ReadForWalker(std::unique_lock<std::mutex>& lock,
                                                        const std::string& folder, Place place,
                                                        bool subfoldersQueued) {
  const int rootFd = rootFd_;
  Taken taken;
  for (bool steppedBack = false;; steppedBack = true) {
    lock.unlock();
    try {
      taken.listing = FreshListing();
      taken.error = ReadFolderListing(rootFd, folder, *taken.listing, taken.folderFd);
    } catch (const std::bad_alloc&) {
      taken.error = ENOMEM;
    }
    if (!IsLackOfResources(taken.error) || steppedBack) break;
    // What the read-ahead holds may be what the walker lacks: let it all go and try again.
    taken.listing.reset();
    lock.lock();
    StepBack(lock);
  }
  if (taken.error != 0) {
    taken.listing.reset();
    return taken;
  }
  Subfolders subfolders;
  try {
    if (!subfoldersQueued) subfolders = SubfoldersOf(place, rootFd, folder, *taken.listing, spentNodes_);
  } catch (const std::bad_alloc&) {
    // Nothing below it is read ahead; the walker finds its subfolders unexpected.
  }
  lock.lock();
  Queue(subfolders);
  WakeReadersAfterTake(lock);
  return taken;
}

void ListingReadAhead::StepBack(std::unique_lock<std::mutex>& lock) {
  descriptorBudget_ = 0;
  openParentsAllowed_.store(0, std::memory_order_relaxed);
  DropAll();
  // Readers at work give their descriptors and listings back as they finish.
  readDone_.wait(lock, [&] { return descriptorsHeld_ == 0 && held_ == 0; });
}

void ListingReadAhead::CountWait(std::chrono::steady_clock::duration waited, std::chrono::steady_clock::time_point now) {
  walkerWaited_ += waited;
  const auto elapsed = now - waitsCountedSince_;
  if (elapsed < kAdjustmentInterval) return;
  using std::chrono::duration_cast, std::chrono::nanoseconds;
  const size_t allowed = ReadsAtOnce(readsAllowed_, busyReads_, readers_.Count(),
                                     duration_cast<nanoseconds>(walkerWaited_).count(),
                                     duration_cast<nanoseconds>(elapsed).count());
  // A reader held back by the old limit may start now; it wakes the next (Serve).
  if (allowed > readsAllowed_ && idleReaders_ > 0) readerWake_.notify_one();
  readsAllowed_ = allowed;
  walkerWaited_ = std::chrono::steady_clock::duration::zero();
  waitsCountedSince_ = now;
}

void ListingReadAhead::HoldFewer(int error) {
  descriptorBudget_ = error == ENOMEM ? 0 : descriptorBudget_ / 2;
  openParentsAllowed_.store(0, std::memory_order_relaxed);
}

void ListingReadAhead::ReturnDescriptor() {
  assert(descriptorsHeld_ > 0);
  if (--descriptorsHeld_ == 0) readDone_.notify_all();
}

void ListingReadAhead::Serve() {
  NodeStash stash;
  std::unique_lock lock(mutex_, std::defer_lock);
  LockSoon(lock);
  for (;;) {
    std::shared_ptr<Node> node;
    ++idleReaders_;
    readerWake_.wait(lock, [&] {
      if (stopping_) return true;
      if (readsUnderway_ >= readsAllowed_) return false;
      return (node = NextToRead(PlacesAhead())) != nullptr ||
             (LetGoOfFarthest() && (node = NextToRead(PlacesAhead())) != nullptr);
    });
    --idleReaders_;
    if (stopping_) return;
    Claim(*node);
    ++readsUnderway_;
    bool more = idleReaders_ > 0 && readsUnderway_ < readsAllowed_ && NextToRead(PlacesAhead());
    lock.unlock();
    if (more) readerWake_.notify_one();  // another reader may start the next place
    ReadClaimed(lock, std::move(node), stash);
    --readsUnderway_;
  }
}

void ListingReadAhead::Claim(Node& node) {
  // Reads start at the first place not yet read (NextToRead).
  assert(known_.FirstUnread() == &node);
  known_.MarkFirstUnreadRead();
  node.state = State::Reading;
  ++held_;
  ++descriptorsHeld_;
}

void ListingReadAhead::ReadClaimed(std::unique_lock<std::mutex>& lock, std::shared_ptr<Node> node,
                                   NodeStash& stash) {
  std::shared_ptr<DirectoryListing> listing;
  int folderFd = -1;
  int error = 0;
  Subfolders subfolders;
  int readFd = -1;        // the folder, when kept open for its subfolders
  bool keepOpen = false;  // a place among the open parents is reserved for it
  try {
    listing = FreshListing();
    // (The claim makes this reader the only one to touch the node until it is ready.)
    const std::shared_ptr<OpenParent> parent = std::move(node->parent);
    keepOpen = !node->subfoldersQueued && ReserveOpenParent();
    error = ReadAheadOf(node->rootFd, parent ? parent->fd : -1, node->folder, *listing, folderFd,
                        keepOpen ? &readFd : nullptr);
    // A listing let go of and read again has its subfolders queued from the first time.
    if (error == 0 && folderFd < 0 && !node->subfoldersQueued) {
      subfolders = SubfoldersOf(node->place, node->rootFd, node->folder, *listing, stash);
      if (readFd >= 0 && !subfolders.empty()) {
        const auto opened = std::make_shared<OpenParent>(readFd, openParentsHeld_);  // takes the reservation
        readFd = -1;
        keepOpen = false;
        for (const std::shared_ptr<Node>& subfolder : subfolders) subfolder->parent = opened;
      }
    }
  } catch (const std::bad_alloc&) {
    error = ENOMEM;
  }
  if (readFd >= 0) close(readFd);
  if (keepOpen) openParentsHeld_.fetch_sub(1);  // reserved, not kept
  if (IsLackOfResources(error)) {
    // Given back to the walker, which reads the folder itself.
    if (folderFd >= 0) close(folderFd);
    folderFd = -1;
    subfolders.clear();
    listing.reset();
  }

  LockSoon(lock);
  RefillStash(stash);
  if (IsLackOfResources(error)) HoldFewer(error);
  if (folderFd < 0) ReturnDescriptor();
  if (node->dropped) {
    if (folderFd >= 0) {
      close(folderFd);
      ReturnDescriptor();
    }
    --held_;
    if (held_ == 0) readDone_.notify_all();
    return;
  }
  node->listing = std::move(listing);
  node->error = error;
  node->folderFd = folderFd;
  node->state = State::Ready;
  node->ready.store(true, std::memory_order_release);
  node->heldBytes = node->listing ? node->listing->StorageBytes() : 0;
  heldBytes_ += node->heldBytes;
  if (error == 0 && folderFd < 0 && !node->subfoldersQueued) {
    Queue(subfolders);
    node->subfoldersQueued = true;
  }
  if (node->taken) readDone_.notify_all();
}

ListingReadAhead::Subfolders ListingReadAhead::SubfoldersOf(const Place& place, int rootFd,
                                                           const std::string& folder,
                                                           const DirectoryListing& listing,
                                                           NodeStash& stash) const {
  Subfolders subfolders;
  if (readers_.Count() == 0) return subfolders;
  for (size_t i = 0; i < listing.Size() && subfolders.size() < kMaxSubfoldersQueued; ++i) {
    const ListedEntry& entry = listing.Entry(i);
    std::string_view name = listing.NameOf(entry);
    if (entersFolder_ ? !entersFolder_(name, entry.attributes) : !IsWalkedFolder(entry)) continue;
    if (folder.size() + 1 + name.size() >= PLATFORM_PATH_LIMIT) continue;  // beyond the path limit
    std::shared_ptr<Node> node;
    if (stash.empty()) {
      node = std::make_shared<Node>();
    } else {
      node = std::move(stash.back());
      stash.pop_back();
    }
    node->rootFd = rootFd;
    node->folder.reserve(folder.size() + 1 + name.size());
    node->folder.append(folder);
    if (!folder.empty()) node->folder.push_back('/');
    node->folder.append(name);
    node->place.reserve(place.size() + kLongestWalkIndex);
    node->place.append(place);
    assert(i <= UINT32_MAX && "a listing part holds far fewer entries");
    AppendWalkIndex(node->place, static_cast<uint32_t>(i));
    subfolders.push_back(std::move(node));
  }
  return subfolders;
}

void ListingReadAhead::Queue(Subfolders& subfolders) {
  try {
    known_.Insert(subfolders);
  } catch (const std::bad_alloc&) {
    // Without memory to note them, places are left unqueued: the walker finds them unexpected
    // and reads them itself.
  }
}

void ListingReadAhead::DropAll() {
  readyRun_.clear();
  while (!known_.Empty()) Drop(known_.PopFront());
}

void ListingReadAhead::Drop(std::shared_ptr<Node> node) {
  if (node->state == State::Reading) node->dropped = true;  // its reader cleans up
  if (node->state == State::Ready) {
    if (node->folderFd >= 0) {
      close(node->folderFd);
      ReturnDescriptor();
    }
    Release(*node);
  }
  Spend(std::move(node));
}

void ListingReadAhead::Node::Renew() {
  place.clear();
  rootFd = -1;
  folder.clear();
  state = State::Queued;
  dropped = false;
  taken = false;
  ready.store(false, std::memory_order_relaxed);
  subfoldersQueued = false;
  listing.reset();
  error = 0;
  folderFd = -1;
  heldBytes = 0;
  parent.reset();
}

bool ListingReadAhead::ReserveOpenParent() {
  size_t held = openParentsHeld_.load(std::memory_order_relaxed);
  do {
    if (held >= openParentsAllowed_.load(std::memory_order_relaxed)) return false;
  } while (!openParentsHeld_.compare_exchange_weak(held, held + 1, std::memory_order_relaxed));
  return true;
}

ListingReadAhead::OpenParent::~OpenParent() {
  close(fd);
  held.fetch_sub(1);
}

void ListingReadAhead::Spend(std::shared_ptr<Node> node) {
  // A reader still reading a node passed over holds it too; it lets go of it when done.
  if (node.use_count() != 1 || spentNodes_.size() >= kMaxSpareNodes) return;
  if (node->listing) {
    node->listing->Clear();
    Recycle(std::move(node->listing));
  }
  node->Renew();
  try {
    spentNodes_.push_back(std::move(node));
  } catch (const std::bad_alloc&) {
    // Let go of it instead.
  }
}

void ListingReadAhead::MoveNodes(NodeStash& from, NodeStash& to, size_t limit) {
  while (!from.empty() && to.size() < limit) {
    try {
      to.push_back(std::move(from.back()));
    } catch (const std::bad_alloc&) {
      return;
    }
    from.pop_back();
  }
}

void ListingReadAhead::HandOverSpentNodes() {
  if (spareNodes_.empty()) {
    spareNodes_.swap(spentNodes_);
    return;
  }
  MoveNodes(spentNodes_, spareNodes_, kMaxSpareNodes);
}

void ListingReadAhead::RefillStash(NodeStash& stash) { MoveNodes(spareNodes_, stash, kStashNodes); }

void ListingReadAhead::Release(Node& node) {
  assert(held_ > 0 && heldBytes_ >= node.heldBytes);
  heldBytes_ -= node.heldBytes;
  node.heldBytes = 0;
  if (--held_ == 0) readDone_.notify_all();
}

bool ListingReadAhead::ListingsAtBound() const {
  return held_ >= maxListingsHeld_ || heldBytes_ >= std::max(kMaxBytesHeld, kBytesHeldPerRead * readsAllowed_);
}

bool ListingReadAhead::RoomWantedWithin(size_t placesAhead) const {
  return known_.AnyUnread() && ListingsAtBound() && descriptorsHeld_ < descriptorBudget_ &&
         known_.FirstUnreadRank() < placesAhead;
}

bool ListingReadAhead::LetGoOfFarthest() {
  if (!RoomWantedWithin(PlacesAhead())) return false;
  const size_t first = known_.FirstUnreadRank();
  // The last listing ready in walk order, beyond places not yet read; looked for only here, at
  // the bound, so that no take or read pays for keeping it at hand.
  Node* farthest = nullptr;
  size_t looked = 0;
  for (size_t rank = known_.Size(); rank > first + 1 && looked < kMaxPlacesLookedBack; ++looked) {
    --rank;
    if (known_.At(rank).state == State::Ready) {
      farthest = &known_.At(rank);
      known_.MarkUnread(rank);
      break;
    }
  }
  if (!farthest) return false;
  if (farthest->folderFd >= 0) {
    close(farthest->folderFd);
    farthest->folderFd = -1;
    ReturnDescriptor();
  }
  Release(*farthest);
  if (farthest->listing) {
    farthest->listing->Clear();
    Recycle(std::move(farthest->listing));
    farthest->listing.reset();
  }
  farthest->error = 0;
  farthest->state = State::Queued;
  farthest->ready.store(false, std::memory_order_relaxed);
  return true;
}

size_t ListingReadAhead::PlacesAhead() const { return std::max(kReadAheadPlaces, kPlacesAheadPerRead * readsAllowed_); }

std::shared_ptr<ListingReadAhead::Node> ListingReadAhead::NextToRead(size_t placesAhead) const {
  if (!known_.AnyUnread() || ListingsAtBound() || descriptorsHeld_ >= descriptorBudget_ ||
      known_.FirstUnreadRank() >= placesAhead) {
    return nullptr;
  }
  return known_.FirstUnread()->shared_from_this();
}

void ListingReadAhead::WakeReadersAfterTake(std::unique_lock<std::mutex>& lock) {
  // Once the walker has come half the places nearer to the last the readers may read, not on
  // every listing it takes: waking a thread costs about as much as reading a folder. At the
  // bound on listings held, the reader woken lets go of the farthest (Serve): left asleep
  // there, the readers waited until the walker had taken enough, and meanwhile it read every
  // folder not yet read itself: with at most 1 MiB of listings held, a warm walk of a million
  // files took 1.4 s so, and 0.53 s with this wake.
  const size_t near = PlacesAhead() / 2;
  bool wake = idleReaders_ > 0 && readsUnderway_ < readsAllowed_ &&
              (NextToRead(near) != nullptr || RoomWantedWithin(near));
  lock.unlock();
  // One: a reader that starts a read wakes the next when there is more to read (Serve). Waking
  // all made them crowd for what room there was: with the listings held at their bound, every
  // take woke every reader for the one read it made room for.
  if (wake) readerWake_.notify_one();
}

namespace testing {
void SetReadAheadListingsHeld(size_t listings) { listingsHeldForTests = listings; }
void ResetReadAheadListingsHeld() { listingsHeldForTests.reset(); }
}  // namespace testing

}  // namespace platform
