// The report tool's figures beyond the pages, run as a process on small fixture trees: the
// expected values are worked out here from the fixture's own sizes and from stat().
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "report_process.h"
#include "tests/support/run_as_ordinary_user.h"
#include "tests/support/temp_tree.h"

namespace report {
namespace {

using test_support::TempTree;
using testing::Field;
using testing::ProcessResult;
using testing::RunReport;

// 5,368,709,120 bytes, too large for 32 bits, so a figure cut to that width would show up in the
// tests.
constexpr std::uint64_t kFiveGiB = 5ull << 30;

// Binary mode keeps line ends as written. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Names come in whatever order the file system returns them, so callers compare without regard to
// order. A folder that cannot be opened gives an empty list.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

// Runs the tool on `tree` and keeps its output in `scratch`, so that the files a run creates are
// not counted by the survey. The helpers work out from the file system, or from a further run, the
// figures that depend on where the tree is stored.
class ReportFiguresTest : public ::testing::Test {
 protected:
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return RunReport(arguments, scratch.Root(), {{"SIZORAMA_DRIVES="}});
  }

  // Sizes 0, 10, 2049, 4096 and a sparse 5 GiB.
  void MakeFixture() {
    tree.AddFile("empty", 0);
    tree.AddFile("ten", 10);
    tree.AddFile("page", 4096);
    tree.AddFile("sub/odd", 2049);
    tree.AddFile("big", kFiveGiB);
    // Only these three are rewritten with real bytes. "big" keeps its size without the data, which
    // makes it the one sparse file in the expected figures.
    for (const char* name : {"ten", "page", "sub/odd"}) {
      // Written, not truncated, so that the file system allocates them.
      std::ofstream(tree.PathOf(name), std::ios::binary | std::ios::trunc)
          << std::string(name == std::string("ten") ? 10 : name == std::string("page") ? 4096 : 2049, 'x');
    }
  }

  // st_blocks counts units of 512 bytes whatever the file system's own block size is. If lstat
  // fails, the expectation is recorded and the zeroed struct gives 0.
  std::uint64_t AllocatedBytes(const std::string& relative) const {
    struct stat info {};
    EXPECT_EQ(lstat(tree.PathOf(relative).c_str(), &info), 0) << relative;
    return static_cast<std::uint64_t>(info.st_blocks) * 512;
  }

  // The size depends on the file system holding the tree, so it is taken from a further run of the
  // tool. A missing key would make stoull throw on "<missing>". The cast is needed because Run is
  // not const.
  std::uint64_t ClusterSize() const {
    const std::string json = const_cast<ReportFiguresTest*>(this)->Run({"--json", tree.Root()}).out;
    return std::stoull(Field(json, "bytesPerSector")) * std::stoull(Field(json, "sectorsPerCluster"));
  }

