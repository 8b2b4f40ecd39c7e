#include "distributed/launcher.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "report/exit_status.h"

namespace distributed {
namespace {

volatile sig_atomic_t stopsTaken = 0;

void OnStop(int) { stopsTaken = stopsTaken + 1; }
void OnChild(int) {}

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The command's output to a terminal goes through the launcher: the command, outside the
// terminal's foreground group, would be stopped writing to it when the terminal says so (stty
// tostop). Output to a file or a pipe goes straight there.
struct Relay {
  int from = -1;  // the pipe the command writes
  int to = -1;    // the launcher's own terminal
};

// Copies what `relay` holds now; false at its end. Output the terminal no longer takes is read
// and dropped, so that the command never waits on a full pipe.
bool Copy(Relay& relay) {
  char buffer[16384];
  const ssize_t got = read(relay.from, buffer, sizeof buffer);
  if (got < 0 && errno == EINTR) return true;
  if (got <= 0) return false;
  for (ssize_t done = 0; done < got && relay.to >= 0;) {
    const ssize_t put = write(relay.to, buffer + done, static_cast<size_t>(got - done));
    if (put > 0) {
      done += put;
    } else if (put < 0 && errno != EINTR) {
      relay.to = -1;
    }
  }
  return true;
}

// What the launcher passes on for its n-th stop (from 0): first SIGUSR1, which mpirun forwards
// to every rank, a stop they end by printing the partial report; then SIGINT, mpirun's abort, for
// a run that does not stop; then SIGKILL, for an mpirun that hangs in its own ending after an
// abort (seen with Open MPI 4.1, its ranks all ended and the report written).
int SignalForStop(int n) {
  if (n == 0) return SIGUSR1;
  return n == 1 ? SIGINT : SIGKILL;
}

}  // namespace

int RunLaunched(char* const* command) {
  if (command[0] == nullptr) {
    std::fprintf(stderr, "sizorama-report-mpi: --launch needs a command (mpirun ...) (see --help)\n");
    return report::exit_status::kUsage;
  }
  // The stop signals and the child's end are blocked but while the launcher waits for them, so
  // that none comes between a look at what happened and the wait for more.
  sigset_t watched, previous;
  sigemptyset(&watched);
  for (int signalNumber : kStopSignals) sigaddset(&watched, signalNumber);
  sigaddset(&watched, SIGCHLD);
  sigprocmask(SIG_BLOCK, &watched, &previous);
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnStop;
  for (int signalNumber : kStopSignals) {
    struct sigaction before {};
    sigaction(signalNumber, nullptr, &before);
    if (before.sa_handler != SIG_IGN) sigaction(signalNumber, &action, nullptr);  // ignored stays ignored
  }
  action.sa_handler = OnChild;
  sigaction(SIGCHLD, &action, nullptr);

  std::vector<Relay> relays;
  std::vector<int> childEnds(3, -1);  // by the descriptor the child writes: its pipe's end
  for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    int ends[2];
    if (!isatty(fd) || pipe2(ends, O_CLOEXEC) != 0) continue;
    relays.push_back({ends[0], fd});
    childEnds[fd] = ends[1];
  }

  const pid_t child = fork();
  if (child < 0) {
    std::fprintf(stderr, "sizorama-report-mpi: cannot start %s: %s\n", command[0], std::strerror(errno));
    return report::exit_status::kFailed;
  }
  if (child == 0) {
    setpgid(0, 0);
    // Out of the terminal's foreground group, the command must not read the terminal (it would
    // be stopped); the survey reads no input.
    const int nothing = open("/dev/null", O_RDONLY);
    if (nothing >= 0) dup2(nothing, STDIN_FILENO);
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
      if (childEnds[fd] >= 0) dup2(childEnds[fd], fd);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);  // the caught signals fall back to default at exec
    execvp(command[0], command);
    std::fprintf(stderr, "sizorama-report-mpi: cannot run %s: %s\n", command[0], std::strerror(errno));
    _exit(report::exit_status::kFailed);
  }
  setpgid(child, child);  // as the child does: whichever runs first, the group exists before a signal
  for (int end : childEnds) {
    if (end >= 0) close(end);
  }

  int passedOn = 0, status = 0;
  bool ended = false;
  sigset_t waiting = previous;
  for (int signalNumber : kStopSignals) sigdelset(&waiting, signalNumber);
  sigdelset(&waiting, SIGCHLD);
  while (!ended || !relays.empty()) {
    if (!ended) {
      const pid_t got = waitpid(child, &status, WNOHANG);
      if (got < 0 && errno != EINTR) {
        std::fprintf(stderr, "sizorama-report-mpi: lost %s: %s\n", command[0], std::strerror(errno));
        return report::exit_status::kFailed;
      }
      ended = got == child;
      for (; !ended && passedOn < stopsTaken; ++passedOn) kill(child, SignalForStop(passedOn));
    }
    std::vector<pollfd> polled;
    for (const Relay& relay : relays) polled.push_back({relay.from, POLLIN, 0});
    // Once the command has ended only what its pipes hold now is copied: a process it left
    // behind may hold them open for ever.
    const timespec now{0, 0};
    const int ready = ppoll(polled.data(), polled.size(), ended ? &now : nullptr, &waiting);
    if (ready == 0 && ended) break;
    for (std::size_t k = polled.size(); k-- > 0;) {
      if (ready > 0 && polled[k].revents != 0 && !Copy(relays[k])) {
        close(relays[k].from);
        relays.erase(relays.begin() + static_cast<std::ptrdiff_t>(k));
      }
    }
  }
  for (const Relay& relay : relays) close(relay.from);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace distributed
