#include "report/stop_signals.h"

#include <signal.h>

namespace report {
namespace {

volatile sig_atomic_t stopRequested = 0;

void OnStopSignal(int) { stopRequested = 1; }

}  // namespace

void CatchStopSignals(std::initializer_list<int> signals, RepeatedStop repeated) {
  sigset_t caught;
  sigemptyset(&caught);
  for (int signalNumber : signals) {
    struct sigaction previous {};
    sigaction(signalNumber, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = repeated == RepeatedStop::kEndsProcess ? SA_RESETHAND : 0;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
    sigaddset(&caught, signalNumber);
  }
  sigprocmask(SIG_UNBLOCK, &caught, nullptr);
}

bool StopRequested() { return stopRequested != 0; }

}  // namespace report
