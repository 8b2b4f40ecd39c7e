// sizorama-report merge: the surveys of two halves of a tree merge into the survey of the whole,
// to the byte, with percentiles within the stated bound; what cannot be merged is refused with
// one line and nothing written. And the JSON reader the merge reads surveys with.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "report/json_reader.h"
#include "report_process.h"
#include "survey/size_histogram.h"
#include "tests/support/temp_tree.h"

namespace report::testing {
namespace {

using test_support::TempTree;

// Drives the report program from outside: a test fills `tree` with files, Survey saves the
// program's JSON for a folder into `scratch`, and Run then gives those saved files to the merge
// command. What comes back is judged by exit code, standard output and standard error, and JSON
// output is read with ReadJson so that figures compare key by key. Surveys live in their own tree,
// so that writing one does not change the folder the next one counts. The last test needs no
// process and calls the reader directly.
class SurveyMergeTest : public ::testing::Test {
 protected:
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return RunReport(arguments, scratch.Root(), {{"SIZORAMA_DRIVES="}});
  }

  // Surveys `folder` as JSON into the scratch file `name`; answers its path.
  std::string Survey(const std::string& folder, const std::string& name) {
    // The units are spelled out because surveys merge only when their allocation units agree; the
    // "other units" case below leaves this option away and is refused.
    const ProcessResult result = Run({"--json", "--cluster-sizes", "512,4k,1M", folder});
    // An ASSERT cannot stand here, since it returns without a value and this function answers a
    // string. After a failed survey the test goes on with whatever was printed.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string path = scratch.PathOf(name);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before another process reads it.
    std::ofstream(path) << result.out;
    return path;
  }

  static JsonValue Parse(const std::string& text) {
    std::string error;
    std::optional<JsonValue> value = ReadJson(text, error);
    EXPECT_TRUE(value.has_value()) << error;
    // Text that does not parse has already failed the test above; an empty value lets the caller
    // go on without reading an empty optional.
    return value.value_or(JsonValue{});
  }

  // The reader keeps a number as its spelling, so it is converted only here. std::stod throws on a
  // value whose text is not a number.
  static double Number(const JsonValue& value) { return std::stod(value.text); }

