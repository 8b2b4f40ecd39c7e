// ShellExecuteA: "open" hands an address to the desktop's opener, xdg-open.
//
// The opener is started with posix_spawnp and the address as its one argument, so no shell ever
// reads the address. A small detached thread waits for each opener to end, so that no zombie is
// left and the caller never blocks; no SIGCHLD handler is installed, which leaves the process's
// signal handling to its owner.
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/win32_kernel.h"

extern char** environ;

namespace {

constexpr const char* kOpener = "xdg-open";

// Results of ShellExecuteA: above 32 is success; the others are its documented error values.
constexpr intptr_t kStarted = 42;
constexpr intptr_t kOutOfResources = 0;
constexpr intptr_t kFileNotFound = 2;
constexpr intptr_t kAccessDenied = 5;
constexpr intptr_t kNoAssociation = 31;

HINSTANCE Result(intptr_t value) { return reinterpret_cast<HINSTANCE>(value); }

// The waiting thread blocks every signal, so that signals keep going to the program's threads.
void ReapWhenDone(pid_t child) {
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  try {
    std::thread([child] {
      while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to wait with: the child is left to be reaped at exit rather than failing a start
    // that has already happened.
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

HINSTANCE ShellExecuteA(HWND /*owner*/, LPCSTR verb, LPCSTR file, LPCSTR /*parameters*/, LPCSTR /*directory*/,
                        INT /*showCommand*/) {
  // A missing verb means the default one, which is "open".
  if (verb && strcasecmp(verb, "open") != 0) return Result(kNoAssociation);
  if (!file || !*file) return Result(kFileNotFound);

  char* arguments[] = {const_cast<char*>(kOpener), const_cast<char*>(file), nullptr};
  pid_t child;
  int error = posix_spawnp(&child, kOpener, nullptr, nullptr, arguments, environ);
  if (error == ENOENT) return Result(kFileNotFound);
  if (error == EACCES || error == EPERM) return Result(kAccessDenied);
  if (error != 0) return Result(kOutOfResources);
  ReapWhenDone(child);
  return Result(kStarted);
}
