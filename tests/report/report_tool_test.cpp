// sizorama-report run as a process on small fixture trees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include <string>
#include <utility>
#include <vector>

#include "report_process.h"
#include "tests/support/temp_tree.h"

namespace report {
namespace {

using test_support::TempTree;
using testing::Field;
using testing::ProcessResult;
using testing::RunReport;
using testing::TopLevelFields;

// Gives each test a fresh tree to survey and a separate folder for captured output. Runs within
// one test reuse the same output files, which is harmless because RunReport has copied their text
// into the result before it returns.
class ReportToolTest : public ::testing::Test {
 protected:
  // Takes the options by value so that the default can be added without touching the caller's
  // copy. The default goes in only when the environment list is empty: a test that sets some other
  // variable must name SIZORAMA_DRIVES itself to keep the drive table fixed.
  ProcessResult Run(const std::vector<std::string>& arguments, testing::RunOptions options = {}) {
    // An empty drive table: only what the tool maps itself, or what a test names, exists.
    if (options.environment.empty()) options.environment.push_back("SIZORAMA_DRIVES=");
    return RunReport(arguments, scratch.Root(), options);
  }

  // Five files in two folders, counting the root: 0 + 10 + 4096 + 2049 + 5368709120 = 5368715275
  // bytes. The expected figures in several tests are worked out from these sizes, so changing one
  // means recomputing them. The ull suffix matters, as 5 << 30 does not fit in an int.
  void MakeFixture() {
    tree.AddFile("empty", 0);
    tree.AddFile("ten", 10);
    tree.AddFile("page", 4096);
    tree.AddFile("sub/odd", 2049);
    tree.AddFile("big", 5ull << 30);  // sparse
  }

