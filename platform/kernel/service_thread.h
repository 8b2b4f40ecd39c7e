// The threads the file services start for a walk (readers ahead, the worker pool's helpers).
//
// They block every signal, so that signals keep going to the program's own threads and
// interrupt what those wait for; and they run on a small stack, since their work needs little
// and a walk starts up to fifteen of them: with the usual 8 MiB each, a process under a cap on
// its address space would give most of it to idle stacks.
#pragma once

#include <pthread.h>

#include <vector>

namespace platform {

class ServiceThreads {
 public:
  ServiceThreads() = default;
  ~ServiceThreads();  // joins every thread still running
  ServiceThreads(const ServiceThreads&) = delete;
  ServiceThreads& operator=(const ServiceThreads&) = delete;

  // Starts up to `count` threads that each run body(context); answers how many started (fewer
  // when the system has no more to give, or no memory).
  size_t Start(size_t count, void* (*body)(void*), void* context);
  // Waits for every thread to end; the bodies must be about to return.
  void JoinAll();
  size_t Count() const { return threads_.size(); }

 private:
  std::vector<pthread_t> threads_;
};

}  // namespace platform
