#include "tests/app/program_run.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <gtest/gtest-spi.h>

#include "app/exit_handlers.h"
#include "app/win_main.h"
#include "platform/testing.h"
#include "platform/user/program.h"
#include "platform/win32.h"
#include "tests/support/temp_tree.h"

namespace app_test {

namespace {

// The trees made for the session, removed when it ends.
std::vector<std::unique_ptr<test_support::TempTree>> sessionTrees;
std::string configHome;

void RemoveTrees() { sessionTrees.clear(); }

void Run(const Session& session) {
  platform::testing::UseHeadlessDisplay();
  // The run's remembered choices live in a folder of its own, never in the user's.
  configHome = MakeTree({});
  setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
  if (session.prepare) {
    session.prepare();
  }
  size_t next = 0;
  platform::testing::OnIdle([&]() {
    if (next >= session.steps.size()) {
      ADD_FAILURE() << "the program waits for input after the last step";
      return false;
    }
    session.steps[next++]();
    return true;
  });
  char commandLine[] = "";
  const int exitCode = WinMain(platform::ProgramInstance(), nullptr, commandLine, SW_SHOWNORMAL);
  app::RunExitHandlers();
  platform::testing::OnIdle({});
  EXPECT_EQ(next, session.steps.size()) << "the program ended before every step ran";
  if (session.after) {
    session.after(exitCode);
  }
  RemoveTrees();
}

}  // namespace

void RunInThisProcess(const Session& session) {
  // The child's failures reach the parent only through standard error, which the death test
  // shows when the run fails: they are collected here and written there at the end.
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter collect(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
    Run(session);
  }
  for (int i = 0; i < failures.size(); ++i) {
    const ::testing::TestPartResult& failure = failures.GetTestPartResult(i);
    std::fprintf(stderr, "%s:%d: %s\n", failure.file_name() ? failure.file_name() : "?",
                 failure.line_number(), failure.message());
  }
  std::exit(failures.size() == 0 ? 0 : 1);
}


HWND ActiveWindow() { return GetActiveWindow(); }

std::string SettingsFile() { return configHome + "/sizorama/settings"; }

std::string WindowText(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

void ClickWindow(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  platform::testing::ClickClient(window, client.right / 2, client.bottom / 2);
}

std::string MakeTree(const std::vector<unsigned long long>& sizes) {
  const auto& tree = *sessionTrees.emplace_back(std::make_unique<test_support::TempTree>());
  for (size_t i = 0; i < sizes.size(); ++i) {
    const std::string folder = "folder" + std::to_string(i % 4) + (i % 2 ? "/inner" : "");
    tree.AddFile(folder + "/file" + std::to_string(i), sizes[i]);
  }
  return tree.Root();
}

void MapOnlyDrive(const std::string& folder) {
  platform::testing::SetDriveTable("D=" + folder + ",fixed");
}

}  // namespace app_test
