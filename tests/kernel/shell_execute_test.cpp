// ShellExecuteA with a stand-in xdg-open, found first on PATH, that records what it was given.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/win32.h"
#include "tests/support/temp_tree.h"

namespace {

using test_support::TempTree;

// How long a started stand-in may take to write its record on a loaded machine.
constexpr auto kRecordWait = std::chrono::seconds(30);

class ShellExecuteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    tree_.AddFolder("bin");
    record_ = tree_.PathOf("received");
    // The record shows the argument count, then each argument between markers.
    std::ofstream script(tree_.PathOf("bin/xdg-open"));
    script << "#!/bin/sh\n"
           << "out='" << record_ << "'\n"
           << "{ echo \"$#\"; for a in \"$@\"; do printf '<%s>' \"$a\"; done; } > \"$out.tmp\"\n"
           << "mv \"$out.tmp\" \"$out\"\n";
    script.close();
    chmod(tree_.PathOf("bin/xdg-open").c_str(), 0755);
    UsePath(tree_.PathOf("bin") + ":" + savedPath_);
  }
  void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

  static void UsePath(const std::string& path) { setenv("PATH", path.c_str(), 1); }

  // The stand-in's record, once it is there; empty if it never came.
  std::string WaitForRecord() const {
    auto deadline = std::chrono::steady_clock::now() + kRecordWait;
    while (std::chrono::steady_clock::now() < deadline) {
      std::ifstream in(record_);
      if (in) {
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  TempTree tree_;
  std::string record_;
  std::string savedPath_;
};

TEST_F(ShellExecuteTest, OpensTheAddressWithTheOpener) {
  HINSTANCE result = ShellExecuteA(nullptr, "open", "http://www.example.com/", "", "", 1);
  EXPECT_GT(reinterpret_cast<intptr_t>(result), 32);
  EXPECT_EQ(WaitForRecord(), "1\n<http://www.example.com/>");
}

TEST_F(ShellExecuteTest, ShellMetacharactersArriveAsOneLiteralArgument) {
  std::string marker = tree_.PathOf("injected");
  std::string address =
      "http://x/?a=1;touch " + marker + "&b=$(touch " + marker + ")`touch " + marker + "`|'q' \"w\" \\ *\nz";
  HINSTANCE result = ShellExecuteA(nullptr, "open", address.c_str(), "", "", 1);
  ASSERT_GT(reinterpret_cast<intptr_t>(result), 32);
  EXPECT_EQ(WaitForRecord(), "1\n<" + address + ">");
  EXPECT_NE(access(marker.c_str(), F_OK), 0);
}

TEST_F(ShellExecuteTest, OtherVerbsFailWithoutStartingAnything) {
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "print", "http://x/", "", "", 1)), 31);
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "edit", "http://x/", "", "", 1)), 31);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_NE(access(record_.c_str(), F_OK), 0);
}

TEST_F(ShellExecuteTest, AMissingOpenerIsReportedAsNotFound) {
  tree_.AddFolder("empty");
  UsePath(tree_.PathOf("empty"));
  intptr_t result = reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "open", "http://x/", "", "", 1));
  EXPECT_LE(result, 32);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "open", "", "", "", 1)), 2);
}

}  // namespace
