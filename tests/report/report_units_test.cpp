// The report tool's own pieces: its command line, its JSON strings and its page layout.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "report/csv_tables.h"
#include "report/report_options.h"
#include "report/report_writers.h"
#include "report/size_text.h"
#include "survey/size_list.h"
#include "survey/survey_figures.h"

namespace report {
namespace {

// Puts a program name in front, as in a real argv, so tests list just the arguments proper. The
// array has no closing null pointer; the parser is given the count to stop at.
ParsedOptions Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "sizorama-report");
  return ParseReportOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(ReportOptionsTest, ReadsTheTargetAndTheSwitches) {
  const ParsedOptions plain = Parse({"D:"});
  EXPECT_EQ(plain.error, "");
  EXPECT_EQ(plain.options.target, "D:");
  EXPECT_EQ(plain.options.format, ReportFormat::Text);

  // The switch comes after the target here: options are recognised on either side of it.
  const ParsedOptions json = Parse({"D:", "--json"});
  EXPECT_EQ(json.options.format, ReportFormat::Json);
  EXPECT_EQ(json.options.target, "D:");

  // After "--" a leading dash no longer marks an option, which is how a folder with such a name
  // can be given.
  const ParsedOptions dashed = Parse({"--", "-odd-folder"});
  EXPECT_EQ(dashed.error, "");
  EXPECT_EQ(dashed.options.target, "-odd-folder");

  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_EQ(Parse({"--version"}).error, "");
  // In turn: no arguments, a switch without a target, an unknown switch and two targets.
  for (auto arguments : {std::vector<const char*>{}, {"--json"}, {"-x", "D:"}, {"C:", "D:"}}) {
    EXPECT_NE(Parse(arguments).error, "");
  }
}

TEST(JsonStringTest, EscapesWhatJsonCannotHoldAsIs) {
  EXPECT_EQ(JsonString("plain"), "\"plain\"");
  EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(JsonString("line\nbreak\x1b"), "\"line\\u000abreak\\u001b\"");
  EXPECT_EQ(JsonString("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"), "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"");
  // Stray, overlong, surrogate and truncated sequences.
  EXPECT_EQ(JsonString("\xff\xc0\xaf\xed\xa0\x80\xe2\x82"),
            "\"\\ufffd\\ufffd\\ufffd\\ufffd\\ufffd\\ufffd\\ufffd\\ufffd\"");
}

TEST(PageAsTextTest, KeepsRowsAndColumns) {
  using survey::PageLine;
  // The lines are deliberately out of order: "value" is listed before the label it must follow,
  // and the top row comes third. Row 2 has no entry and must still appear as an empty string, so
  // that the gap is kept.
  const std::vector<PageLine> lines = {
      {"value", 160, 0, 1, survey::LineColour::Black},
      {"label:", 12, 0, 1, survey::LineColour::Black},
      {"first", 12, 0, 0, survey::LineColour::Black},
      {"after a gap", 12, 0, 3, survey::LineColour::Black},
  };
  const std::vector<std::string> expected = {"first", "label:               value", "",
                                             "after a gap"};
  EXPECT_EQ(PageAsText(lines), expected);
}

}  // namespace
}  // namespace report

