/*
 * Checks ParseDriveSpec, which splits text such as "D=/srv,fixed;E=/mnt" into drive entries and a
 * list of problems. It works on the text alone, so the folders named here need not exist. A bad
 * entry lands in the problems with its own text and a reason, and parsing goes on with the next
 * one.
 */
#include "platform/kernel/drives_variable.h"

#include <gtest/gtest.h>

namespace {

using platform::ParseDriveSpec;

TEST(DriveSpecTest, ParsesEntriesWithAndWithoutType) {
  // The lower-case "e" comes out as E, and "Removable" is recognised despite its capital.
  auto drives = ParseDriveSpec("D=/srv/data;e=/media/stick,Removable;F=/net/share/,remote;G=/a,b/c");
  ASSERT_TRUE(drives.problems.empty());
  ASSERT_EQ(drives.entries.size(), 4u);
  EXPECT_EQ(drives.entries[0].letter, 'D');
  EXPECT_EQ(drives.entries[0].folder, "/srv/data");
  // A missing type stays unset instead of turning into a default, so a caller can tell it from an
  // explicit one.
  EXPECT_FALSE(drives.entries[0].type.has_value());
  EXPECT_EQ(drives.entries[1].letter, 'E');
  EXPECT_EQ(drives.entries[1].type, DRIVE_REMOVABLE);
  EXPECT_EQ(drives.entries[2].folder, "/net/share");  // trailing '/' dropped
  EXPECT_EQ(drives.entries[2].type, DRIVE_REMOTE);
  EXPECT_EQ(drives.entries[3].folder, "/a,b/c");  // a comma inside the folder is no type
}

TEST(DriveSpecTest, EveryTypeName) {
  auto drives = ParseDriveSpec("D=/,fixed;E=/,removable;F=/,remote;G=/,cdrom;H=/,ramdisk");
  ASSERT_EQ(drives.entries.size(), 5u);
  EXPECT_EQ(drives.entries[0].type, DRIVE_FIXED);
  EXPECT_EQ(drives.entries[3].type, DRIVE_CDROM);
  EXPECT_EQ(drives.entries[4].type, DRIVE_RAMDISK);
  // The trailing slash is dropped from other folders, but here it is the whole path and must stay.
  EXPECT_EQ(drives.entries[0].folder, "/");
}

TEST(DriveSpecTest, MalformedEntriesAreReportedWithTheReasonAndSkipped) {
  struct Case {
    const char* entry;
    const char* reasonPart;
  } cases[] = {
      {"D/srv", "expected a drive letter"},
      {"=/srv", "expected a drive letter"},
      {"DD=/srv", "expected a drive letter"},
      {"1=/srv", "A to Z"},
      {"D=relative/folder", "absolute"},
      {"D=", "no folder"},
      {"D=/srv,floppy", "unknown drive type 'floppy'"},
      {"D=,fixed", "no folder"},
  };
  for (const Case& c : cases) {
    // A good entry follows each bad one, which shows that a problem does not stop the parsing.
    auto drives = ParseDriveSpec(std::string(c.entry) + ";K=/ok");
    ASSERT_EQ(drives.problems.size(), 1u) << c.entry;
    EXPECT_EQ(drives.problems[0].entry, c.entry);
    EXPECT_NE(drives.problems[0].reason.find(c.reasonPart), std::string::npos)
        << c.entry << ": " << drives.problems[0].reason;
    ASSERT_EQ(drives.entries.size(), 1u) << c.entry;
    EXPECT_EQ(drives.entries[0].letter, 'K');
  }
}

TEST(DriveSpecTest, ALetterGivenTwiceKeepsTheFirst) {
  // Letters are compared without regard to case, so "d" repeats "D". The later entry is reported,
  // not used in place of the first.
  auto drives = ParseDriveSpec("D=/first;d=/second");
  ASSERT_EQ(drives.entries.size(), 1u);
  EXPECT_EQ(drives.entries[0].folder, "/first");
  ASSERT_EQ(drives.problems.size(), 1u);
  EXPECT_EQ(drives.problems[0].entry, "d=/second");
  EXPECT_NE(drives.problems[0].reason.find("already"), std::string::npos);
}

TEST(DriveSpecTest, EmptyEntriesAreIgnored) {
  // Stray semicolons leave empty pieces, which are neither entries nor problems.
  auto drives = ParseDriveSpec(";;D=/x;");
  EXPECT_TRUE(drives.problems.empty());
  EXPECT_EQ(drives.entries.size(), 1u);
  EXPECT_TRUE(ParseDriveSpec("").entries.empty());
}

}  // namespace