  TempTree tree;
  TempTree scratch;  // the child's output files, outside the surveyed tree
};

TEST_F(ReportToolTest, JsonOfAFolderGivesTheSurveysFiguresInOrder) {
  MakeFixture();
  const ProcessResult result = Run({"--json", tree.Root()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");

  // The key order is part of what is checked: ElementsAre fails on a field that is moved, added or
  // dropped.
  std::vector<std::string> keys;
  for (const auto& field : TopLevelFields(result.out)) keys.push_back(field.first);
  EXPECT_THAT(keys, ::testing::ElementsAre(
                        "target", "root", "driveType", "bytesPerSector", "sectorsPerCluster",
                        "totalClusters", "freeClusters", "fileCount", "folderCount",
                        "unreadableFolders", "vanishedFolders", "unreadableEntries", "skippedLinks",
                        "foldersLeftOut", "filesLeftOut", "complete", "totalBytes", "zeroByteFiles",
                        "filesOver1Meg", "axisTop", "bins", "slack", "binWidth", "binBytes",
                        "cumulativeFileShares", "cumulativeByteShares", "percentiles", "mean",
                        "byteMedian", "powerOfTwo", "allocatedBytes", "sparseFiles",
                        "measuredSlack", "units", "sizeHistogram", "formatVersion"));
  EXPECT_EQ(Field(result.out, "target"), "\"" + tree.Root() + "\"");
  EXPECT_EQ(Field(result.out, "root"), "\"" + tree.Root() + "\"");
  EXPECT_EQ(Field(result.out, "fileCount"), "5");
  EXPECT_EQ(Field(result.out, "folderCount"), "2");
  EXPECT_EQ(Field(result.out, "unreadableFolders"), "0");
  EXPECT_EQ(Field(result.out, "complete"), "true");
  // The total is written as a JSON string, hence the inner quotes, while the file counts are plain
  // numbers.
  EXPECT_EQ(Field(result.out, "totalBytes"), "\"5368715275\"");
  EXPECT_EQ(Field(result.out, "zeroByteFiles"), "1");
  EXPECT_EQ(Field(result.out, "filesOver1Meg"), "1");
  EXPECT_EQ(Field(result.out, "axisTop"), "10");

  // Each bin spans 2 KiB and includes its lower bound: the 0 and 10 byte files fall in the first,
  // 2049 in the second and 4096 in the third. The 5 GiB file lies beyond the 512 bins, which end
  // at 1 MiB, and shows up in filesOver1Meg instead.
  std::string expectedBins = "[2, 1, 1";
  for (int j = 3; j < 512; ++j) expectedBins += ", 0";
  EXPECT_EQ(Field(result.out, "bins"), expectedBins + "]");

  // Each file is rounded up to whole clusters by itself. At 2048 that is 0 + 1 + 2 + 2 + 2621440 =
  // 2621445 clusters, or 5368719360 bytes, and taking away the 5368715275 bytes in use leaves 4085
  // of slack. The rows stop after the slack figure because more members follow it, so they are
  // searched for as fragments.
  const std::string slackRows[] = {
      R"({"clusterSize": 2048, "clusters": 2621445, "allocated": "5368719360", "slack": "4085", )",
      R"({"clusterSize": 4096, "clusters": 1310723, "allocated": "5368721408", "slack": "6133", )",
      R"({"clusterSize": 8192, "clusters": 655363, "allocated": "5368733696", "slack": "18421", )",
      R"({"clusterSize": 16384, "clusters": 327683, "allocated": "5368758272", "slack": "42997", )",
      R"({"clusterSize": 32768, "clusters": 163843, "allocated": "5368807424", "slack": "92149", )",
  };
  for (const std::string& row : slackRows) EXPECT_NE(result.out.find(row), std::string::npos) << row;
}

TEST_F(ReportToolTest, TakesADriveLetterInEveryForm) {
  MakeFixture();
  for (const std::string target : {"E:", "e:", "E:\\"}) {
    // The drive table entry maps E to the fixture folder and gives its type. Naming it here also
    // keeps Run from adding the empty table, under which the letter would not exist.
    const ProcessResult result =
        Run({"--json", target}, {{"SIZORAMA_DRIVES=E=" + tree.Root() + ",removable"}});
    ASSERT_EQ(result.exitCode, 0) << target << ": " << result.err;
    EXPECT_EQ(Field(result.out, "driveType"), "\"Removable\"") << target;
    EXPECT_EQ(Field(result.out, "fileCount"), "5") << target;
    EXPECT_EQ(Field(result.out, "root"), "\"" + tree.Root() + "\"") << target;
  }
}

TEST_F(ReportToolTest, TextShowsThePagesAndTheFolderCounts) {
  MakeFixture();
  const ProcessResult result = Run({tree.Root()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The cluster and slack lines carry the same figures as the 2048 row of the JSON test, with
  // thousands separators. The trailing newlines make sure that a number is matched to its end.
  for (const char* line : {"Zero byte files:     1\n", "Files over 1 Meg:    1\n",
                           "Total of 5 files.  5,368,715,275 total bytes in use.\n",
                           "      2,621,445 clusters using 5,368,719,360\n",
                           "      4,085 bytes in slack space.\n", "0k - 2k         2\n",
                           "4k - 6k         1\n", "Folders: 2\n", "Unreadable folders: 0\n"}) {
    EXPECT_NE(result.out.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(result.out.find("6k - 8k"), std::string::npos);  // empty ranges are left out
  EXPECT_EQ(result.out.find("partial"), std::string::npos);
}

// Dot-folders are entered unless --skip-hidden is given, and extra links of a file are counted
// once and said.
TEST_F(ReportToolTest, SkipHiddenKeepsTheOldRuleAndSkippedLinksAreSaid) {
  tree.AddFile("visible/file", 100);
  tree.AddFile(".cache/inside", 20000);
  // The second name of visible/file sits inside the hidden folder, so whether the survey meets it
  // depends on the switch.
  ASSERT_EQ(link(tree.PathOf("visible/file").c_str(), tree.PathOf(".cache/again").c_str()), 0);
  struct Case {
    std::vector<std::string> arguments;
    const char* files;
    // By default the walk meets three names for two files and skips one link. With --skip-hidden
    // it does not enter .cache, so one file remains and there is no second link left to skip.
    const char* skipped;
  } cases[] = {
      {{"--json", tree.Root()}, "2", "1"},
      {{"--json", "--skip-hidden", tree.Root()}, "1", "0"},
  };
  for (const Case& c : cases) {
    const ProcessResult result = Run(c.arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Field(result.out, "fileCount"), c.files) << c.arguments[1];
    EXPECT_EQ(Field(result.out, "skippedLinks"), c.skipped) << c.arguments[1];
  }
  const ProcessResult text = Run({tree.Root()});
  EXPECT_NE(text.out.find("Extra hard links skipped: 1\n"), std::string::npos) << text.out;
}

// The interrupt is already pending when the tool starts, so the outcome does not depend on timing:
// no file has been counted yet. Status 130 is the shell convention of 128 plus the signal number,
// 2 for SIGINT, and the tool must exit with it normally rather than die of the signal.
TEST_F(ReportToolTest, AnInterruptedSurveyIsPrintedAsPartialWithStatus130) {
  MakeFixture();
  testing::RunOptions interrupted;
  interrupted.environment.push_back("SIZORAMA_DRIVES=");
  interrupted.interruptAtStart = true;

  const ProcessResult json = Run({"--json", tree.Root()}, interrupted);
  EXPECT_EQ(json.exitCode, 130) << json.err;
  EXPECT_EQ(Field(json.out, "complete"), "false");
  EXPECT_EQ(Field(json.out, "fileCount"), "0");

  const ProcessResult text = Run({tree.Root()}, interrupted);
  EXPECT_EQ(text.exitCode, 130);
  EXPECT_NE(text.out.find("The survey is partial"), std::string::npos);
}

TEST_F(ReportToolTest, ABadCommandLineOrTargetIsOneLineOnStandardErrorAndStatus2) {
  // Covers a missing target, an unmapped drive letter, a folder that does not exist, an unknown
  // switch, two targets, refused option values and an option whose value is missing. Q: is refused
  // because Run supplies an empty drive table.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--json"},
      {"Q:"},
      {tree.Root() + "/no such folder"},
      {"--frobnicate", tree.Root()},
      {tree.Root(), tree.Root()},
      {"--format", "xml", tree.Root()},
      {"--csv-table", "sizes", tree.Root()},
      {"--cluster-sizes", "3k", tree.Root()},
      {"--cluster-sizes", "128M", tree.Root()},
      {"--range", "100", tree.Root()},
      {tree.Root(), "--output"},
  };
  tree.AddFile("file", 1);
  // Kept apart from the list above because this path does exist; it is refused for being a file.
  const std::vector<std::vector<std::string>> notAFolder = {{tree.Root() + "/file"}};
  for (const auto& arguments : {bad, notAFolder}) {
    for (const auto& args : arguments) {
      const ProcessResult result = Run(args);
      const std::string shown = args.empty() ? "(nothing)" : args[0];
      EXPECT_EQ(result.exitCode, 2) << shown;
      EXPECT_EQ(result.out, "") << shown;
      // MatchesRegex must match the whole text, so a second line or a missing final newline fails
      // the test.
      EXPECT_THAT(result.err, ::testing::MatchesRegex("sizorama-report: [^\n]+\n")) << shown;
    }
  }
}

TEST_F(ReportToolTest, HelpAndVersion) {
  const ProcessResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage: sizorama-report [OPTION]... TARGET"), std::string::npos);
  EXPECT_NE(help.out.find("never leaves the target's file system"), std::string::npos);
  const ProcessResult version = Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The pattern leaves the number open, so the test need not change with each release.
  EXPECT_THAT(version.out, ::testing::MatchesRegex("sizorama-report [0-9.]+\n"));
}

// Under a limit of descriptors or memory the tool gives the figures of an unlimited run, or
// says the survey is incomplete and exits with status 3; never short figures with status 0.
TEST_F(ReportToolTest, UnderAnyLimitTheFiguresAreWholeOrTheSurveySaysIncomplete) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  const bool memoryLimitsWork = false;  // the sanitizers reserve more address space than any cap
#else
  const bool memoryLimitsWork = true;
#endif
  // Many folders (the readers work ahead), and one folder large enough that its stats are left
  // to the walker's worker pool while its descriptor stays open.
  for (int i = 0; i < 60; ++i) {
    // 60 x 5 = 300 small files here, 5000 in the large folder and one in the dot-folder make the
    // 5301 expected below.
    for (int j = 0; j < 5; ++j) tree.AddFile("f" + std::to_string(i) + "/g" + std::to_string(j) + "/file", i * j);
  }
  for (int i = 0; i < 5000; ++i) tree.AddFile("large/n" + std::to_string(i), i);
  tree.AddFile(".dot/inner", 123);

  // The unlimited run is the yardstick for each case below, so the test stops here if it fails or
  // miscounts.
  const ProcessResult whole = Run({"--json", tree.Root()});
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  ASSERT_EQ(Field(whole.out, "fileCount"), "5301");
  const char* figures[] = {"fileCount", "folderCount", "unreadableFolders", "totalBytes", "bins"};

  // Descriptor limits are set above what this process has open (the tool inherits some of
  // them), so that the tool can at least be loaded; beyond a few more the walker alone can
  // always finish.
  std::size_t open = 0;
  // The count includes the descriptor that the iteration itself holds open on the directory.
  for ([[maybe_unused]] const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) ++open;
  struct Case {
    int resource;
    rlim_t limit;
    // When true, a complete survey is the only accepted outcome. When false, the limit may be too
    // tight, and either whole figures or an admitted incomplete survey will do.
    bool mustBeWhole;
  } cases[] = {
      {RLIMIT_NOFILE, open + 1, false}, {RLIMIT_NOFILE, open + 2, false}, {RLIMIT_NOFILE, open + 4, true},
      {RLIMIT_NOFILE, open + 8, true},  {RLIMIT_NOFILE, open + 24, true},
      {RLIMIT_AS, 32u << 20, false},    {RLIMIT_AS, 48u << 20, false},    {RLIMIT_AS, 64u << 20, false},
      {RLIMIT_AS, 128u << 20, false},
  };
  for (const Case& c : cases) {
    if (c.resource == RLIMIT_AS && !memoryLimitsWork) continue;
    const std::string label = (c.resource == RLIMIT_AS ? "memory " : "descriptors ") + std::to_string(c.limit);
    testing::RunOptions options;
    options.limits = {{c.resource, c.limit}};
    const ProcessResult limited = Run({"--json", tree.Root()}, options);
    // Running short must be handled, not crashed on: a run ended by a signal fails the test at any
    // limit.
    ASSERT_EQ(limited.endSignal, 0) << label << ": " << limited.err;
    // The dynamic loader exits with 127 when it cannot open a library, the same status RunReport's
    // child uses for a failed setup. The message tells them apart, so a limit that could not be
    // set still fails below instead of being skipped.
    if (limited.exitCode == 127 && limited.err.find("error while loading shared libraries") != std::string::npos) {
      EXPECT_FALSE(c.mustBeWhole) << label << ": " << limited.err;
      continue;  // too few descriptors to start at all
    }
    if (limited.exitCode == 0) {
      EXPECT_EQ(Field(limited.out, "complete"), "true") << label;
      // Status 0 is a claim of completeness, so the figures have to equal the unlimited run's
      // exactly, down to the bins.
      for (const char* figure : figures) {
        EXPECT_EQ(Field(limited.out, figure), Field(whole.out, figure)) << label << ": " << figure;
      }
    } else {
      EXPECT_FALSE(c.mustBeWhole) << label << ": " << limited.err;
      EXPECT_EQ(limited.exitCode, 3) << label << ": " << limited.err;
      EXPECT_THAT(limited.err, ::testing::HasSubstr("incomplete")) << label;
      // With no memory even for the report, the message alone is the outcome.
      if (!limited.out.empty()) {
        EXPECT_EQ(Field(limited.out, "complete"), "false") << label;
      }
    }
  }
}

}  // namespace
}  // namespace report
