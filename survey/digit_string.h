// Decimal digit strings: unsigned numbers of up to 19 digits held as ASCII digits, least significant
// digit first, with the few operations the survey needs (a running byte total, doubling and
// subtraction for the slack estimate, and grouping for display).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace survey {

// Every number below 10^19 fits, which covers any single file size (at most 2^63 - 1) and any
// byte total a real drive can hold.
constexpr std::size_t kMaxDigits = 19;

// Zero is "0"; an empty string also reads as zero. The buffer always holds its terminator.
struct DigitString {
  char digits[kMaxDigits + 1] = {};
};

// The operations below refuse (answer false, leave `acc` as it was) an operand of more than
// kMaxDigits digits, a text that is not all decimal digits, and a result that would not fit.

// Adds the value of `text` (ordinary decimal, most significant digit first) to `acc`.
bool AddDigits(DigitString& acc, std::string_view text);
// Subtracts the value of `text` (most significant digit first) from `acc` and drops leading
// zeros, keeping one digit. A subtrahend greater than `acc` gives 0.
bool SubtractDigits(DigitString& acc, std::string_view text);
// Multiplies `acc` by 2, `times` times.
bool DoubleDigits(DigitString& acc, unsigned times);

// Compares two values: negative, zero or positive as `a` is below, equal to or above `b`.
int CompareDigits(const DigitString& a, const DigitString& b);

// The number with a comma between groups of three digits ("1,000,000"); empty for an empty string.
std::string GroupThousands(const DigitString& value);
// A 32-bit count in decimal with a comma between groups of three digits: 4,294,967,295.
std::string FormatCount(std::uint32_t value);
// Inserts `ch` at `position` of the zero-terminated text in `buffer` of `capacity` bytes, moving
// the rest (terminator included) one place right. False, and nothing moved, when there is no room
// or `position` lies past the terminator.
bool InsertChar(char* buffer, std::size_t capacity, std::size_t position, char ch);

// Conversions between a DigitString and ordinary text (most significant digit first).
// FromDecimalText refuses what AddDigits refuses and leaves `out` untouched then.
bool FromDecimalText(std::string_view text, DigitString& out);
std::string ToDecimalText(const DigitString& value);

}  // namespace survey
