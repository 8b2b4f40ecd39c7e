/*
 * Uses fanotify permission events to block whoever opens the folder until this process answers.
 * The constructor places the mark, WaitForOpening() collects blocked openings in held_, and
 * Release() answers them and ends the watch.
 */
#include "tests/faults/open_gate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace faults {

OpenGate::OpenGate(const std::string& folder) {
  group_ = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE | O_CLOEXEC);
  if (group_ < 0) {
    failure_ = std::string("cannot watch openings (fanotify: ") + std::strerror(errno) + ")";
    return;
  }
  // FAN_ONDIR is needed because the marked object is a folder; without it, opening a folder raises
  // no event.
  if (fanotify_mark(group_, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_ONDIR, AT_FDCWD, folder.c_str()) != 0) {
    failure_ = "cannot watch the openings of " + folder + ": " + std::strerror(errno);
    Release();
  }
}

OpenGate::~OpenGate() { Release(); }

bool OpenGate::WaitForOpening(std::chrono::milliseconds limit) {
  if (group_ < 0) return false;
  pollfd ready{group_, POLLIN, 0};
  if (poll(&ready, 1, static_cast<int>(limit.count())) != 1) return false;
  alignas(fanotify_event_metadata) char buffer[4096];
  const ssize_t length = read(group_, buffer, sizeof buffer);
  if (length <= 0) return false;
  auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
  for (ssize_t left = length; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
    // An event without a descriptor, such as a queue overflow, carries a negative fd and needs no
    // answer.
    if (event->fd >= 0) held_.push_back(event->fd);
  }
  return !held_.empty();
}

void OpenGate::Release() {
  for (const int fd : held_) {
    const fanotify_response allow{fd, FAN_ALLOW};
    if (write(group_, &allow, sizeof allow) < 0) {
      // Closing the group below lets it go all the same.
    }
    // Closed only after the answer, which names the opening by this descriptor number.
    close(fd);
  }
  held_.clear();
  if (group_ >= 0) close(group_);
  // Makes a second Release(), as from the destructor, do nothing.
  group_ = -1;
}

}  // namespace faults