  TempTree tree;
  TempTree scratch;  // the child's output files, outside the surveyed tree
};

TEST_F(ReportFiguresTest, JsonGivesPercentilesSharesClassesAndMeasuredAllocation) {
  MakeFixture();
  const ProcessResult result = Run({"--json", tree.Root()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string& json = result.out;

  // Five files sorted: 0, 10, 2049, 4096, 5 GiB. Rank ceil(p * 5): p25 the 2nd, p50 the 3rd,
  // p75 the 4th, p90 and above the 5th; p10 and below the 1st.
  EXPECT_EQ(Field(json, "percentiles"),
            "{\"min\": 0, \"p1\": 0, \"p5\": 0, \"p10\": 0, \"p25\": 10, \"p50\": 2049, \"p75\": 4096, "
            "\"p90\": 5368709120, \"p95\": 5368709120, \"p99\": 5368709120, \"p99.9\": 5368709120, "
            "\"max\": 5368709120}");
  EXPECT_EQ(Field(json, "mean"), "1073743055.000");  // 5,368,715,275 / 5
  // Half of all bytes is about 2.68 billion, and the four smaller files hold only 6,155 together,
  // so the midpoint falls in the 5 GiB file.
  EXPECT_EQ(Field(json, "byteMedian"), "5368709120");
  EXPECT_EQ(Field(json, "binWidth"), "2048");
  // With bins of 2048 bytes, 10 falls in the first, 2049 in the second and 4096 in the third. The
  // 5 GiB file lies past the last bin and is in none of them.
  EXPECT_THAT(Field(json, "binBytes"), ::testing::StartsWith("[\"10\", \"2049\", \"4096\", \"0\", "));
  // Below 2 KB: 2 of 5 files and 10 of 5,368,715,275 bytes.
  EXPECT_THAT(Field(json, "cumulativeFileShares"), ::testing::StartsWith("[0.400000, 0.600000, 0.800000, 0.800000"));
  // The running sums are 10, 2,059 and 6,155 of 5,368,715,275 bytes. The third is about
  // 0.00000115, the first share that does not round to zero at six decimals.
  EXPECT_THAT(Field(json, "cumulativeByteShares"), ::testing::StartsWith("[0.000000, 0.000000, 0.000001"));
  // Zero has a class of its own, and each later class runs from a power of two to just below the
  // next, so 10 belongs to 8 to 15. The last row ends at the largest 64-bit value and must be
  // listed even with no files.
  for (const char* row : {"{\"from\": 0, \"to\": 0, \"files\": 1, \"bytes\": \"0\"}",
                          "{\"from\": 8, \"to\": 15, \"files\": 1, \"bytes\": \"10\"}",
                          "{\"from\": 2048, \"to\": 4095, \"files\": 1, \"bytes\": \"2049\"}",
                          "{\"from\": 4096, \"to\": 8191, \"files\": 1, \"bytes\": \"4096\"}",
                          "{\"from\": 4294967296, \"to\": 8589934591, \"files\": 1, \"bytes\": \"5368709120\"}",
                          "{\"from\": 9223372036854775808, \"to\": 18446744073709551615, \"files\": 0, \"bytes\": \"0\"}"}) {
    EXPECT_NE(json.find(row), std::string::npos) << row;
  }

  std::uint64_t allocated = 0;
  for (const char* name : {"empty", "ten", "page", "sub/odd", "big"}) allocated += AllocatedBytes(name);
  EXPECT_EQ(Field(json, "allocatedBytes"), "\"" + std::to_string(allocated) + "\"");
  EXPECT_EQ(Field(json, "sparseFiles"), "{\"count\": 1, \"apparentBytes\": \"5368709120\", \"allocatedBytes\": \"" +
                                            std::to_string(AllocatedBytes("big")) + "\"}");
  const std::uint64_t cluster = ClusterSize();
  ASSERT_GT(cluster, 0u);
  std::uint64_t estimated = 0;
  // Each size is rounded up to whole clusters and the size taken off again. With clusters of 4096,
  // the slack would be 4086 for 10 bytes, 0 for 4096 and 2047 for 2049, 6133 in all.
  for (std::uint64_t size : {10u, 4096u, 2049u}) estimated += (size + cluster - 1) / cluster * cluster - size;
  // Signed, because a file system may allocate fewer bytes than a file's size, which makes the
  // measured slack negative.
  const std::int64_t measured =
      static_cast<std::int64_t>(AllocatedBytes("ten") + AllocatedBytes("page") + AllocatedBytes("sub/odd")) -
      (10 + 4096 + 2049);
  // Four files, because the sparse one is left out: its unallocated 5 GiB would swamp the figure.
  // The empty file is counted but adds nothing to the estimate.
  EXPECT_EQ(Field(json, "measuredSlack"),
            "{\"clusterSize\": " + std::to_string(cluster) + ", \"files\": 4, \"measured\": \"" +
                std::to_string(measured) + "\", \"estimated\": \"" + std::to_string(estimated) +
                "\", \"difference\": \"" + std::to_string(measured - static_cast<std::int64_t>(estimated)) + "\"}");
}

// The same units are asked for with the option's value as a separate argument and after an equals
// sign, and must give the same figures in both formats. The suffixes are binary: 64k is 65536 and
// 64M is 67108864.
TEST_F(ReportFiguresTest, AnyAllocationUnitInJsonAndCsv) {
  MakeFixture();
  const std::vector<std::uint64_t> units = {512, 65536, 1048576, 67108864};
  const ProcessResult json = Run({"--json", "--cluster-sizes", "512,64k,1M,64M", tree.Root()});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const ProcessResult csv =
      Run({"--format", "csv", "--csv-table", "units", "--cluster-sizes=512,64k,1M,64M", tree.Root()});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  const std::uint64_t cluster = ClusterSize();

  std::string expectedCsv = "clusterSize,clusters,allocated,slack,isDriveSize\r\n";
  for (std::uint64_t unit : units) {
    std::uint64_t clusters = 0;
    for (std::uint64_t size : {std::uint64_t{10}, std::uint64_t{4096}, std::uint64_t{2049}, kFiveGiB}) {
      // Rounds up to whole clusters. For 512 the files need 1, 8, 5 and 10,485,760, together
      // 10,485,774. The empty file needs none and is left out of the list.
      clusters += (size + unit - 1) / unit;
    }
    const std::string allocated = std::to_string(clusters * unit);
    // Slack is the allocation less the 5,368,715,275 bytes of all files. For 64M, 83 clusters make
    // 5,570,035,712 bytes and leave 201,320,437.
    const std::string slack = std::to_string(clusters * unit - 5368715275ull);
    // Marked only when a requested unit equals the size found for this tree, so it may be false in
    // every row.
    const std::string drive = unit == cluster ? "true" : "false";
    const std::string row = "{\"clusterSize\": " + std::to_string(unit) + ", \"clusters\": " +
                            std::to_string(clusters) + ", \"allocated\": \"" + allocated +
                            "\", \"slack\": \"" + slack + "\", \"isDriveSize\": " + drive + "}";
    EXPECT_NE(json.out.find(row), std::string::npos) << row;
    expectedCsv += std::to_string(unit) + "," + std::to_string(clusters) + "," + allocated + "," + slack + "," + drive + "\r\n";
  }
  // The whole text is compared, so the header, the order of the units and the line ends count, and
  // any additional row fails.
  EXPECT_EQ(csv.out, expectedCsv);
}

TEST_F(ReportFiguresTest, CsvTablesOfBinsAndPowerOfTwoClasses) {
  MakeFixture();
  const ProcessResult bins = Run({"--format", "csv", tree.Root()});
  ASSERT_EQ(bins.exitCode, 0) << bins.err;
  std::vector<std::string> rows;
  std::istringstream lines(bins.out);
  for (std::string line; std::getline(lines, line);) {
    ASSERT_FALSE(line.empty());
    // getline splits at the line feed and leaves the carriage return, which is checked here and
    // then dropped so that rows compare as plain text.
    EXPECT_EQ(line.back(), '\r');  // CRLF line ends
    line.pop_back();
    rows.push_back(line);
  }
  // A header and 512 bins, so the row for bin n is rows[n + 1].
  ASSERT_EQ(rows.size(), 513u);
  EXPECT_EQ(rows[0], "from,to,files,bytes,cumulativeFileShare,cumulativeByteShare");
  EXPECT_EQ(rows[1], "0,2047,2,10,0.400000,0.000000");
  EXPECT_EQ(rows[3], "4096,6143,1,4096,0.800000,0.000001");
  // The last bin ends just below 1 MiB. The file share stops at 0.8 because the 5 GiB file is in
  // no bin but still counts among the five files.
  EXPECT_EQ(rows[512], "1046528,1048575,0,0,0.800000,0.000001");

  const ProcessResult classes = Run({"--format=csv", "--csv-table", "power-of-two", tree.Root()});
  ASSERT_EQ(classes.exitCode, 0) << classes.err;
  EXPECT_THAT(classes.out, ::testing::StartsWith("from,to,files,bytes\r\n0,0,1,0\r\n1,1,0,0\r\n2,3,0,0\r\n"));
  EXPECT_THAT(classes.out, ::testing::HasSubstr("\r\n4294967296,8589934591,1,5368709120\r\n"));
}

TEST_F(ReportFiguresTest, TextEndsWithTheDistributionSection) {
  MakeFixture();
  const ProcessResult exact = Run({tree.Root()});
  ASSERT_EQ(exact.exitCode, 0) << exact.err;
  const std::size_t pagesEnd = exact.out.find("Unreadable folders: 0\n");
  const std::size_t section = exact.out.find("\nDistribution\n");
  ASSERT_NE(section, std::string::npos);
  // If the pages' closing line were missing, find would return npos, the largest value, and this
  // would fail as well.
  EXPECT_LT(pagesEnd, section);
  // These are searched for from the section's heading onward, so the same words in the pages above
  // cannot satisfy the check.
  for (const char* line : {"Files: 5  Bytes: 5368715275  Mean size: 1073743055.0\n", "  p50    2049\n",
                           "  max    5368709120\n", "Byte-weighted median: 5368709120 ",
                           "  2k     2      10     40.0%           0.0%\n",
                           "  4294967296 - 8589934591  1      5368709120\n",
                           "  Sparse files: 1, holding 5368709120 in "}) {
    EXPECT_NE(exact.out.find(line, section), std::string::npos) << line;
  }

  const ProcessResult human = Run({"--human", tree.Root()});
  ASSERT_EQ(human.exitCode, 0) << human.err;
  // Units are powers of 1024 with one decimal: 2049 bytes are 2.0K, and the mean of 1,073,743,055
  // is 1.0G.
  for (const char* line : {"Files: 5  Bytes: 5.0G  Mean size: 1.0G\n", "  p50    2.0K\n", "  max    5.0G\n",
                           "  4.0G - under 8.0G  1      5.0G\n"}) {
    EXPECT_NE(human.out.find(line), std::string::npos) << line;
  }
  // The pages keep their exact figures.
  EXPECT_NE(human.out.find("Total of 5 files.  5,368,715,275 total bytes in use.\n"), std::string::npos);
}

// Figures that need at least one file are null, which sets them apart from the real zero that an
// empty file gives in the fixture. Sums such as the allocation are still zero.
TEST_F(ReportFiguresTest, AnEmptyTreeHasNoPercentiles) {
  const ProcessResult json = Run({"--json", tree.Root()});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_THAT(Field(json.out, "percentiles"), ::testing::StartsWith("{\"min\": null, \"p1\": null"));
  EXPECT_EQ(Field(json.out, "mean"), "null");
  EXPECT_EQ(Field(json.out, "byteMedian"), "null");
  EXPECT_EQ(Field(json.out, "allocatedBytes"), "\"0\"");
  const ProcessResult text = Run({tree.Root()});
  EXPECT_NE(text.out.find("No file was recorded.\n"), std::string::npos);
}

TEST_F(ReportFiguresTest, OutputFileIsReplacedWholeOrLeftAlone) {
  MakeFixture();
  const std::string path = scratch.PathOf("report.json");
  // The temporary stream closes at the end of this statement, so the earlier text is on disk
  // before the tool runs.
  std::ofstream(path) << "an earlier report";
  const ProcessResult written = Run({"--json", "-o", path, tree.Root()});
  ASSERT_EQ(written.exitCode, 0) << written.err;
  // With an output file named, nothing may go to standard output.
  EXPECT_EQ(written.out, "");
  const std::string content = ReadFile(path);
  // The opening and the closing of the document are both checked, so neither leftover earlier text
  // nor a cut-off report would pass.
  EXPECT_THAT(content, ::testing::StartsWith("{\n  \"target\": "));
  EXPECT_THAT(content, ::testing::EndsWith("\"formatVersion\": 1\n}\n"));
  // The list must match exactly, so a temporary file left beside the report would fail here. The
  // other two entries hold the child's captured output.
  EXPECT_THAT(FolderEntries(scratch.Root()), ::testing::UnorderedElementsAre("report.json", "stdout", "stderr"));

  // A folder that does not exist: a clear message, status 1, and nothing left behind.
  const ProcessResult failed = Run({"--output", scratch.PathOf("missing/report.txt"), tree.Root()});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_THAT(failed.err, ::testing::HasSubstr("missing/report.txt"));
  EXPECT_EQ(failed.out, "");
  EXPECT_THAT(FolderEntries(scratch.Root()), ::testing::UnorderedElementsAre("report.json", "stdout", "stderr"));
}

// Both ways of writing the option are used together, and a pattern applies at any depth: "cache"
// is skipped under the root and under sub. The sizes all differ, so a total of 500 with two files
// points to keep (100) and sub/kept (400).
TEST_F(ReportFiguresTest, ExcludedNamesAreNeitherRecordedNorEntered) {
  tree.AddFile("keep", 100);
  tree.AddFile("debug.log", 200);
  tree.AddFile("sub/trace.log", 300);
  tree.AddFile("sub/kept", 400);
  tree.AddFile("cache/inside", 500);
  tree.AddFile("sub/cache/deeper", 600);
  const ProcessResult result = Run({"--json", "--exclude", "*.log", "--exclude=cache", tree.Root()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Field(result.out, "fileCount"), "2");
  EXPECT_EQ(Field(result.out, "totalBytes"), "\"500\"");
  EXPECT_EQ(Field(result.out, "folderCount"), "2");  // the root and sub
}

TEST_F(ReportFiguresTest, UnreadableFoldersAreNamedOnStandardErrorWithStatus1) {
  // Permission bits do not bind root, so the tool runs as an ordinary user.
  chmod(tree.Root().c_str(), 0755);
  // The ordinary user's run must be able to create its output files here.
  chmod(scratch.Root().c_str(), 0777);
  tree.AddFile("readable/file", 10);
  for (int i = 0; i < 23; ++i) {
    const std::string folder = "locked" + std::to_string(100 + i);
    tree.AddFile(folder + "/hidden", 1);
    // Locked only after the file inside has been created, since mode 0 would keep an ordinary user
    // from adding it.
    chmod(tree.PathOf(folder).c_str(), 0);
  }
  // The empty name stands for the root itself. Both folders must be open to other users, or the
  // survey would stop before reaching the locked ones.
  for (const std::string folder : {"", "readable"}) chmod(tree.PathOf(folder).c_str(), 0755);
  // The outcome travels back as one string: the status, a newline, the error text, a form feed,
  // then the report. The form feed is needed because the error text has newlines of its own.
  const std::optional<std::string> answer = test_support::RunAsOrdinaryUser([this] {
    const ProcessResult result = Run({tree.Root()});
    return std::to_string(result.exitCode) + "\n" + result.err + "\f" + result.out;
  });
  // Restored before the skip and the checks, so that the folders can be emptied during cleanup
  // whichever way the test ends.
  for (int i = 0; i < 23; ++i) chmod(tree.PathOf("locked" + std::to_string(100 + i)).c_str(), 0755);
  if (!answer) GTEST_SKIP() << "cannot run as an ordinary user";

  const std::string status = answer->substr(0, answer->find('\n'));
  const std::string err = answer->substr(status.size() + 1, answer->find('\f') - status.size() - 1);
  const std::string out = answer->substr(answer->find('\f') + 1);
  EXPECT_EQ(status, "1");
  std::vector<std::string> lines;
  std::istringstream errLines(err);
  for (std::string line; std::getline(errLines, line);) lines.push_back(line);
  // At most 20 folders are named one by one, and a summary line covers the rest: 23 locked folders
  // give 20 lines and one that says 3 more.
  ASSERT_EQ(lines.size(), 21u) << err;
  for (int i = 0; i < 20; ++i) {
    // The order in which folders are met is not fixed, so each line may name any folder from
    // locked100 to locked199.
    EXPECT_THAT(lines[i], ::testing::MatchesRegex("sizorama-report: cannot read folder '" + tree.Root() +
                                                  "/locked1[0-9][0-9]': Permission denied"));
  }
  EXPECT_EQ(lines[20], "sizorama-report: 3 more folders could not be read");
  // The report is still printed whole.
  EXPECT_NE(out.find("Unreadable folders: 23\n"), std::string::npos);
  EXPECT_NE(out.find("Allocation units"), std::string::npos);
}

}  // namespace
}  // namespace report
