// Targets as a person names them: drive letters of the table and folders mapped as drives.
#include "survey/survey_target.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/kernel/drive_mapping.h"
#include "platform/testing.h"
#include "tests/support/temp_tree.h"

namespace {

using platform::testing::ResetDriveTable;
using platform::testing::SetDriveTable;
using test_support::TempTree;

// Each test starts with one drive, D, on the tree's folder "d", and with a nested folder and a
// plain file beside it. The drive table outlives a test, so it is reset afterwards.
class SurveyTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.AddFolder("d");
    tree.AddFolder("photos/2024");
    tree.AddFile("notes.txt");
    SetDriveTable("D=" + tree.PathOf("d"));
  }
  void TearDown() override { ResetDriveTable(); }
  TempTree tree;
};

TEST_F(SurveyTargetTest, DriveFormsNameDrivesOfTheTable) {
  // A letter of 0 means that the text has the form of a drive but the table has no such drive. The
  // form and the lookup are checked separately.
  const struct {
    const char* text;
    char letter;
  } cases[] = {{"D:", 'D'}, {"d:", 'D'}, {"D:\\", 'D'}, {"E:", 0}, {"e:\\", 0}};
  for (const auto& c : cases) {
    EXPECT_TRUE(survey::IsDriveForm(c.text)) << c.text;
    const survey::ResolvedTarget target = survey::ResolveTarget(c.text);
    EXPECT_EQ(target.letter, c.letter) << c.text;
    if (c.letter != 0) {
      EXPECT_EQ(target.root, tree.PathOf("d")) << c.text;
      EXPECT_EQ(target.error, "") << c.text;
    } else {
      // The message names the drive in upper case, even for the input "e:\".
      EXPECT_EQ(target.error, "no drive E: in the drive table") << c.text;
    }
  }
  // A drive form is one letter, a colon and at most one backslash; a forward slash, a digit or a
  // longer path does not count.
  for (const char* text : {"D", "D:/", "DD:", "1:", "D:\\x", ""}) {
    EXPECT_FALSE(survey::IsDriveForm(text)) << text;
  }
}

TEST_F(SurveyTargetTest, FolderIsMappedOnceAsTheFirstFreeLetter) {
  // D is taken by the fixture, so E is the first free letter. The ".." and the trailing slash must
  // be gone from the resulting root, or the other spelling below would not be recognised as the
  // same folder.
  const survey::ResolvedTarget first = survey::ResolveTarget(tree.PathOf("photos/2024/../2024/"));
  EXPECT_EQ(first.letter, 'E');
  EXPECT_EQ(first.root, tree.PathOf("photos/2024"));
  EXPECT_EQ(platform::DriveRootFolder('E'), tree.PathOf("photos/2024"));
  // The same folder again, however spelt, keeps its letter; another folder takes the next.
  EXPECT_EQ(survey::ResolveTarget(tree.PathOf("photos/2024")).letter, 'E');
  // A parent of a mapped folder is a different folder and gets its own letter, without disturbing
  // the mapping of E.
  EXPECT_EQ(survey::ResolveTarget(tree.PathOf("photos")).letter, 'F');
  EXPECT_EQ(survey::ResolveTarget(tree.PathOf("photos/2024")).letter, 'E');

  // A new drive table forgets the mapping: the folder is mapped afresh.
  SetDriveTable("D=" + tree.PathOf("d") + ";E=" + tree.PathOf("d"));
  // The new table uses E itself, so the first free letter is now F. A mapping remembered from
  // before would wrongly answer E.
  const survey::ResolvedTarget again = survey::ResolveTarget(tree.PathOf("photos/2024"));
  EXPECT_EQ(again.letter, 'F');
  EXPECT_EQ(again.root, tree.PathOf("photos/2024"));
}

TEST_F(SurveyTargetTest, WhatIsNeitherDriveNorFolderIsRefusedByName) {
  for (const std::string& text : {tree.PathOf("notes.txt"), tree.PathOf("missing"), std::string("")}) {
    const survey::ResolvedTarget target = survey::ResolveTarget(text);
    EXPECT_EQ(target.letter, 0) << text;
    EXPECT_EQ(target.error, "'" + text + "' is neither a drive nor a folder");
  }
  std::string full;
  // Fills every letter from D to Z, in the table's form of "letter=folder" entries separated by
  // semicolons. All of them name the tree's root, so "photos" is not mapped yet and would need a
  // letter of its own.
  for (char letter = 'D'; letter <= 'Z'; ++letter) full += std::string(1, letter) + "=" + tree.Root() + ";";
  SetDriveTable(full);
  const survey::ResolvedTarget target = survey::ResolveTarget(tree.PathOf("photos"));
  EXPECT_EQ(target.letter, 0);
  EXPECT_EQ(target.error, "no free drive letter to survey '" + tree.PathOf("photos") + "' as");
}

TEST(ExpandHomeFolderTest, LeadingTildeNamesAHomeFolder) {
  // The value is copied because the setenv below may invalidate the pointer from getenv.
  // Afterwards the pointer serves only to tell whether HOME was set at all.
  const char* savedHome = std::getenv("HOME");
  const std::string saved = savedHome ? savedHome : "";
  setenv("HOME", "/home/someone", 1);
  const struct passwd* me = getpwuid(getuid());
  ASSERT_NE(me, nullptr);
  // getpwuid returns storage that a later lookup may overwrite, and expanding a "~name" can cause
  // one, so both strings are copied first.
  const std::string myName = me->pw_name;
  const std::string myHome = me->pw_dir;
  // A bare "~" follows HOME, while "~name" takes that user's folder from the password database. An
  // unknown user, or a tilde that is not the first character, leaves the text unchanged.
  const struct {
    std::string text;
    std::string expanded;
  } cases[] = {
      {"~", "/home/someone"},
      {"~/src/x", "/home/someone/src/x"},
      {"~" + myName + "/a", myHome + "/a"},
      {"~" + myName, myHome},
      {"~no-such-user-here/a", "~no-such-user-here/a"},
      {"/abs/~", "/abs/~"},
      {"a~", "a~"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(survey::ExpandHomeFolder(c.text), c.expanded) << c.text;
  // Without HOME the password database gives the home folder.
  unsetenv("HOME");
  EXPECT_EQ(survey::ExpandHomeFolder("~/b"), myHome + "/b");
  // If HOME was not set at the start, it stays unset.
  if (savedHome) setenv("HOME", saved.c_str(), 1);
}

}  // namespace
