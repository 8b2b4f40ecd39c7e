// Runs the program's WinMain in the headless display, driven by a script of steps: each time
// the program would wait for input, the next step looks at the program's state and injects
// the next keys or clicks. The program's objects are globals that live once per process, so
// each run happens in a fresh process of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32.h"

namespace app_test {

using Step = std::function<void()>;

struct Session {
  std::function<void()> prepare;           // before WinMain: drive table, seams
  std::vector<Step> steps;                 // while the program waits for input
  std::function<void(int exitCode)> after; // once WinMain has returned and clean-up has run
};

// Runs `session` in a child process; fails the test unless every step ran, every check in it
// held, and WinMain's result met `after`'s checks.
#define EXPECT_PROGRAM_RUN(session) \
  EXPECT_EXIT(::app_test::RunInThisProcess(session), ::testing::ExitedWithCode(0), "")

// The body of the child process; ends it with 0 when all went well.
[[noreturn]] void RunInThisProcess(const Session& session);

// Helpers for steps.
HWND ActiveWindow();
// The run's settings file, in a configuration folder of the run's own.
std::string SettingsFile();
std::string WindowText(HWND window);
// Clicks the middle of a window (a button).
void ClickWindow(HWND window);
// A folder tree of files of the given sizes, in a fresh temporary folder; removed at exit.
std::string MakeTree(const std::vector<unsigned long long>& sizes);
// Maps `folder` as drive D, the only drive, a fixed one.
void MapOnlyDrive(const std::string& folder);

}  // namespace app_test
