#include "platform/kernel/service_thread.h"

#include <signal.h>

#include <new>

namespace platform {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr size_t kStackBytes = 8 << 20;  // the sanitizers' frames are far larger
#else
// The deepest need is a listing's read buffer of 64 KiB and the C library beneath it.
constexpr size_t kStackBytes = 512 << 10;
#endif

}  // namespace

ServiceThreads::~ServiceThreads() { JoinAll(); }

size_t ServiceThreads::Start(size_t count, void* (*body)(void*), void* context) {
  try {
    threads_.reserve(threads_.size() + count);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return 0;
  pthread_attr_setstacksize(&attributes, kStackBytes);
  // The new threads inherit the mask.
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  size_t started = 0;
  for (; started < count; ++started) {
    pthread_t thread;
    if (pthread_create(&thread, &attributes, body, context) != 0) break;
    threads_.push_back(thread);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  pthread_attr_destroy(&attributes);
  return started;
}

void ServiceThreads::JoinAll() {
  for (pthread_t thread : threads_) pthread_join(thread, nullptr);
  threads_.clear();
}

}  // namespace platform
