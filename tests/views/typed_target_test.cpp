// Text typed into the drive chooser: what it names, and what the user is told when it names
// nothing that can be scanned.
#include "views/typed_target.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/kernel/drive_mapping.h"
#include "platform/testing.h"
#include "tests/support/temp_tree.h"

namespace views {

namespace {

// Gives each test its own folder tree, with drive D mapped to one folder of it and HOME pointing
// at another, so neither the real home folder nor real drives affect the results.
class TypedTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.AddFolder("d");
    tree.AddFolder("home/photos");
    tree.AddFile("notes.txt");
    // D is the only letter mapped at the start, which is why the tests expect the first newly
    // typed folder to become E.
    platform::testing::SetDriveTable("D=" + tree.PathOf("d"));
    const char* home = std::getenv("HOME");
    // Copied into a string before setenv runs, because the pointer from getenv may not survive a
    // change to the variable.
    savedHome = home ? home : "";
    setenv("HOME", tree.PathOf("home").c_str(), 1);
  }
  void TearDown() override {
    setenv("HOME", savedHome.c_str(), 1);
    platform::testing::ResetDriveTable();
  }
  test_support::TempTree tree;
  std::string savedHome;
};

// The cases share one drive table and depend on their order: the photos folder takes E, its ~
// spelling finds E again, and the home folder then takes F.
TEST_F(TypedTargetTest, DriveLettersAndFoldersAreScannedAsDrives) {
  const struct {
    std::string typed;
    char letter;
    std::string root;
  } cases[] = {
      {"d:", 'D', tree.PathOf("d")},
      {"D:\\", 'D', tree.PathOf("d")},
      {tree.PathOf("home/photos"), 'E', tree.PathOf("home/photos")},
      {"~/photos", 'E', tree.PathOf("home/photos")},  // the same folder keeps its letter
      {"~", 'F', tree.PathOf("home")},
  };
  for (const auto& c : cases) {
    const TypedTarget target = ResolveTypedTarget(c.typed);
    EXPECT_EQ(target.letter, c.letter) << c.typed;
    EXPECT_EQ(target.message, "") << c.typed;
    EXPECT_EQ(platform::DriveRootFolder(c.letter), c.root) << c.typed;
  }
}

// A path that runs through a file, notes.txt/x, is expected to read as a missing folder, while
// notes.txt itself is reported as a file.
TEST_F(TypedTargetTest, RefusalsNameTheTextAndSayWhy) {
  const struct {
    std::string typed;
    std::string message;
  } cases[] = {
      {"", "No drive is chosen.\nChoose a drive from the list, or type a drive letter or a folder."},
      {"e:", "\"e:\" cannot be scanned:\nthere is no drive E:."},
      {"photos", "\"photos\" cannot be scanned:\ntype a drive letter such as C:, or a folder starting with / or ~."},
      {"D:/", "\"D:/\" cannot be scanned:\ntype a drive letter such as C:, or a folder starting with / or ~."},
      {tree.PathOf("missing"), "\"" + tree.PathOf("missing") + "\" cannot be scanned:\nthere is no such folder."},
      {tree.PathOf("notes.txt/x"), "\"" + tree.PathOf("notes.txt/x") + "\" cannot be scanned:\nthere is no such folder."},
      {tree.PathOf("notes.txt"), "\"" + tree.PathOf("notes.txt") + "\" cannot be scanned:\nit is a file, not a folder."},
      {"~/missing", "\"~/missing\" cannot be scanned:\nthere is no such folder."},
      {"~no-such-user-here/x", "\"~no-such-user-here/x\" cannot be scanned:\nthere is no user named \"no-such-user-here\"."},
  };
  for (const auto& c : cases) {
    const TypedTarget target = ResolveTypedTarget(c.typed);
    EXPECT_EQ(target.letter, 0) << c.typed;
    EXPECT_EQ(target.message, c.message) << c.typed;
  }
  // Bit 0 stands for A, so bit 3 is D, the one drive mapped in SetUp.
  EXPECT_EQ(GetLogicalDrives(), 1u << 3) << "a refused folder maps no drive";
}

TEST_F(TypedTargetTest, AFolderWithNoLetterLeftIsRefused) {
  std::string full;
  // Fills D to Z, all with the same folder. A, B and C stay unmapped, so the refusal expected
  // below also checks that those letters are not handed out.
  for (char letter = 'D'; letter <= 'Z'; ++letter) full += std::string(1, letter) + "=" + tree.PathOf("d") + ";";
  platform::testing::SetDriveTable(full);
  const TypedTarget target = ResolveTypedTarget("~/photos");
  EXPECT_EQ(target.letter, 0);
  EXPECT_EQ(target.message, "\"~/photos\" cannot be scanned:\nno drive letter is free to scan it as.");
}

}  // namespace

}  // namespace views
