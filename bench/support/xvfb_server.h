// A private Xvfb server for a benchmark: started on a free display, stopped by its process id.
#pragma once

#include <string>
#include <sys/types.h>

namespace bench_support {

class XvfbServer {
 public:
  // Starts Xvfb; Started() tells whether it answered with its display number.
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool Started() const { return !display_.empty(); }
  const std::string& Display() const { return display_; }  // ":N"

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace bench_support
