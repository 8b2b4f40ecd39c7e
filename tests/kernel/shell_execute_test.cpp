// ShellExecuteA with a stand-in xdg-open, found first on PATH, that records what it was given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "tests/support/stand_in_opener.h"
#include "tests/support/temp_tree.h"

namespace {

using test_support::StandInOpener;
using test_support::TempTree;
using Arguments = std::vector<std::string>;

// The stand-in puts PATH back when it goes, after a test has changed it.
class ShellExecuteTest : public ::testing::Test {
 protected:
  // The final 1 makes setenv overwrite the PATH already in place.
  static void UsePath(const std::string& path) { setenv("PATH", path.c_str(), 1); }

  StandInOpener opener_;
  TempTree tree_;
};

// Results above 32 mean success. The opener runs as a process of its own, so its record is waited
// for before the arguments are compared.
TEST_F(ShellExecuteTest, OpensTheAddressWithTheOpener) {
  HINSTANCE result = ShellExecuteA(nullptr, "open", "http://www.example.com/", "", "", 1);
  EXPECT_GT(reinterpret_cast<intptr_t>(result), 32);
  EXPECT_EQ(opener_.WaitForStart(), Arguments{"http://www.example.com/"});
}

TEST_F(ShellExecuteTest, ShellMetacharactersArriveAsOneLiteralArgument) {
  std::string marker = tree_.PathOf("injected");
  // Three parts of this address would create the marker file if a shell ever read it: the command
  // after the semicolon, the $( ) and the backticks. The quotes, backslash, star and newline must
  // survive unchanged too.
  std::string address =
      "http://x/?a=1;touch " + marker + "&b=$(touch " + marker + ")`touch " + marker + "`|'q' \"w\" \\ *\nz";
  HINSTANCE result = ShellExecuteA(nullptr, "open", address.c_str(), "", "", 1);
  ASSERT_GT(reinterpret_cast<intptr_t>(result), 32);
  EXPECT_EQ(opener_.WaitForStart(), Arguments{address});
  // Looked up only after the opener has started, when a shell would already have had the address.
  // Nonzero from access means the marker does not exist.
  EXPECT_NE(access(marker.c_str(), F_OK), 0);
}

TEST_F(ShellExecuteTest, OtherVerbsFailWithoutStartingAnything) {
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "print", "http://x/", "", "", 1)), 31);
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "edit", "http://x/", "", "", 1)), 31);
  std::string seen;
  EXPECT_TRUE(opener_.NothingElseStarted(&seen)) << seen;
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
