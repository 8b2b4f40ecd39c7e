/*
 * Pins down decimal arithmetic on numbers kept as digit text with the lowest digit first. Operands
 * are ordinary decimal text, highest digit first, so many cases show the same number in both
 * directions. Tests either load a stored form directly through a helper and compare the raw
 * digits, or go through the conversions to and from decimal text. Results are limited to nineteen
 * digits, and an operation that refuses must leave its target as it was.
 */
#include "survey/digit_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace survey {
namespace {

// A DigitString holding `raw` as stored (least significant digit first).
DigitString Raw(const char* raw) {
  // strcpy checks no length: `raw` and its terminator must fit in the digits array.
  DigitString value;
  std::strcpy(value.digits, raw);
  return value;
}

struct ArithmeticCase {
  const char* start;  // stored form, least significant first
  const char* operand;
  const char* stored;  // expected stored form afterwards
};

// 99 + 1 is 100, stored as "001"; 5 + 1000 is 1005, stored as "5001". An empty number plus an
// empty text stays empty and does not become "0", and nineteen nines plus 0 shows that the limit
// itself is accepted.
TEST(AddDigitsTest, AddsDecimalTextIntoTheStoredDigits) {
  const ArithmeticCase cases[] = {
      {"99", "1", "001"},
      {"", "123", "321"},
      {"0", "0", "0"},
      {"5", "1000", "5001"},
      {"9999999999999999999", "0", "9999999999999999999"},
      {"1", "007", "8"},  // leading zeros of the text add no digits
      {"", "", ""},
  };
  for (const ArithmeticCase& c : cases) {
    DigitString acc = Raw(c.start);
    EXPECT_TRUE(AddDigits(acc, c.operand)) << c.start << " + " << c.operand;
    EXPECT_STREQ(acc.digits, c.stored) << c.start << " + " << c.operand;
  }
}

TEST(AddDigitsTest, RefusesWhatDoesNotFitAndLeavesTheTargetAlone) {
  // Reads the same in both directions, so it serves as stored form and as decimal text.
  const char* nineteenNines = "9999999999999999999";
  const struct {
    const char* start;
    const char* operand;
  } refused[] = {
      {nineteenNines, "1"},                 // the sum needs 20 digits
      {"1", "10000000000000000000"},        // 20-digit operand
      {"1", "12a"},                         // not a number
      {"1", "-5"},
  };
  for (const auto& c : refused) {
    DigitString acc = Raw(c.start);
    EXPECT_FALSE(AddDigits(acc, c.operand)) << c.operand;
    // Matters most for nineteen nines plus 1: the carry runs through every digit before the
    // overflow shows, so adding in place without a way back would leave zeros here.
    EXPECT_STREQ(acc.digits, c.start) << c.operand;
  }
}

// The sum lies above the signed 64-bit maximum but still has nineteen digits, so a detour through
// a signed 64-bit integer would fail.
TEST(AddDigitsTest, SumsTheLargestFileSizesExactly) {
  DigitString total;
  ASSERT_TRUE(FromDecimalText("0", total));
  ASSERT_TRUE(AddDigits(total, "4294967296"));           // 4 GiB
  ASSERT_TRUE(AddDigits(total, "9223372036854775807"));  // the largest file size
  EXPECT_EQ(ToDecimalText(total), "9223372041149743103");
}

// The zeros dropped are those at the end of the stored text. 12345 - 2345 is 10000, stored as
// "00001", and its zeros in front are real digits that must stay.
TEST(SubtractDigitsTest, SubtractsAndDropsLeadingZeros) {
  const ArithmeticCase cases[] = {
      {"0001", "999", "1"},   // 1000 - 999
      {"54321", "2345", "00001"},  // 12345 - 2345
      {"0001", "1000", "0"},  // a number minus itself
      {"1", "", "1"},
      {"1", "2", "0"},        // a greater subtrahend gives 0
      {"0001", "1000000", "0"},
  };
  for (const ArithmeticCase& c : cases) {
    DigitString acc = Raw(c.start);
    EXPECT_TRUE(SubtractDigits(acc, c.operand)) << c.start << " - " << c.operand;
    EXPECT_STREQ(acc.digits, c.stored) << c.start << " - " << c.operand;
  }
}

// An operand of 21 digits is refused with false, unlike a merely greater one, which succeeds and
// gives 0.
TEST(SubtractDigitsTest, RefusesAnOversizedOperand) {
  DigitString acc = Raw("5");
  EXPECT_FALSE(SubtractDigits(acc, "123456789012345678901"));
  EXPECT_STREQ(acc.digits, "5");
}

TEST(DoubleDigitsTest, MultipliesByPowersOfTwo) {
  DigitString one = Raw("1");
  // The second argument is a count of doublings, not a factor: 15 gives 2^15 = 32768.
  ASSERT_TRUE(DoubleDigits(one, 15));
  EXPECT_EQ(ToDecimalText(one), "32768");

  DigitString unchanged = Raw("1");
  ASSERT_TRUE(DoubleDigits(unchanged, 0));
  EXPECT_STREQ(unchanged.digits, "1");

  // The largest 32-bit cluster count times 32768 fits with room to spare.
  DigitString clusters;
  ASSERT_TRUE(FromDecimalText("4294967295", clusters));
  ASSERT_TRUE(DoubleDigits(clusters, 15));
  EXPECT_EQ(ToDecimalText(clusters), "140737488322560");
}

TEST(DoubleDigitsTest, RefusesAResultBeyondNineteenDigits) {
  DigitString value;
  ASSERT_TRUE(FromDecimalText("1", value));
  ASSERT_TRUE(DoubleDigits(value, 63));  // 2^63 has 19 digits
  const std::string before = ToDecimalText(value);
  EXPECT_EQ(before, "9223372036854775808");
  // One more doubling would give 18446744073709551616, which has 20 digits.
  EXPECT_FALSE(DoubleDigits(value, 1));
  EXPECT_EQ(ToDecimalText(value), before);
}

TEST(CompareDigitsTest, OrdersByValue) {
  DigitString small, large, same;
  ASSERT_TRUE(FromDecimalText("999", small));
  ASSERT_TRUE(FromDecimalText("1000", large));
  same = Raw("99900");  // 999 with zeros above its top digit
  // The sign alone carries the result; "999" and "1000" also differ in length, so comparing text
  // from the left would order them wrongly.
  EXPECT_LT(CompareDigits(small, large), 0);
  EXPECT_GT(CompareDigits(large, small), 0);
  EXPECT_EQ(CompareDigits(small, same), 0);
  // A number with no digits counts as zero.
  EXPECT_EQ(CompareDigits(DigitString{}, Raw("0")), 0);
}

TEST(GroupThousandsTest, PutsACommaBetweenGroupsOfThree) {
  const struct {
    const char* decimal;
    const char* grouped;
  } cases[] = {
      {"0", "0"},
      {"999", "999"},
      {"1000", "1,000"},
      {"1000000", "1,000,000"},
      {"9223372036854775807", "9,223,372,036,854,775,807"},
  };
  for (const auto& c : cases) {
    DigitString value;
    ASSERT_TRUE(FromDecimalText(c.decimal, value));
    EXPECT_EQ(GroupThousands(value), c.grouped);
  }
  // Without digits the text is empty, not "0".
  EXPECT_EQ(GroupThousands(DigitString{}), "");
}

// The last two values exceed the signed 32-bit maximum and would come out negative if the count
// were taken as signed.
TEST(FormatCountTest, GroupsEveryThreeDigits) {
  const struct {
    std::uint32_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {999999999, "999,999,999"},
      {1000000000, "1,000,000,000"},
      {4209220479u, "4,209,220,479"},
      {4294967295u, "4,294,967,295"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatCount(c.value), c.text) << c.value;
}

TEST(InsertCharTest, InsertsWithinTheBufferOnly) {
  // Six bytes hold five characters and the terminator, so two insertions fill the buffer exactly.
  char text[6] = "abc";
  EXPECT_TRUE(InsertChar(text, sizeof text, 3, 'd'));  // at the terminator: appends
  EXPECT_STREQ(text, "abcd");
  EXPECT_TRUE(InsertChar(text, sizeof text, 0, '_'));
  EXPECT_STREQ(text, "_abcd");
  EXPECT_FALSE(InsertChar(text, sizeof text, 1, 'x'));  // no room left
  EXPECT_STREQ(text, "_abcd");
  char shortText[8] = "ab";
  // Eight bytes leave room enough, so the position alone causes this refusal: the terminator is at
  // 2.
  EXPECT_FALSE(InsertChar(shortText, sizeof shortText, 3, 'x'));  // past the terminator
  EXPECT_STREQ(shortText, "ab");
}

}  // namespace
}  // namespace survey