  TempTree tree;
  TempTree scratch;
};

TEST_F(SurveyMergeTest, TwoHalvesMergeIntoTheWholeToTheByte) {
  for (int i = 1; i <= 150; ++i) {
    // The halves have different spreads, 37 to 5550 bytes on the left and 131 to 2947500 on the
    // right, so the percentiles of the whole cannot be had from one half alone.
    tree.AddFile("left/f" + std::to_string(i), static_cast<std::uint64_t>(i) * 37);
    tree.AddFile("right/deeper/g" + std::to_string(i), static_cast<std::uint64_t>(i) * i * 131);
  }
  // The extremes: a size of zero, and one of 5368709120 bytes, which does not fit 32 bits.
  tree.AddFile("left/empty", 0);
  tree.AddFile("right/sparse", 5ull << 30);
  const std::string whole = Survey(tree.Root(), "whole.json");
  const std::string left = Survey(tree.PathOf("left"), "left.json");
  const std::string right = Survey(tree.PathOf("right"), "right.json");

  const ProcessResult merged = Run({"merge", "--json", left, right});
  ASSERT_EQ(merged.exitCode, 0) << merged.err;
  EXPECT_EQ(merged.err, "");
  std::ifstream wholeFile(whole);
  const JsonValue expected = Parse(std::string(std::istreambuf_iterator<char>(wholeFile), {}));
  const JsonValue got = Parse(merged.out);

  // Every figure of the whole, in its order; the merge adds two keys before the version.
  std::vector<std::string> expectedKeys, gotKeys;
  for (const auto& member : expected.members) expectedKeys.push_back(member.first);
  for (const auto& member : got.members) {
    // The two added keys are dropped wherever they stand, so this comparison does not fix their
    // place, only the order of the others.
    if (member.first != "percentilesApproximate" && member.first != "mergedTargets") gotKeys.push_back(member.first);
  }
  EXPECT_EQ(gotKeys, expectedKeys);

  // Names of the run, a live figure of the drive, and the root folder the halves lack.
  const std::set<std::string> apart = {"target", "root", "freeClusters", "folderCount", "percentiles", "byteMedian"};
  for (const auto& [key, value] : expected.members) {
    if (apart.count(key) != 0) continue;
    const JsonValue* mergedValue = got.Find(key);
    // Stops before a missing key is dereferenced on the next line.
    ASSERT_NE(mergedValue, nullptr) << key;
    EXPECT_TRUE(*mergedValue == value) << key;
  }
  // The whole counts its root, left, right and deeper, 4 folders; the halves count 1 and 2, which
  // add up to 3.
  EXPECT_EQ(Number(*got.Find("folderCount")) + 1, Number(*expected.Find("folderCount")));

  // The bound is taken from the merged output and then held against the histogram's constant, so
  // the promise printed to the user cannot drift from the one in the code.
  const double bound = Number(*got.Find("percentilesApproximate")->Find("relativeBound"));
  EXPECT_DOUBLE_EQ(bound, survey::kHistogramRelativeBound);
  for (const auto& [name, exact] : expected.Find("percentiles")->members) {
    const double read = Number(*got.Find("percentiles")->Find(name));
    // The half on top leaves room for rounding to a whole number. It matters most for small sizes:
    // at an exact value of 0 the relative part is 0 too.
    EXPECT_LE(std::abs(read - Number(exact)), bound * Number(exact) + 0.5) << name;
  }
  ASSERT_EQ(got.Find("mergedTargets")->items.size(), 2u);
  EXPECT_EQ(got.Find("mergedTargets")->items[0].text, tree.PathOf("left"));
  EXPECT_EQ(got.Find("mergedTargets")->items[1].text, tree.PathOf("right"));

  const ProcessResult text = Run({"merge", left, right});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_THAT(text.out, ::testing::HasSubstr("Merged survey of: " + tree.PathOf("left") + "\n"));
  EXPECT_THAT(text.out, ::testing::HasSubstr("The percentiles are approximate"));
}

TEST_F(SurveyMergeTest, WhatCannotBeMergedIsRefusedWithOneLineAndNothingWritten) {
  tree.AddFile("a/file", 10);
  tree.AddFile("b/file", 20);
  const std::string a = Survey(tree.PathOf("a"), "a.json");
  const std::string b = Survey(tree.PathOf("b"), "b.json");
  std::ifstream aFile(a);
  const std::string aText(std::istreambuf_iterator<char>(aFile), {});
  // Answers the path, so a broken survey can be written right inside the argument list of its
  // case. The files therefore all exist before the first case runs.
  const auto write = [this](const std::string& name, const std::string& text) {
    std::ofstream(scratch.PathOf(name)) << text;
    return scratch.PathOf(name);
  };
  std::string otherVersion = aText;
  // 18 is the length of the text searched for, quotes, colon, space and digit included. Should the
  // report's spacing change, find gives npos and replace throws, rather than leaving the text as
  // it was.
  otherVersion.replace(otherVersion.find("\"formatVersion\": 1"), 18, "\"formatVersion\": 7");
  std::string cut = aText.substr(0, aText.size() / 2);
  std::string wrongBins = aText;
  // 9 steps over the searched text to the first character in the list. That character must be a
  // whole element, since the result has to stay valid JSON for the figure check, not the parser,
  // to refuse it.
  wrongBins.replace(wrongBins.find("\"bins\": [") + 9, 1, "\"x\"");
  const std::string otherUnits = scratch.PathOf("units.json");
  std::ofstream(otherUnits) << Run({"--json", tree.PathOf("b")}).out;  // the default units

  const struct {
    const char* name;
    std::vector<std::string> arguments;
    const char* says;
  } cases[] = {
      {"not JSON", {"merge", write("text.json", "hello"), b}, "not a survey: not JSON"},
      {"cut short", {"merge", write("cut.json", cut), b}, "not a survey: not JSON"},
      {"JSON but no survey", {"merge", write("other.json", "{\"fileCount\": 3}"), b}, "no \"formatVersion\""},
      {"another version", {"merge", write("v7.json", otherVersion), b}, "format version 7"},
      {"a malformed figure", {"merge", write("bins.json", wrongBins), b}, "\"bins\" is not what a survey holds"},
      {"the same root twice", {"merge", a, b, a}, "surveys the same root as"},
      {"other units", {"merge", a, otherUnits}, "other allocation units"},
      {"a missing file", {"merge", a, scratch.PathOf("none.json")}, "cannot be read"},
      {"no file", {"merge", "--json"}, "no survey given"},
      {"an unknown option", {"merge", "--png", "x.png", a}, "unknown option"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.name;
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_THAT(result.err, ::testing::StartsWith("sizorama-report: merge: ")) << c.name;
    EXPECT_THAT(result.err, ::testing::HasSubstr(c.says)) << c.name << ": " << result.err;
    // Exactly one line break, so neither a second message nor an unfinished line passes.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.name;
  }
}

TEST(JsonReaderTest, ReadsWhatReportsHoldAndRefusesTheRest) {
  std::string error;
  const std::optional<JsonValue> value =
      ReadJson(R"({"big": 340282366920938463463374607431768211455, "s": "a\"\\\u00e9\ud83d\ude00\n", "l": [true, null, -1.5e3]})",
               error);
  ASSERT_TRUE(value.has_value()) << error;
  // This is 2^128 - 1, more than a double or a 64-bit integer holds exactly; it survives because
  // the digits are kept as text.
  EXPECT_EQ(value->Find("big")->text, "340282366920938463463374607431768211455");
  EXPECT_EQ(value->Find("s")->text, "a\"\\\xc3\xa9\xf0\x9f\x98\x80\n");
  ASSERT_EQ(value->Find("l")->items.size(), 3u);
  EXPECT_TRUE(value->Find("l")->items[0].boolean);
  EXPECT_EQ(value->Find("l")->items[2].text, "-1.5e3");

  // Among these are half a surrogate pair, text after the value and a bare tab in a string. The
  // last one is well-formed, 100 arrays inside each other, and is refused for its depth.
  const std::vector<std::string> refused = {"", "{", "[1,]", "{\"a\" 1}", "\"\\ud800\"", "01x", "[1] 2",
                                           "\"tab\there\"", std::string(100, '[') + std::string(100, ']')};
  for (const std::string& bad : refused) {
    EXPECT_FALSE(ReadJson(bad, error).has_value()) << bad;
  }
}

}  // namespace
}  // namespace report::testing
