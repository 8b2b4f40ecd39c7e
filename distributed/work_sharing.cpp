#include "distributed/work_sharing.h"

#include <time.h>

#include <algorithm>
#include <cassert>

namespace distributed {
namespace {

// A walk polls for messages once every this many pump calls (entries): a message costs an
// answer within some dozens of microseconds, and a poll costs far less than the entries between.
constexpr std::uint32_t kPumpPollInterval = 64;
// A thief waits this many polls of a walker that comes to no subfolder (a walk through one flat
// folder) before it is told to try another rank.
constexpr int kThiefPatience = 4;
// A rank out of work asks again at once after its first refusals, then ever more slowly up to
// the cap, so that ranks out of work leave the cores to the walkers.
constexpr auto kFirstStealPause = std::chrono::microseconds(20);
constexpr auto kLongestStealPause = std::chrono::microseconds(2000);
// Waiting for a message, a rank probes this many times before it naps between probes.
constexpr int kProbesBeforeNap = 64;
constexpr long kNapNanoseconds = 20000;

using Clock = std::chrono::steady_clock;

void Nap() {
  const timespec nap{0, kNapNanoseconds};
  nanosleep(&nap, nullptr);
}

}  // namespace

WorkSharing::WorkSharing(MPI_Comm comm, std::chrono::milliseconds silenceLimit)
    : silenceLimit_(silenceLimit) {
  MPI_Comm_dup(comm, &comm_);
  MPI_Comm_set_errhandler(comm_, MPI_ERRORS_RETURN);
  MPI_Comm_rank(comm_, &rank_);
  MPI_Comm_size(comm_, &size_);
  victims_.seed(static_cast<std::mt19937::result_type>(rank_) * 7919u + 1u);
}

WorkSharing::~WorkSharing() {
  // Sends still open (only after a failure) are left to MPI_Abort or MPI_Finalize.
  if (comm_ != MPI_COMM_NULL && sends_.empty()) MPI_Comm_free(&comm_);
}

bool WorkSharing::Fail(std::string why) {
  if (failure_.empty()) failure_ = std::move(why);
  return false;
}

void WorkSharing::Send(int rank, Tag tag, std::string_view payload) {
  PendingSend& send = sends_.emplace_back();
  send.payload.assign(payload.begin(), payload.end());
  const int rc = MPI_Isend(send.payload.data(), static_cast<int>(send.payload.size()), MPI_BYTE, rank,
                           tag, comm_, &send.request);
  if (rc != MPI_SUCCESS) {
    sends_.pop_back();
    Fail("could not send to rank " + std::to_string(rank));
    return;
  }
  ++traffic_.messagesSent;
  traffic_.bytesSent += payload.size();
}

bool WorkSharing::ReapSends(bool waitForAll) {
  const Clock::time_point deadline = Clock::now() + silenceLimit_;
  while (!sends_.empty()) {
    int finished = 0;
    if (MPI_Test(&sends_.front().request, &finished, MPI_STATUS_IGNORE) != MPI_SUCCESS) {
      return Fail("a message to another rank failed");
    }
    if (finished) {
      sends_.pop_front();
      continue;
    }
    if (!waitForAll) return true;
    if (Clock::now() > deadline) return Fail("a message to another rank was not taken within the time limit");
    Nap();
  }
  return true;
}

bool WorkSharing::TakeMessages() {
  for (;;) {
    int arrived = 0;
    MPI_Status status;
    if (MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, comm_, &arrived, &status) != MPI_SUCCESS) {
      return Fail("could not look for messages from the other ranks");
    }
    if (!arrived) break;
    Take(status);
    if (!failure_.empty()) return false;
  }
  return ReapSends(false);
}

void WorkSharing::Take(const MPI_Status& status) {
  int length = 0;
  MPI_Get_count(&status, MPI_BYTE, &length);
  std::string payload(static_cast<std::size_t>(length), '\0');
  if (MPI_Recv(payload.data(), length, MPI_BYTE, status.MPI_SOURCE, status.MPI_TAG, comm_,
               MPI_STATUS_IGNORE) != MPI_SUCCESS) {
    Fail("could not receive from rank " + std::to_string(status.MPI_SOURCE));
    return;
  }
  const int from = status.MPI_SOURCE;
  switch (status.MPI_TAG) {
    case kStealTag:
      if (walking_ && !stopping_) {
        thieves_.push_back({from, 0});
      } else if (!work_.empty() && !stopping_) {
        Send(from, kWorkTag, work_.front());
        work_.pop_front();
        colour_ = kBlack;
        ++traffic_.foldersGiven;
      } else {
        Send(from, kWorkTag, {});
      }
      break;
    case kWorkTag:
      stealFrom_ = -1;
      if (payload.empty()) break;
      if (stopping_) {
        complete_ = false;  // taken from a rank the stop had not reached yet
      } else {
        work_.push_back(std::move(payload));
      }
      break;
    case kTokenTag:
      holdsToken_ = true;
      tokenColour_ = !payload.empty() && payload[0] == char(kBlack) ? kBlack : kWhite;
      if (rank_ == 0) tokenCameBack_ = true;
      break;
    case kDoneTag:
      done_ = true;
      break;
    case kStopTag:
      stopping_ = true;
      break;
    default:
      Fail("an unknown message came from rank " + std::to_string(from));
  }
}

