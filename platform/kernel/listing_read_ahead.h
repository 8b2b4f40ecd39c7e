// Reads folder listings ahead of a depth-first walk, on threads of its own.
//
// A walker that lists a folder, then walks each of its subfolders in listing order, each wholly
// before the next, asks for folders in an order that is known as soon as their parents are read:
// each folder's place is the list of entry indices leading to it from the first folder, and the
// walk takes places in lexicographic order. The read-ahead reads the places next in that order,
// several at once and a bounded number ahead, so that the walker mostly finds its next listing
// ready. On a warm cache this scales with the cores, because the kernel serves the lookups of
// different folders in parallel. On few CPUs the walker, rather than sleep while a reader
// reads its next folder, reads later places itself.
//
// Only subfolders a walk may enter are read ahead: folders that are no reparse points. Folders
// are named by their path below the root of their drive, and opened beneath the root's
// descriptor as the walker opens them (folder_opening.h), or by name beneath their parent's
// while a reader keeps that open for them, with the same checks. When the walker takes a
// place, every place before it was passed over and its listing is dropped. When it asks for a
// folder that was not expected, everything read ahead is dropped and the read-ahead starts anew
// from that folder; a walk in another order is thus served correctly, only without gain.
//
// The readers never take what the walker needs. They hold at most a budget of descriptors,
// taken from the process's limit with room left for the walker, and start no reader where that
// room is all there is. A reader that meets a lack of descriptors or memory gives its folder back
// to the walker, which reads it itself, and the read-ahead holds fewer from then on (none after
// a lack of memory). When the walker itself runs short, the read-ahead steps back altogether:
// it lets go of every descriptor and listing it holds, and the walker tries again.
//
// A listing read ahead shows its folder as it was when read, which is mostly moments before the
// walker takes it, but may be as long as the walk of an earlier subtree takes; a change made in
// between races with the walk, as one made during a plain walk does.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/kernel/directory_listing.h"
#include "platform/kernel/folder_read_ahead.h"
#include "platform/kernel/service_thread.h"
#include "platform/kernel/walk_places.h"

namespace platform {

class ListingReadAhead {
 public:
  // Starts up to `threads` readers; fewer when the system has no more to give or the descriptor
  // budget is smaller, and none when there is no budget. Of them, a few read at once while the
  // walker keeps up, and more while it waits for its listings (reads_at_once.h). Reads ahead
  // the subfolders that `entersFolder` accepts (without one, those that are no reparse point or
  // system folder).
  explicit ListingReadAhead(size_t threads, EntersFolder entersFolder = {});
  // Stops the readers, waiting for the folders they are reading, and drops every listing.
  ~ListingReadAhead();
  ListingReadAhead(const ListingReadAhead&) = delete;
  ListingReadAhead& operator=(const ListingReadAhead&) = delete;

  struct Taken {
    std::shared_ptr<DirectoryListing> listing;  // null when the folder could not be read
    int error = 0;                              // the errno value of the failed open or read
    // The folder's descriptor, now the walker's, when the listing is only its first part.
    int folderFd = -1;
  };
  // The listing of the folder `relative` below the root open at `rootFd`, read ahead or, when it
  // was not, read now. Waits while a reader is reading it. The first folder asked for, and any
  // not expected, starts the read-ahead below it. The root's descriptor must stay open until the
  // read-ahead ends, or until a folder of another root is asked for. One thread takes: the
  // walker (the file services serve one thread).
  Taken Take(int rootFd, const std::string& relative);

  size_t ReaderCount() const { return readers_.Count(); }

  // Takes back an empty listing the walker is done with, for a reader to fill again: so a walk
  // allocates listings about once per reader, not once per folder, and the walker does not
  // free, one by one, what the readers allocated.
  void Recycle(std::shared_ptr<DirectoryListing> listing);

