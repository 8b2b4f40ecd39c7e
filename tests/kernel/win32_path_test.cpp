/*
 * Checks how a Windows search path is split into drive letter, relative folder and pattern, which
 * error a malformed path gives, and which names a pattern accepts. Each test is a table run
 * through one loop that prints the failing row's input.
 */
#include "platform/kernel/win32_path.h"

#include <gtest/gtest.h>

namespace {

using platform::MatchesPattern;
using platform::ParseSearchPath;

// Letters come out in upper case and separators as '/'. Empty and "." parts vanish, and ".."
// removes the part before it: G:\a\..\b\*.* gives folder "b".
TEST(Win32PathTest, SplitsDriveFoldersAndPattern) {
  struct Case {
    const char* path;
    char letter;
    const char* folder;
    const char* pattern;
  } cases[] = {
      {"C:\\*.*", 'C', "", "*.*"},
      {"d:\\Games\\*.*", 'D', "Games", "*.*"},
      {"E:\\a\\b c\\*", 'E', "a/b c", "*"},
      {"F:\\a\\\\b\\.\\*.*", 'F', "a/b", "*.*"},
      {"G:\\a\\..\\b\\*.*", 'G', "b", "*.*"},
      {"H:\\..\\..\\etc\\*.*", 'H', "etc", "*.*"},  // never above the drive root
      {"I:/x/y/*.*", 'I', "x/y", "*.*"},
  };
  for (const Case& c : cases) {
    auto parsed = ParseSearchPath(c.path);
    ASSERT_TRUE(parsed.ok) << c.path;
    EXPECT_EQ(parsed.path.letter, c.letter) << c.path;
    EXPECT_EQ(parsed.path.relativeFolder, c.folder) << c.path;
    EXPECT_EQ(parsed.path.pattern, c.pattern) << c.path;
  }
}

// Without a drive letter, colon and separator the path is not found. With them but nothing after
// the last separator, as in C:\a\, the name is invalid.
TEST(Win32PathTest, RefusesMalformedAndOverlongPaths) {
  struct Case {
    std::string path;
    DWORD error;
  } cases[] = {
      {"", ERROR_PATH_NOT_FOUND},
      {"C:", ERROR_PATH_NOT_FOUND},
      {"C*.*", ERROR_PATH_NOT_FOUND},
      {"1:\\*.*", ERROR_PATH_NOT_FOUND},
      {"C:\\", ERROR_INVALID_NAME},
      {"C:\\a\\", ERROR_INVALID_NAME},
      {"C:\\" + std::string(PLATFORM_PATH_LIMIT, 'a'), ERROR_FILENAME_EXCED_RANGE},
  };
  for (const Case& c : cases) {
    auto parsed = ParseSearchPath(c.path);
    EXPECT_FALSE(parsed.ok) << c.path.substr(0, 20);
    EXPECT_EQ(parsed.error, c.error) << c.path.substr(0, 20);
  }
  // The prefix takes 3 characters, so this path has PLATFORM_PATH_LIMIT - 1 in all, the longest
  // accepted. One more character reaches the limit and is refused.
  std::string longest = "C:\\" + std::string(PLATFORM_PATH_LIMIT - 4, 'a');
  EXPECT_TRUE(ParseSearchPath(longest).ok);
  EXPECT_FALSE(ParseSearchPath(longest + "a").ok);
}

// "*.*" also accepts names without a dot, and letter case counts. For "a*b*c", aXXbYYc fits
// because it ends in c, while aXXbYY has no c left to match.
TEST(Win32PathTest, PatternsMatchLikeWindows) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "noextension", true}, {"*.*", ".hidden", true},     {"*", "a.b", true},
      {"*.txt", "notes.txt", true}, {"*.txt", "notes.md", false}, {"a?c", "abc", true},
      {"a?c", "ac", false},         {"a*b*c", "aXXbYYc", true},   {"a*b*c", "aXXbYY", false},
      {"exact", "exact", true},     {"exact", "Exact", false},    {"*x", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

}  // namespace
