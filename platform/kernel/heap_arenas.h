// How many heap arenas the threads of the process allocate from.
#pragma once

namespace platform {

// Lets the threads of the process allocate from two heap arenas: the first thread's, and one
// that all later threads share. By default the heap gives each of the read-ahead's threads an
// arena of its own, and each arena stays as large as its thread's highest use: the walk's
// resident memory then grew with the largest moments of every reader. Call at the start of a
// program, before it starts a thread.
void ShareHeapArenas();

}  // namespace platform
