// The desktop program: reads its command line, runs WinMain on the user's display, then the
// global objects' clean-up.
#include <cstdio>
#include <iostream>

#include "app/command_line.h"
#include "app/exit_handlers.h"
#include "app/win_main.h"
#include "platform/kernel/heap_arenas.h"
#include "platform/user/program.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  platform::ShareHeapArenas();
  const app::CommandLine line = app::ParseCommandLine(argc, argv);
  if (!line.error.empty()) {
    std::fprintf(stderr, "sizorama: %s (see --help)\n", line.error.c_str());
    return kExitUsage;
  }
  if (line.help) {
    std::cout << app::UsageText();
    return std::cout.flush() ? 0 : kExitFailed;
  }
  if (line.version) {
    std::cout << "sizorama " SIZORAMA_VERSION "\n";
    return std::cout.flush() ? 0 : kExitFailed;
  }
  if (!line.target.empty()) {
    if (const std::string problem = app::ChooseAtStart(line.target); !problem.empty()) {
      std::fprintf(stderr, "sizorama: %s\n", problem.c_str());
      return kExitUsage;
    }
  }
  const int exitCode = platform::RunProgram(WinMain);
  app::RunExitHandlers();
  return exitCode;
}
