// The remembered choices' file: what it keeps through a write and a read, the forms it refuses
// as a whole, and a write that cannot be made.
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_tree.h"

namespace {

TEST(SettingsFile, KeepsEveryChoiceThroughAWriteAndARead) {
  test_support::TempTree tree;
  // The folders above the file are made as needed.
  const std::string path = tree.PathOf("config/sizorama/settings");
  const app::Settings written{"/home/user/my photos", 1024, "/tmp/reports = old"};
  ASSERT_EQ(app::WriteSettings(path, written), "");
  const app::SettingsRead read = app::ReadSettings(path);
  EXPECT_EQ(read.problem, "");
  EXPECT_EQ(read.settings.drive, written.drive);
  EXPECT_EQ(read.settings.rangeKb, 1024);
  EXPECT_EQ(read.settings.saveFolder, written.saveFolder);
  // Written whole: nothing is left beside the file.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(tree.PathOf("config/sizorama"))) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);

  // A drive letter, and a value that one line cannot hold, which is not remembered.
  ASSERT_EQ(app::WriteSettings(path, app::Settings{"D:", 256, "/tmp/a\nb"}), "");
  const app::SettingsRead again = app::ReadSettings(path);
  EXPECT_EQ(again.problem, "");
  EXPECT_EQ(again.settings.drive, "D:");
  EXPECT_EQ(again.settings.rangeKb, 256);
  EXPECT_EQ(again.settings.saveFolder, "");
}

TEST(SettingsFile, AGarbledFileGivesTheDefaultsAndSaysWhichLine) {
  struct Case {
    const char* text;
    const char* problem;  // empty: read
  };
  const Case cases[] = {
      {"", ""},
      {"# comment\n\nrange=256\r\nfuture-key=anything\n", ""},
      {"drive=C:", ""},
      {"range=512\nnonsense\n", "line 2: not key=value"},
      {"=512\n", "line 1: not key=value"},
      {"range=2048\n", "line 1: range is not 1024, 512 or 256"},
      {"range=\n", "line 1: range is not 1024, 512 or 256"},
      {"drive=relative/folder\n", "line 1: drive is neither a letter with a colon nor an absolute folder"},
      {"drive=CD:\n", "line 1: drive is neither a letter with a colon nor an absolute folder"},
      {"save-folder=~/reports\n", "line 1: save-folder is not an absolute folder"},
      {"drive=/a\tb\n", "line 1: a control character in the value"},
  };
  for (const Case& c : cases) {
    const app::SettingsRead read = app::ParseSettings(c.text);
    EXPECT_EQ(read.problem, c.problem) << c.text;
    if (read.problem.empty()) continue;
    EXPECT_EQ(read.settings.drive, "") << c.text;
    EXPECT_EQ(read.settings.rangeKb, 512) << c.text;
    EXPECT_EQ(read.settings.saveFolder, "") << c.text;
  }
  const std::string huge(100 * 1024, '#');
  EXPECT_NE(app::ParseSettings(huge).problem, "");
}

TEST(SettingsFile, MissingUnreadableAndUnwritableFilesSayWhy) {
  test_support::TempTree tree;
  const app::SettingsRead missing = app::ReadSettings(tree.PathOf("none/settings"));
  EXPECT_NE(missing.problem.find("No such file"), std::string::npos) << missing.problem;
  EXPECT_EQ(missing.settings.rangeKb, 512);

  tree.AddFolder("folder/settings");  // a folder where the file should be
  EXPECT_NE(app::ReadSettings(tree.PathOf("folder/settings")).problem, "");
  EXPECT_NE(app::WriteSettings(tree.PathOf("folder/settings"), app::Settings{}), "");

  tree.AddFile("plain", 3);  // a file where a folder should be
  const std::string error = app::WriteSettings(tree.PathOf("plain/sizorama/settings"), app::Settings{});
  EXPECT_NE(error.find("plain"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(tree.PathOf("plain/sizorama")));
}

TEST(SettingsFile, LivesUnderTheConfigurationHome) {
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string config = savedConfig ? savedConfig : "";
  const std::string home = savedHome ? savedHome : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(app::SettingsPath(), "/cfg/sizorama/settings");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: passed over, as the rule says
  EXPECT_EQ(app::SettingsPath(), "/home/u/.config/sizorama/settings");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(app::SettingsPath(), "/home/u/.config/sizorama/settings");
  unsetenv("HOME");
  EXPECT_EQ(app::SettingsPath(), "");
  if (savedConfig) setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  if (savedHome) setenv("HOME", home.c_str(), 1);
}

}  // namespace