 private:
  // The entry indices from the first folder of the walk, coded as walk_place.h says: so the
  // places compare as bytes do, in walk order, at the cost of one memcmp.
  using Place = std::string;
  enum class State { Queued, Reading, Ready };
  // A folder read ahead, kept open so that its subfolders open by name beneath it; closed when
  // the last of their nodes lets go of it. It takes over a place reserved in `heldCount`
  // (ReserveOpenParent) and gives it back.
  struct OpenParent {
    OpenParent(int folderFd, std::atomic<size_t>& heldCount) : fd(folderFd), held(heldCount) {}
    ~OpenParent();
    OpenParent(const OpenParent&) = delete;
    OpenParent& operator=(const OpenParent&) = delete;
    const int fd;
    std::atomic<size_t>& held;
  };
  struct Node : std::enable_shared_from_this<Node> {
    Place place;
    int rootFd = -1;
    std::string folder;  // below the root
    State state = State::Queued;
    bool dropped = false;  // passed by the walker while a reader had it
    bool taken = false;    // taken by the walker while a reader had it: the walker waits for it
    std::atomic<bool> ready{false};  // state is Ready, for a walker that watches without the mutex
    bool subfoldersQueued = false;
    std::shared_ptr<DirectoryListing> listing;
    int error = 0;
    int folderFd = -1;  // kept open when the stats are left to the walker
    size_t heldBytes = 0;
    // The parent folder, open, until a reader opens this one beneath it; only that reader, or
    // the walker once it has the node alone, touches this.
    std::shared_ptr<OpenParent> parent;

    // Made as new, for another place, keeping the storage of its strings.
    void Renew();
  };
  using Subfolders = std::vector<std::shared_ptr<Node>>;
  // Renewed nodes at a thread's hand, for the subfolders it finds next.
  using NodeStash = std::vector<std::shared_ptr<Node>>;

  void Serve();
  // Marks the queued `node` as being read; expects the mutex held.
  void Claim(Node& node);
  // Reads the claimed `node` with the mutex released, then makes it ready and queues the places
  // below it; expects the mutex released and holds it on return.
  void ReadClaimed(std::unique_lock<std::mutex>& lock, std::shared_ptr<Node> node, NodeStash& stash);
  // Counts a take for which the walker waited `waited` for its listing, which it has at `now`,
  // and sets the reads allowed at once anew now and then; expects the mutex held.
  void CountWait(std::chrono::steady_clock::duration waited, std::chrono::steady_clock::time_point now);
  // An empty listing: a recycled one when there is one.
  std::shared_ptr<DirectoryListing> FreshListing();
  // Reads a folder the walker asked for, at `place`, on the walker's thread, and unlocks; queues
  // its subfolders unless they are queued already (from a listing let go of).
  Taken ReadForWalker(std::unique_lock<std::mutex>& lock, const std::string& folder, Place place,
                      bool subfoldersQueued = false);
  // The places below `place` that a walk enters, made ready to queue without the mutex.
  // Their nodes come from `stash` while it has any.
  Subfolders SubfoldersOf(const Place& place, int rootFd, const std::string& folder,
                          const DirectoryListing& listing, NodeStash& stash) const;
  // The walker is done with `node`: it is renewed for a later place when nothing else holds it.
  void Spend(std::shared_ptr<Node> node);
  // Hands the nodes the walker spent to the readers; expects the mutex held.
  void HandOverSpentNodes();
  // Moves nodes from the back of `from` to `to` until `to` holds `limit` (or, without memory
  // to note one more, fewer).
  static void MoveNodes(NodeStash& from, NodeStash& to, size_t limit);
  // Fills `stash` from the nodes handed over; expects the mutex held.
  void RefillStash(NodeStash& stash);
  // Counts one more folder kept open for its subfolders, unless as many as allowed are; whether
  // it did. Readers reserve without the mutex.
  bool ReserveOpenParent();
  // Each of these expects the mutex held.
  void Queue(Subfolders& subfolders);
  void DropAll();
  // Lets go of a node taken out of those known, and of what it holds.
  void Drop(std::shared_ptr<Node> node);
  void Release(Node& node);
  // How many of the next places a read may start within: more while more reads are allowed.
  size_t PlacesAhead() const;
  // The first place not yet read, when it lies within the next `placesAhead` places and there
  // is room for another listing; else null.
  std::shared_ptr<Node> NextToRead(size_t placesAhead) const;
  // Whether the listings held are at their bound, in number or in storage (the storage bound
  // grows with the reads allowed at once).
  bool ListingsAtBound() const;
  // Whether the listings held are all that stand in the way of reading the first place not yet
  // read, and it lies within the next `placesAhead` places.
  bool RoomWantedWithin(size_t placesAhead) const;
  // When RoomWantedWithin(PlacesAhead()), lets go of the listing farthest ahead and queues its
  // place again; whether it did.
  bool LetGoOfFarthest();
  // Every kTakesPerHeapTrim takes, gives the free pages of the heap back to the system.
  void TrimHeapNowAndThen();
  // Moves the ready listings at the front of the walk, those no later read can put a place
  // before, to the walker's own run, so that it takes them without the mutex; expects it held.
  void SetAsideReadyRun();
  // Unlocks, then wakes the idle readers when the walker has come far enough for them to read on.
  void WakeReadersAfterTake(std::unique_lock<std::mutex>& lock);
  // Reads no more ahead and lets go of every descriptor and listing held, waiting for the
  // readers at work; for a walker that has run short.
  void StepBack(std::unique_lock<std::mutex>& lock);
  // A reader met `error`, a lack of descriptors or memory: hold fewer from now on.
  void HoldFewer(int error);
  // Gives back a descriptor a reader took.
  void ReturnDescriptor();