void WorkSharing::AnswerThieves(bool all) {
  auto refused = [this, all](WaitingThief& thief) {
    if (!all && ++thief.pollsWaited < kThiefPatience) return false;
    Send(thief.rank, kWorkTag, {});
    return true;
  };
  thieves_.erase(std::remove_if(thieves_.begin(), thieves_.end(), refused), thieves_.end());
}

void WorkSharing::PassTokenIfIdle() {
  if (!holdsToken_ || stealFrom_ >= 0) return;
  if (rank_ == 0) {
    if (size_ == 1 || (tokenCameBack_ && tokenColour_ == kWhite && colour_ == kWhite)) {
      for (int r = 1; r < size_; ++r) Send(r, kDoneTag, {});
      done_ = true;
      return;
    }
    colour_ = kWhite;
    Send(1, kTokenTag, std::string(1, char(kWhite)));
  } else {
    const Colour passed = tokenColour_ == kBlack || colour_ == kBlack ? kBlack : kWhite;
    Send((rank_ + 1) % size_, kTokenTag, std::string(1, char(passed)));
    colour_ = kWhite;
  }
  holdsToken_ = false;
}

void WorkSharing::BroadcastStop() {
  stopSent_ = true;
  stopping_ = true;
  for (int r = 0; r < size_; ++r) {
    if (r != rank_) Send(r, kStopTag, {});
  }
}

bool WorkSharing::Pump() {
  if (stopRequested_ && !stopSent_) BroadcastStop();
  if (++pumpCalls_ % kPumpPollInterval == 0 && TakeMessages()) AnswerThieves(false);
  return stopping_ || !failure_.empty();
}

bool WorkSharing::HandOff(std::string_view folder) {
  if (thieves_.empty() || stopping_ || !failure_.empty()) return false;
  const int thief = thieves_.front().rank;
  thieves_.erase(thieves_.begin());
  Send(thief, kWorkTag, folder);
  colour_ = kBlack;
  ++traffic_.foldersGiven;
  return true;
}

// Waits until a message arrives, a stop is asked for, or the next steal is due. False when the
// rank asked for work has been silent past the limit.
bool WorkSharing::WaitForMessage() {
  for (int probes = 0;; ++probes) {
    int arrived = 0;
    if (MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, comm_, &arrived, MPI_STATUS_IGNORE) != MPI_SUCCESS) {
      return Fail("could not look for messages from the other ranks");
    }
    if (arrived || (stopRequested_ && !stopSent_)) return true;
    const Clock::time_point now = Clock::now();
    if (stealFrom_ < 0 && now >= nextStealAt_) return true;
    if (stealFrom_ >= 0 && now - stealSince_ > silenceLimit_) {
      return Fail("rank " + std::to_string(stealFrom_) + " has not answered for " +
                  std::to_string(silenceLimit_.count() / 1000) + " s");
    }
    if (!ReapSends(false)) return false;
    if (probes >= kProbesBeforeNap) Nap();
  }
}

bool WorkSharing::Run(const WalkFolder& walk) {
  if (rank_ == 0) {
    work_.push_back("");
    holdsToken_ = true;
  }
  stealPause_ = kFirstStealPause;
  while (!done_) {
    if (stopRequested_ && !stopSent_) BroadcastStop();
    if (!TakeMessages()) return false;
    if (done_) break;
    if (!work_.empty()) {
      if (stopping_) {
        work_.clear();
        complete_ = false;
        continue;
      }
      const std::string folder = std::move(work_.back());
      work_.pop_back();
      stealPause_ = kFirstStealPause;
      walking_ = true;
      ++traffic_.foldersWalked;
      const bool finished = walk(folder);
      walking_ = false;
      if (!failure_.empty()) return false;
      if (!finished) complete_ = false;
      continue;
    }
    AnswerThieves(true);
    PassTokenIfIdle();
    if (done_) break;
    if (stealFrom_ < 0 && size_ > 1 && Clock::now() >= nextStealAt_) {
      std::uniform_int_distribution<int> other(0, size_ - 2);
      int victim = other(victims_);
      if (victim >= rank_) ++victim;
      Send(victim, kStealTag, {});
      stealFrom_ = victim;
      stealSince_ = Clock::now();
      ++traffic_.stealsAsked;
      nextStealAt_ = stealSince_ + stealPause_;
      stealPause_ = std::min<std::chrono::microseconds>(stealPause_ * 2, kLongestStealPause);
    }
    if (!failure_.empty() || !WaitForMessage()) return false;
  }
  return Drain();
}

// Ends the run cleanly: every rank takes the answer to its last steal, and answers the others'
// until all have theirs, so no message is left in flight.
bool WorkSharing::Drain() {
  const Clock::time_point deadline = Clock::now() + silenceLimit_;
  AnswerThieves(true);
  MPI_Request barrier = MPI_REQUEST_NULL;
  for (int probes = 0;; ++probes) {
    if (!TakeMessages()) return false;
    if (barrier == MPI_REQUEST_NULL && stealFrom_ < 0) {
      if (MPI_Ibarrier(comm_, &barrier) != MPI_SUCCESS) return Fail("the ranks could not meet at the end");
    }
    if (barrier != MPI_REQUEST_NULL) {
      int met = 0;
      if (MPI_Test(&barrier, &met, MPI_STATUS_IGNORE) != MPI_SUCCESS) {
        return Fail("the ranks could not meet at the end");
      }
      if (met) break;
    }
    if (Clock::now() > deadline) return Fail("the other ranks did not end the walk within the time limit");
    if (probes >= kProbesBeforeNap) Nap();
  }
  return ReapSends(true);
}

}  // namespace distributed
