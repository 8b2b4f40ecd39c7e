/*
 * Checks the lines built for the two result pages and the range list against literal texts,
 * positions and colours. The fixture describes a drive C; a test adjusts the survey fields it
 * needs, fills the size list with SetSizes where files matter, builds a page and looks its lines
 * up by index. The slack page draws on both sources: the total in use comes from the survey, the
 * cluster counts from the size list. A test that wants real slack figures must therefore keep the
 * two in agreement.
 */
#include "survey/result_pages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32_kernel.h"
#include "survey/slack_estimate.h"
#include "survey_globals.h"

namespace survey {
namespace {

class ResultPagesTest : public testing::SurveyGlobalsTest {
 protected:
  void SetUp() override {
    SurveyGlobalsTest::SetUp();
    SetDriveLetter(survey, 'C');
    // 512 bytes times 8 sectors makes 4096-byte clusters, so by default the second row of the
    // slack page is the drive's own.
    survey.bytesPerSector = 512;
    survey.sectorsPerCluster = 8;
    survey.totalClusters = 1000;
  }

  // The lines' texts in page order, with their row formula at a line step of 16.
  static std::vector<std::string> Texts(const std::vector<PageLine>& lines) {
    std::vector<std::string> texts;
    for (const PageLine& line : lines) texts.push_back(line.text);
    return texts;
  }

  // gtest builds a new fixture for each test, so fields changed in one test do not carry over to
  // the next.
  DriveSurvey survey;
};

TEST_F(ResultPagesTest, MiscInfoPageLabelsAndValuesOnTheirRows) {
  survey.driveType = DRIVE_FIXED;
  survey.freeClusters = 250;
  survey.zeroByteFiles = 3;
  survey.filesOver1Meg = 12345;
  const std::vector<PageLine> lines = MiscInfoPage(survey);

  // Row 5 is left out on purpose: a blank line separates the cluster figures from the file counts.
  // Numbers on this page carry no thousands separators, unlike those on the slack page.
  const struct {
    const char* label;
    const char* value;
    int row;
  } expected[] = {{"Drive C type:", "Fixed", 0},          {"Bytes per Sector:", "512", 1},
                  {"Sectors per Cluster:", "8", 2},       {"Total Clusters:", "1000", 3},
                  {"Free Clusters:", "250", 4},           {"Zero byte files:", "3", 6},
                  {"Files over 1 Meg:", "12345", 7}};
  // Each row yields two lines, the label at 2i and its value at 2i + 1, so 7 rows make 14. The
  // check is fatal because the loop indexes by that layout.
  ASSERT_EQ(lines.size(), 2 * std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const PageLine& label = lines[2 * i];
    const PageLine& value = lines[2 * i + 1];
    EXPECT_EQ(label.text, expected[i].label);
    EXPECT_EQ(value.text, expected[i].value);
    EXPECT_EQ(label.x, 12);
    EXPECT_EQ(value.x, 160);
    EXPECT_EQ(LineTop(label, 16), 16 * expected[i].row);
    EXPECT_EQ(LineTop(value, 16), 16 * expected[i].row);
    EXPECT_EQ(value.colour, LineColour::Black);
  }
}

// Two defined codes share the name "Unknown", and 7, the first value past DRIVE_RAMDISK, shows
// that an undefined code falls back to it too.
TEST(DriveTypeNameTest, NamesEveryCode) {
  const struct {
    std::uint32_t type;
    const char* name;
  } cases[] = {{DRIVE_UNKNOWN, "Unknown"}, {DRIVE_NO_ROOT_DIR, "Unknown"}, {DRIVE_REMOVABLE, "Removable"},
               {DRIVE_FIXED, "Fixed"},     {DRIVE_REMOTE, "Remote"},       {DRIVE_CDROM, "CD-ROM"},
               {DRIVE_RAMDISK, "RAM disk"}, {7, "Unknown"}};
  for (const auto& c : cases) EXPECT_EQ(DriveTypeName(c.type), c.name) << c.type;
}

TEST_F(ResultPagesTest, SlackSpacePageOfTheWorkedExample) {
  SetSizes({1, 2048, 2049});
  // The total is kept as decimal text and must equal the sum of the sizes, 1 + 2048 + 2049,
  // because slack is the allocated bytes less this total. At 2,048 bytes the files need 1 + 1 + 2
  // = 4 clusters, so 8,192 - 4,098 leaves 4,094.
  std::strcpy(survey.totalBytes, "4098");
  survey.fileCount = 3;
  const std::vector<PageLine> lines = SlackSpacePage(survey, sizeList);

  const std::vector<std::string> expected = {
      "Cluster size on drive C is 4,096 bytes.",
      "1,000 total clusters on disk.",
      "Total of 3 files.  4,098 total bytes in use.",
      "If using a 2,048 byte cluster size:",
      "      4 clusters using 8,192",
      "      4,094 bytes in slack space.",
      "4,096 byte cluster size:",
      "      3 clusters using 12,288",
      "      8,190 bytes in slack space.",
      "If using a 8,192 byte cluster size:",
      "      3 clusters using 24,576",
      "      20,478 bytes in slack space.",
      "If using a 16,384 byte cluster size:",
      "      3 clusters using 49,152",
      "      45,054 bytes in slack space.",
      "If using a 32,768 byte cluster size:",
      "      3 clusters using 98,304",
      "      94,206 bytes in slack space.",
  };
  EXPECT_EQ(Texts(lines), expected);

  // Head lines at 16, 32 and 64; row headers at 91, 155, 219, 283, 347; the last line at 379.
  const int expectedTops[] = {16,  32,  64,  91,  107, 123, 155, 171, 187, 219,
                              235, 251, 283, 299, 315, 347, 363, 379};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A row's three lines are 16 apart and the next row starts 64 below the last, which leaves one
    // blank step between rows.
    EXPECT_EQ(LineTop(lines[i], 16), expectedTops[i]) << lines[i].text;
    EXPECT_EQ(lines[i].x, 12);
    // Three head lines and the three lines of the 2,048 row come first, so the 4,096 row takes
    // indexes 6 to 8.
    const bool driveRow = i >= 6 && i < 9;
    EXPECT_EQ(lines[i].colour, driveRow ? LineColour::Blue : LineColour::Black) << lines[i].text;
  }
}

TEST_F(ResultPagesTest, SlackSpacePageOfAnEmptySurvey) {
  survey.sectorsPerCluster = 2;  // 1024-byte clusters: no row is the drive's
  std::strcpy(survey.totalBytes, "0");
  const std::vector<PageLine> lines = SlackSpacePage(survey, sizeList);
  // Three head lines and five rows of three lines; the rows are there even when there are no
  // files.
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0].text, "Cluster size on drive C is 1,024 bytes.");
  EXPECT_EQ(lines[2].text, "Total of 0 files.  0 total bytes in use.");
  for (int k = 0; k < kSlackRowCount; ++k) {
    // A match at position 0 means the text starts with this phrase, the wording for a size that is
    // not the drive's.
    EXPECT_EQ(lines[3 + 3 * k].text.rfind("If using a ", 0), 0u);
    EXPECT_EQ(lines[4 + 3 * k].text, "      0 clusters using 0");
    EXPECT_EQ(lines[5 + 3 * k].text, "      0 bytes in slack space.");
    EXPECT_EQ(lines[3 + 3 * k].colour, LineColour::Black);
  }
}

