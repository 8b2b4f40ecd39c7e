// The in-process headless display that the expected pictures are drawn in.
#pragma once

namespace e2e {

// Switches this process to the headless display, once; later calls keep the windows made since.
void UseHeadlessDisplayOnce();

}  // namespace e2e
