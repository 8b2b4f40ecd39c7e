// The Start command: choose a drive, survey it and show the result in the chart.
#pragma once

#include <optional>

#include "survey/allocation_tally.h"
#include "survey/drive_scan.h"

namespace app {

// Runs one survey from the choice of a drive to the repainted chart. A Start that arrives while
// a survey runs (the scan dispatches messages between entries) is refused, so that two walks
// never mix their results in the shared records.
void RunScanCommand();

// True from the moment a Start is accepted until its survey has ended.
bool ScanRunning();

// What the last survey's walk said of itself, and the allocation it measured (none before the
// first survey); the survey's records are the workspace's and the size list.
struct LastScan {
  survey::ScanSummary summary;
  std::optional<survey::AllocationTally> allocation;
};
const LastScan& LastScanResult();

}  // namespace app