  std::mutex mutex_;
  // The walker's: the next places of the walk, ready, in walk order, and no longer counted as
  // held (SetAsideReadyRun).
  std::deque<std::shared_ptr<Node>> readyRun_;
  size_t takesSinceHeapTrim_ = 0;  // the walker's
  // Nodes renewed for reuse: the walker's own, and those handed over to the readers. A node is
  // made by a reader and let go of by the walker: reusing it spares an allocation on one thread
  // and a free on another (the walker freeing into the readers' arenas).
  NodeStash spentNodes_;
  NodeStash spareNodes_;
  std::condition_variable readerWake_;  // a read may start
  std::condition_variable readDone_;    // a listing the walker waits for is ready
  int rootFd_ = -1;  // the root of the folders known
  // The places known, in walk order; those not read yet are the nodes whose state is Queued. A
  // read may start only a bounded number of places ahead of the walker.
  WalkPlaces<Node> known_;
  const size_t maxListingsHeld_;
  size_t held_ = 0;       // listings being read or ready, not yet taken
  size_t heldBytes_ = 0;  // storage of the ready listings
  size_t idleReaders_ = 0;
  size_t busyReads_ = 0;      // reads at once while the walker keeps up with them
  size_t readsAllowed_ = 0;   // reads at once now: busyReads_ or more
  size_t readsUnderway_ = 0;  // by the readers
  // Since when the walker's waits for listings are counted, and their sum.
  std::chrono::steady_clock::time_point waitsCountedSince_;
  std::chrono::steady_clock::duration walkerWaited_{};
  size_t descriptorBudget_ = 0;  // descriptors the readers may hold at once
  // Folders kept open for their subfolders (OpenParent): how many there are, and may be.
  std::atomic<size_t> openParentsHeld_{0};
  std::atomic<size_t> openParentsAllowed_{0};
  size_t descriptorsHeld_ = 0;   // folders being read, and ready ones kept open for their stats
  // Whether the CPUs the process may use outnumber its busy reads and the walker. If so, the
  // walker watches for a listing being read a while before it sleeps, taking no CPU from a
  // reader; if not, it reads places ahead itself while it waits for its own.
  bool cpusToSpare_ = false;
  bool stopping_ = false;
  // Listings given back, apart from the mutex above so that recycling never waits for it.
  std::mutex sparesMutex_;
  std::vector<std::shared_ptr<DirectoryListing>> spares_;
  size_t spareBytes_ = 0;
  const EntersFolder entersFolder_;
  ServiceThreads readers_;  // last: they end before anything they use
};

// The read-ahead of the FolderReadAhead scope that is open, or null.
ListingReadAhead* ActiveListingReadAhead();

}  // namespace platform
