// sizorama-report-mpi --launch MPIRUN-COMMAND...: runs the command (an mpirun line that starts
// sizorama-report-mpi) so that Ctrl+C stops the run as it stops sizorama-report: every rank
// stops, the partial survey is printed, and the status is 130.
//
// Open MPI's mpirun takes SIGINT and SIGTERM as an order to abort: it stops the ranks with
// SIGTERM a second later, kills them a second after that, and ends with status 1 whatever they
// answered. So the command runs in a process group of its own, which the terminal's Ctrl+C does
// not reach, and each stop signal the launcher takes is passed on as SIGUSR1, which mpirun
// forwards to every rank, on every host, and otherwise leaves alone; the ranks take it as a stop.
// A second stop signal passes mpirun SIGINT itself: its abort, for a run that will not stop.
#pragma once

namespace distributed {

// Runs `command` (null-terminated, as execvp takes it) to its end; answers its exit status, or
// 128 + the signal that ended it. Answers 1, having said why on standard error, when it cannot
// be started.
int RunLaunched(char* const* command);

}  // namespace distributed
