// The report tool's own pieces: its command line, its JSON strings and its page layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report_options.h"
#include "report/report_writers.h"

namespace report {
namespace {

ParsedOptions Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "sizorama-report");
  return ParseReportOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(ReportOptionsTest, ReadsTheTargetAndTheSwitches) {
  const ParsedOptions plain = Parse({"D:"});
  EXPECT_EQ(plain.error, "");
  EXPECT_EQ(plain.options.target, "D:");
  EXPECT_FALSE(plain.options.json);

  const ParsedOptions json = Parse({"D:", "--json"});
  EXPECT_TRUE(json.options.json);
  EXPECT_EQ(json.options.target, "D:");

  const ParsedOptions dashed = Parse({"--", "-odd-folder"});
  EXPECT_EQ(dashed.error, "");
  EXPECT_EQ(dashed.options.target, "-odd-folder");

  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_EQ(Parse({"--version"}).error, "");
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
