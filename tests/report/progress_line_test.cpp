/*
 * Checks that ProgressLine draws on a terminal and writes nothing to a pipe. Each test gives it
 * one end as a stream and reads the other end back. The object's scope closes before the reading,
 * so output from its destructor is included.
 */
#include "report/progress_line.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace report {
namespace {

// Enough ticks for the first drawing: the clock is read every few hundred entries.
constexpr int kTicksToDraw = 1024;

// Expects a non-blocking descriptor: read then returns -1 once nothing is waiting, where a
// blocking one would hang while the writer is open.
std::string ReadAvailable(int fd) {
  std::string text;
  char buffer[512];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

TEST(ProgressLineTest, DrawsOnATerminalWithoutItsControlCharacters) {
  int controller = -1, terminal = -1;
  ASSERT_EQ(openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
  fcntl(controller, F_SETFL, O_NONBLOCK);
  // The stream takes over the descriptor, so fclose closes it and only the controller is closed by
  // hand.
  std::FILE* stream = fdopen(terminal, "w");
  ASSERT_NE(stream, nullptr);
  {
    ProgressLine progress(stream);
    ASSERT_TRUE(progress.Active());
    progress.SetFolder("D:\\odd\x1b]0;title\x07name\\*.*");
    for (int i = 0; i < kTicksToDraw; ++i) progress.Tick(42);
    progress.Clear();
  }
  const std::string shown = ReadAvailable(controller);
  // The escape and bell characters in the folder name must each arrive as '?', or the name could
  // command the terminal.
  EXPECT_NE(shown.find("42 files  D:\\odd?]0;title?name\\*.*"), std::string::npos) << shown;
  // These four characters return to the line's start and erase to its end.
  EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K");  // cleared at the end
  std::fclose(stream);
  close(controller);
}

TEST(ProgressLineTest, StaysSilentWhenNotATerminal) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
  std::FILE* stream = fdopen(pipeEnds[1], "w");
  {
    ProgressLine progress(stream);
    EXPECT_FALSE(progress.Active());
    progress.SetFolder("D:\\*.*");
    for (int i = 0; i < kTicksToDraw; ++i) progress.Tick(1);
    progress.Clear();
  }
  // Pushes out whatever the stream still buffers, so that stray output would be seen in the pipe.
  std::fflush(stream);
  EXPECT_EQ(ReadAvailable(pipeEnds[0]), "");
  std::fclose(stream);
  close(pipeEnds[0]);
}

}  // namespace
}  // namespace report