TEST_F(ResultPagesTest, SlackSpacePageShowsAnUncomputableSlackAsNotAvailable) {
  SetSizes({100});
  // The recorded total far exceeds the single 100-byte file. One 2,048-byte cluster less
  // 123,456,789 would be negative, so the slack line gives way to a notice while the cluster count
  // still appears.
  std::strcpy(survey.totalBytes, "123456789");
  survey.fileCount = 1;
  const std::vector<PageLine> lines = SlackSpacePage(survey, sizeList);
  EXPECT_EQ(lines[2].text, "Total of 1 files.  123,456,789 total bytes in use.");
  EXPECT_EQ(lines[4].text, "      1 clusters using 2,048");
  EXPECT_EQ(lines[5].text, "      Slack space not available.");
}

TEST_F(ResultPagesTest, SlackSpacePageCountsClustersBeyond32Bits) {
  // 2^50 bytes in clusters of 2^11 make 2^39 clusters, too many for 32 bits. The size is an exact
  // multiple of the cluster, so no slack remains.
  SetSizes({1ull << 50});  // a sparse file of 1 PiB
  std::strcpy(survey.totalBytes, "1125899906842624");
  const std::vector<PageLine> lines = SlackSpacePage(survey, sizeList);
  EXPECT_EQ(lines[4].text, "      549,755,813,888 clusters using 1,125,899,906,842,624");
  EXPECT_EQ(lines[5].text, "      0 bytes in slack space.");
}

TEST_F(ResultPagesTest, TenDigitCountsAreGroupedInFull) {
  // Above 2,147,483,647 but within an unsigned 32-bit value, so treating the count as signed would
  // print it as negative.
  survey.totalClusters = 4209220479u;
  SetSizes({2048ull * 1500000000ull});  // 1,500,000,000 clusters of 2,048 bytes
  std::strcpy(survey.totalBytes, "3072000000000");
  const std::vector<PageLine> lines = SlackSpacePage(survey, sizeList);
  EXPECT_EQ(lines[1].text, "4,209,220,479 total clusters on disk.");
  EXPECT_EQ(lines[4].text, "      1,500,000,000 clusters using 3,072,000,000,000");
}

TEST(DataListLinesTest, OneLinePerRangeWithItsCount) {
  std::array<std::int32_t, kBinCount> bins{};
  bins[0] = 7;
  bins[511] = 12345;
  const std::vector<std::string> lines = DataListLines(bins);
  ASSERT_EQ(lines.size(), 512u);
  EXPECT_EQ(lines[0], "0k - 2k\t7");
  // A range without files still gets its line, so a line's index is also its range's: range i runs
  // from 2i to 2i + 2 k, which puts 511 at 1022k - 1024k.
  EXPECT_EQ(lines[1], "2k - 4k\t0");
  EXPECT_EQ(lines[511], "1022k - 1024k\t12345");
}

}  // namespace
}  // namespace survey