namespace report {
namespace {

// Long options take their value either after '=' or as the next argument, and both forms are mixed
// here. Repeated excludes add up in the order given. Unit sizes are stored as powers of two: 4k is
// 2^12, 64K 2^16, 128KiB 2^17 and 1M 2^20.
TEST(ReportOptionsTest, ReadsTheOptionsOfTheAdditions) {
  const ParsedOptions parsed =
      Parse({"--format", "csv", "--csv-table=power-of-two", "-o", "out.csv", "--png", "c.png",
             "--range", "1024", "--human", "--cluster-sizes", "4k,64K,128KiB,1M", "--exclude",
             "*.tmp", "--exclude=cache", "D:"});
  ASSERT_EQ(parsed.error, "");
  const ReportOptions& options = parsed.options;
  EXPECT_EQ(options.format, ReportFormat::Csv);
  EXPECT_EQ(options.csvTable, CsvTable::PowerOfTwo);
  EXPECT_EQ(options.output, "out.csv");
  EXPECT_EQ(options.png, "c.png");
  EXPECT_EQ(options.rangeKb, 1024);
  EXPECT_TRUE(options.human);
  EXPECT_EQ(options.unitShifts, (std::vector<unsigned>{12, 16, 17, 20}));
  EXPECT_EQ(options.excludes, (std::vector<std::string>{"*.tmp", "cache"}));
  EXPECT_EQ(options.target, "D:");
  EXPECT_EQ(Parse({"--format=json", "D:"}).options.format, ReportFormat::Json);
}

// The bounds are 2^9 and 2^26, so 256 and 128M fall just outside. Not being a power of two, an
// unknown suffix, a missing number and an empty item are each refused, and one bad item refuses
// the whole list, as in "4k,".
TEST(ReportOptionsTest, AllocationUnitsArePowersOfTwoFrom512BytesTo64MiB) {
  const struct {
    const char* text;
    std::vector<unsigned> shifts;  // empty: refused
  } cases[] = {
      {"512", {9}},          {"64M", {26}},   {"2k,4k,8k", {11, 12, 13}}, {"1G", {}},
      {"256", {}},           {"128M", {}},    {"3k", {}},                 {"4x", {}},
      {"", {}},              {"4k,", {}},     {"k", {}},                  {"1048576", {20}},
  };
  for (const auto& c : cases) {
    std::vector<unsigned> shifts;
    std::string error;
    const bool ok = ParseUnitSizes(c.text, shifts, error);
    EXPECT_EQ(ok, !c.shifts.empty()) << c.text;
    if (ok) {
      EXPECT_EQ(shifts, c.shifts) << c.text;
    } else {
      EXPECT_NE(error, "") << c.text;
    }
  }
}

// Human sizes divide by 1024 and keep one decimal; below 1024 the plain number stands. 1048575 /
// 1024 is 1023.999, which would round to four digits, so the next unit is used. The 2^70 case
// needs a count wider than 64 bits.
TEST(SizeTextTest, ExactOrHuman) {
  const struct {
    survey::ByteCount bytes;
    const char* exact;
    const char* human;
  } cases[] = {
      {0, "0", "0"},
      {1023, "1023", "1023"},
      {1024, "1024", "1.0K"},
      {1536, "1536", "1.5K"},
      {3355443, "3355443", "3.2M"},
      {1048575, "1048575", "1.0M"},  // would round up to 1024.0K
      {7623566950, "7623566950", "7.1G"},
      {survey::ByteCount{1} << 70, "1180591620717411303424", "1.0Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SizeText(c.bytes, false), c.exact);
    EXPECT_EQ(SizeText(c.bytes, true), c.human) << c.exact;
  }
  EXPECT_EQ(SignedSizeText(-1536, true), "-1.5K");
  // The share is passed as a fraction of one, not as a percentage.
  EXPECT_EQ(ShareText(0.62), "62.0%");
}

// A comma, a quote or a line break calls for quoting. Quotes inside are doubled, and line breaks
// stay as they are within the quoted field.
TEST(CsvFieldTest, QuotesOnlyWhatRfc4180Requires) {
  const struct {
    const char* field;
    const char* written;
  } cases[] = {{"2048", "2048"},         {"", ""},
               {"a,b", "\"a,b\""},       {"say \"hi\"", "\"say \"\"hi\"\"\""},
               {"two\r\nlines", "\"two\r\nlines\""}, {"lf\n", "\"lf\n\""}};
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.field), c.written) << c.field;
}

// The figures are computed from survey::sizeList, which is shared by the whole process. Resetting
// it before and after each test keeps sizes from leaking between tests.
class ReportWritersTest : public ::testing::Test {
 protected:
  void SetUp() override { survey::ResetSizeList(); }
  void TearDown() override { survey::ResetSizeList(); }

  // Reads the list as it stands at the call, so a test must append its sizes and fill in
  // result.drive first.
  survey::SurveyFigures Figures() const {
    return survey::ComputeFigures(result.drive, survey::sizeList, survey::kDefaultUnitShifts, std::nullopt);
  }

  SurveyResult result;
};

TEST_F(ReportWritersTest, AByteTotalBeyond19DigitsIsWrittenExactly) {
  // Three files of 2^63 - 1 bytes: the digit string of the pages holds at most 19 digits.
  constexpr std::uint64_t kLargest = (std::uint64_t{1} << 63) - 1;
  // 3 x (2^63 - 1) = 27670116110564327421, which has 20 digits and is also more than an unsigned
  // 64-bit integer holds. No scan runs here, so the fields a scan would fill are set by hand to
  // agree with the list.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(survey::AppendSize(kLargest));
  result.drive.fileCount = 3;
  std::strcpy(result.drive.totalBytes, "9223372036854775807");  // what the scan's digits kept
  result.summary.totalOverflowed = true;
  result.summary.complete = true;
  const survey::SurveyFigures figures = Figures();

  // The writers must take the total from the figures: the drive's own digit string holds a
  // different, smaller number.
  std::ostringstream json;
  WriteJsonReport(json, {"D:", "/d"}, result, &figures);
  EXPECT_NE(json.str().find("  \"totalBytes\": \"27670116110564327421\",\n"), std::string::npos);

  std::ostringstream text;
  WriteTextReport(text, {"D:", "/d"}, result, &figures);
  EXPECT_NE(text.str().find("the exact total is 27670116110564327421 bytes"), std::string::npos);
  EXPECT_NE(text.str().find("Bytes: 27670116110564327421"), std::string::npos);
}

TEST_F(ReportWritersTest, TheSurveyedLineShowsControlCharactersAsQuestionMarks) {
  std::ostringstream text;
  const survey::SurveyFigures figures = Figures();
  // The literal is split before the c because a hex escape takes in as many hex digits as follow,
  // and \x7fc would be one escape. The three control bytes, 0x1b, 0x07 and 0x7f, each become one
  // question mark, while the two-byte é is kept.
  WriteTextReport(text, {"x", "/t/a\x1b[2Jb\x07\x7f" "c\xc3\xa9"}, result, &figures);
  EXPECT_NE(text.str().find("Surveyed: /t/a?[2Jb??c\xc3\xa9\n"), std::string::npos);
  EXPECT_EQ(text.str().find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace report
