#include "report/stop_signals.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace report {
namespace {

// How the process stands towards the signal before the tool catches it.
enum class AtStart { kDefault, kIgnored, kBlockedAndPending };

struct StopCase {
  const char* name;
  std::initializer_list<int> caught;
  RepeatedStop repeated;
  AtStart atStart;
  std::vector<int> raised;  // after CatchStopSignals, in this order
  bool stopRequested;       // when the process lives on
  int endSignal;            // the signal that ends it, or 0
};

constexpr int kExitStopRequested = 10;
constexpr int kExitRunning = 11;

// Signal dispositions belong to the process: each case runs in a child of its own.
void RunCase(const StopCase& c) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sigset_t mask;
    sigemptyset(&mask);
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    signal(SIGINT, c.atStart == AtStart::kIgnored ? SIG_IGN : SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    if (c.atStart == AtStart::kBlockedAndPending) {
      sigaddset(&mask, SIGINT);
      sigprocmask(SIG_SETMASK, &mask, nullptr);
      raise(SIGINT);
    }
    CatchStopSignals(c.caught, c.repeated);
    // In a process of one thread an unblocked signal is handled before raise returns.
    for (int signalNumber : c.raised) raise(signalNumber);
    _exit(StopRequested() ? kExitStopRequested : kExitRunning);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (c.endSignal != 0) {
    ASSERT_TRUE(WIFSIGNALED(status)) << "the process lived on";
    EXPECT_EQ(WTERMSIG(status), c.endSignal);
    return;
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), c.stopRequested ? kExitStopRequested : kExitRunning);
}

TEST(StopSignalsTest, TakesEachSignalAsTheToolAsks) {
  const StopCase cases[] = {
      {"FirstCtrlCAsksToStop", {SIGINT}, RepeatedStop::kEndsProcess, AtStart::kDefault, {SIGINT}, true, 0},
      {"SecondCtrlCEndsTheProcess", {SIGINT}, RepeatedStop::kEndsProcess, AtStart::kDefault,
       {SIGINT, SIGINT}, false, SIGINT},
      {"EverySignalOnlyAsksAgain", {SIGINT, SIGTERM}, RepeatedStop::kAsksAgain, AtStart::kDefault,
       {SIGTERM, SIGINT, SIGTERM, SIGINT}, true, 0},
      {"AnIgnoredSignalStaysIgnored", {SIGINT}, RepeatedStop::kEndsProcess, AtStart::kIgnored,
       {SIGINT, SIGINT}, false, 0},
      {"APendingCtrlCIsTakenWhenCaught", {SIGINT}, RepeatedStop::kEndsProcess, AtStart::kBlockedAndPending,
       {}, true, 0},
      {"AnUncaughtSignalKeepsItsAction", {SIGINT}, RepeatedStop::kAsksAgain, AtStart::kDefault,
       {SIGTERM}, false, SIGTERM},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunCase(c);
  }
}

}  // namespace
}  // namespace report
