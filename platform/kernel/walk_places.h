// The places of a walk known to the read-ahead, in walk order, each with its node, and which of
// them are not read yet. Made for what the read-ahead asks most, under its mutex: the first
// place, the first one not read and its rank (how many known places lie before it), which are
// all at hand at once; and the subfolders of a folder, which come as one run of places, noted
// with a single search. Places are compared as bytes (walk_place.h).
//
// A balanced tree of places, with a second one of those not read, cost a search in each for
// every folder, and on several cores most of their nodes were last touched by another thread:
// noting the subfolders of a folder was an eighth of the user time on two CPUs.
#pragma once

#include <cassert>
#include <cstddef>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// `Node` has a `place` that converts to std::string_view.
template <typename Node>
class WalkPlaces {
 public:
  bool Empty() const { return slots_.empty(); }
  size_t Size() const { return slots_.size(); }

  // The node of the place at `rank`, counted from the first.
  Node& At(size_t rank) const { return *slots_[rank].node; }
  bool Unread(size_t rank) const { return slots_[rank].unread; }

  // Takes the first place out.
  std::shared_ptr<Node> PopFront() {
    assert(!slots_.empty());
    std::shared_ptr<Node> node = std::move(slots_.front().node);
    const bool wasUnread = slots_.front().unread;
    slots_.pop_front();
    if (wasUnread) {
      --unread_;
      firstUnread_ = NextUnreadFrom(0);
    } else {
      --firstUnread_;
    }
    return node;
  }

  // The first place not read yet, or null; and its rank (Size() when there is none).
  Node* FirstUnread() const { return firstUnread_ < slots_.size() ? slots_[firstUnread_].node.get() : nullptr; }
  size_t FirstUnreadRank() const { return firstUnread_; }
  bool AnyUnread() const { return unread_ > 0; }

  // The first place not read yet is being read now.
  void MarkFirstUnreadRead() {
    assert(firstUnread_ < slots_.size());
    slots_[firstUnread_].unread = false;
    --unread_;
    firstUnread_ = NextUnreadFrom(firstUnread_ + 1);
  }
  // The place at `rank` is to be read again.
  void MarkUnread(size_t rank) {
    assert(rank < slots_.size() && !slots_[rank].unread);
    slots_[rank].unread = true;
    ++unread_;
    if (rank < firstUnread_) firstUnread_ = rank;
  }

  // Notes `nodes`, in walk order, as places not read yet; a place known already keeps its node
  // and its node in `nodes` is left out. Answers how many were noted. May throw std::bad_alloc;
  // what was noted before stays noted.
  size_t Insert(const std::vector<std::shared_ptr<Node>>& nodes) {
    if (nodes.empty()) return 0;
    size_t at = LowerBound(PlaceOf(*nodes.front()));
    // Mostly the places are new and nothing known lies among them (the subfolders of a folder
    // just read): one move of the places after them. Those before are all before the first.
    const bool apart = at == slots_.size() || PlaceOf(*nodes.back()) < PlaceOf(*slots_[at].node);
    if (apart) {
      std::vector<Slot> run;
      run.reserve(nodes.size());
      for (const std::shared_ptr<Node>& node : nodes) run.push_back(Slot{node, true});
      slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(run.begin()),
                    std::make_move_iterator(run.end()));
      Noted(at, run.size());
      return run.size();
    }
    size_t noted = 0;
    for (const std::shared_ptr<Node>& node : nodes) {
      at = LowerBound(PlaceOf(*node));
      if (at < slots_.size() && PlaceOf(*slots_[at].node) == PlaceOf(*node)) continue;
      slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at), Slot{node, true});
      Noted(at, 1);
      ++noted;
    }
    return noted;
  }

 private:
  struct Slot {
    std::shared_ptr<Node> node;
    bool unread = false;
  };

  static std::string_view PlaceOf(const Node& node) { return node.place; }

  // The rank of the first place not before `place`.
  size_t LowerBound(std::string_view place) const {
    size_t low = 0, high = slots_.size();
    while (low < high) {
      const size_t middle = low + (high - low) / 2;
      if (PlaceOf(*slots_[middle].node) < place) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low;
  }

  size_t NextUnreadFrom(size_t rank) const {
    if (unread_ == 0) return slots_.size();
    while (rank < slots_.size() && !slots_[rank].unread) ++rank;
    return rank;
  }

  // `count` places not read were noted from rank `at` on.
  void Noted(size_t at, size_t count) {
    unread_ += count;
    if (at <= firstUnread_) {
      firstUnread_ = at;
    }
  }

  std::deque<Slot> slots_;
  size_t firstUnread_ = 0;  // Size() when every place known is read
  size_t unread_ = 0;
};

}  // namespace platform
