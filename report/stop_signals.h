// Ctrl+C and the signals like it, taken by the report tools as a request to stop the survey and
// write the part already walked.
#pragma once

#include <initializer_list>

namespace report {

// What a stop signal does once one has been taken.
enum class RepeatedStop {
  kEndsProcess,  // a second one ends the process at once, as the signal would without a handler
  kAsksAgain,    // every one only asks again: for processes whose launcher may signal them twice
};

// Catches each of `signals` from here on. A signal the process was started with ignored stays
// ignored; one it was started with blocked is unblocked, so that one already pending is taken now.
void CatchStopSignals(std::initializer_list<int> signals, RepeatedStop repeated);

// Whether a caught stop signal has arrived.
bool StopRequested();

}  // namespace report
