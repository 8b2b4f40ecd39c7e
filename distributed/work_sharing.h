// Shares the walk of one tree out over the ranks of an MPI communicator, by work stealing.
//
// A piece of work is a folder, named relative to the tree's root ("" is the root, "a\b\" a
// folder below it), walked whole by one rank, subtree and all. Rank 0 starts with the root; every
// other rank starts out of work. A rank out of work asks a rank chosen at random for some
// (a steal); a rank that is walking answers by handing over the next subfolder its walk would
// enter, or that it has none for now. So a tree with one huge subtree is still shared evenly:
// the ranks that finish early take that subtree's folders as its walker comes to them.
//
// The end is found by a token passed round the ranks (Dijkstra's scheme): a rank passes it on
// only when it is out of work and waits for no answer, and blackens it when it handed work on
// since the token last passed; a token that comes back white to rank 0, out of work itself,
// ends the run for all.
//
// A stop (Ctrl+C on any rank) reaches every rank: each ends its walk at once, drops the work it
// held, and the run ends as above with what was walked. A rank that stays silent past the limit
// while another waits for it makes the run fail; it is never waited for without end.
#pragma once

#include <mpi.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace distributed {

// What one rank's part of the run cost in messages: what docs and benchmarks report.
struct SharingTraffic {
  std::uint64_t messagesSent = 0;
  std::uint64_t bytesSent = 0;  // payloads only
  std::uint64_t stealsAsked = 0;
  std::uint64_t foldersGiven = 0;
  std::uint64_t foldersWalked = 0;
};

class WorkSharing {
 public:
  // Walks one folder (relative to the root) and its subtree; answers false when cut short.
  using WalkFolder = std::function<bool(const std::string& folder)>;

  // `comm` is duplicated, so that no other message of the program can meet the sharing's.
  // `silenceLimit`: how long an answer from another rank is waited for.
  WorkSharing(MPI_Comm comm, std::chrono::milliseconds silenceLimit);
  ~WorkSharing();
  WorkSharing(const WorkSharing&) = delete;
  WorkSharing& operator=(const WorkSharing&) = delete;

  // Runs the shared walk to its end on every rank. Answers false when the run failed (a rank
  // fell silent); `Failure()` says why. Call once, on every rank at once.
  bool Run(const WalkFolder& walk);

  // For the walk: answers messages now and then; true when the walk is to stop. Cheap enough to
  // call between any two entries.
  bool Pump();
  // For the walk, before it enters `folder` (relative to the root): true when a rank out of work
  // took it over.
  bool HandOff(std::string_view folder);
  // Stops the run on every rank (from a signal's flag, through Pump or Run).
  void RequestStop() { stopRequested_ = true; }

  // Whether every folder was walked to its end: no stop cut a walk short or dropped work.
  bool Complete() const { return complete_; }
  const std::string& Failure() const { return failure_; }
  const SharingTraffic& Traffic() const { return traffic_; }

 private:
  enum Tag : int { kStealTag = 1, kWorkTag, kTokenTag, kDoneTag, kStopTag };
  enum Colour : int { kWhite = 0, kBlack = 1 };
  struct PendingSend {
    MPI_Request request;
    std::vector<char> payload;
  };
  struct WaitingThief {
    int rank;
    int pollsWaited;
  };

  void Send(int rank, Tag tag, std::string_view payload);
  bool ReapSends(bool waitForAll);
  // Takes every message that has arrived; false when the run failed.
  bool TakeMessages();
  void Take(const MPI_Status& status);
  void AnswerThieves(bool all);
  void PassTokenIfIdle();
  void BroadcastStop();
  bool WaitForMessage();
  bool Drain();
  bool Fail(std::string why);

  MPI_Comm comm_ = MPI_COMM_NULL;
  int rank_ = 0;
  int size_ = 1;
  std::chrono::milliseconds silenceLimit_;
  std::mt19937 victims_;

  std::deque<std::string> work_;          // folders received and not yet begun
  std::vector<WaitingThief> thieves_;     // ranks that asked while this one walked
  std::deque<PendingSend> sends_;
  bool walking_ = false;
  int stealFrom_ = -1;                    // the rank asked for work; -1: none asked
  std::chrono::steady_clock::time_point stealSince_;
  std::chrono::steady_clock::time_point nextStealAt_;
  std::chrono::microseconds stealPause_{0};  // grows with each refusal, back to the first on work
  bool holdsToken_ = false;
  Colour tokenColour_ = kWhite;
  bool tokenCameBack_ = false;            // rank 0: the token went round at least once
  Colour colour_ = kWhite;                // black: handed work on since the token passed
  bool stopRequested_ = false;
  bool stopping_ = false;
  bool stopSent_ = false;
  bool done_ = false;
  bool complete_ = true;
  std::uint32_t pumpCalls_ = 0;
  std::string failure_;
  SharingTraffic traffic_;
};

}  // namespace distributed
