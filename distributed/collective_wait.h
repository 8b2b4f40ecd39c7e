// Waiting for a non-blocking MPI operation with a time limit, so that a rank that died or hangs
// fails the run instead of holding the others for ever.
#pragma once

#include <mpi.h>

#include <chrono>

namespace distributed {

// Waits for `request` to finish; false when it failed or did not finish within `limit`.
bool WaitWithin(MPI_Request& request, std::chrono::milliseconds limit);

}  // namespace distributed
