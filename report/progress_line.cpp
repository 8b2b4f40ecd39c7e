#include "report/progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "report/terminal_text.h"

namespace report {
namespace {

// The clock is read once per this many entries: reading it costs as much as a small entry.
constexpr unsigned kTicksPerClockRead = 256;
// At most four drawings a second.
constexpr auto kRedrawInterval = std::chrono::milliseconds(250);
constexpr std::size_t kDefaultWidth = 80;

std::size_t TerminalWidth(std::FILE* stream) {
  winsize size{};
  if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return kDefaultWidth;
}

}  // namespace

ProgressLine::ProgressLine(std::FILE* stream) : stream_(stream), active_(isatty(fileno(stream)) == 1) {}

void ProgressLine::Tick(long long files) {
  if (!active_ || ++ticks_ % kTicksPerClockRead != 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastDrawn_ < kRedrawInterval) return;
  lastDrawn_ = now;
  Draw(files);
}

void ProgressLine::Draw(long long files) {
  line_ = "\r\033[K" + std::to_string(files) + " files  ";
  AppendShownOnTerminal(line_, folder_);
  // One line only: cut to the terminal's width (the prefix "\r\033[K" takes no columns).
  const std::size_t width = TerminalWidth(stream_) - 1;
  if (line_.size() - 4 > width) line_.resize(width + 4);
  std::fputs(line_.c_str(), stream_);
  std::fflush(stream_);
  shown_ = true;
}

void ProgressLine::Clear() {
  if (!shown_) return;
  std::fputs("\r\033[K", stream_);
  std::fflush(stream_);
  shown_ = false;
}

}  // namespace report
