/*
 * Runs a task in a forked child that gives up root first, and brings its text back through a pipe.
 * The parent reads until the child's end closes, then collects the exit status and turns it into
 * the result: the plain answer, nullopt, or the answer with a note on how the child ended. Two
 * reserved statuses tell a failed change of user and a throwing task apart from success.
 */
#include "tests/support/run_as_ordinary_user.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

namespace test_support {
namespace {

// Exit status of a child that could not give up root.
constexpr int kCannotDropStatus = 77;
// Exit status of a child whose task threw.
constexpr int kTaskThrewStatus = 78;

// A pipe may take less than it was offered, so the rest is sent again from `done`.
void WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<size_t>(written);
  }
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(buffer, static_cast<size_t>(got));
  }
}

[[noreturn]] void RunChild(const std::function<std::string()>& task, int answerFd) {
  // Without root there is nothing to give up, and the task runs as the current user.
  if (geteuid() == 0 && !BecomeOrdinaryUser()) _exit(kCannotDropStatus);
  int status = 0;
  std::string answer;
  try {
    answer = task();
  } catch (const std::exception& error) {
    answer = std::string("the task threw: ") + error.what();
    status = kTaskThrewStatus;
  } catch (...) {
    answer = "the task threw";
    status = kTaskThrewStatus;
  }
  WriteAll(answerFd, answer);
  _exit(status);
}

}  // namespace

bool BecomeOrdinaryUser() {
  // The order matters: once setuid has given up root, the process may no longer change its groups.
  return setgroups(0, nullptr) == 0 && setgid(kOrdinaryGroupId) == 0 && setuid(kOrdinaryUserId) == 0 &&
         geteuid() == kOrdinaryUserId;
}

std::optional<std::string> RunAsOrdinaryUser(const std::function<std::string()>& task) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::string("no pipe to the child");
  const pid_t child = fork();
  if (child < 0) {
    close(ends[0]);
    close(ends[1]);
    return std::string("no child process");
  }
  if (child == 0) {
    close(ends[0]);
    RunChild(task, ends[1]);
  }
  // The parent's own copy of the write end must go, or the read below would wait forever for an
  // end of file.
  close(ends[1]);
  // The answer is read to its end before waiting, so that a long one cannot block the child.
  std::string answer = ReadAll(ends[0]);
  close(ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return answer + " [the child was lost]";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDropStatus) return std::nullopt;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return answer;
  if (WIFSIGNALED(status))
    return answer + " [the child ended by signal " + std::to_string(WTERMSIG(status)) + "]";
  return answer + " [the child ended with status " + std::to_string(WEXITSTATUS(status)) + "]";
}

}  // namespace test_support
