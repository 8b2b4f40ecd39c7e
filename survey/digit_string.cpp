#include "survey/digit_string.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace survey {
namespace {

constexpr std::size_t kBufferSize = sizeof(DigitString::digits);

// The digits of `text` without leading zeros ("0" stays "0", "" stays ""); false when `text`
// holds anything but digits or more significant digits than a DigitString can hold.
bool SignificantDigits(std::string_view text, std::string_view& out) {
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  const std::size_t first = text.find_first_not_of('0');
  if (first == std::string_view::npos) {
    out = text.empty() ? text : text.substr(text.size() - 1);
  } else {
    out = text.substr(first);
  }
  return out.size() <= kMaxDigits;
}

// The length of `value`; false when it is unterminated or holds a non-digit.
bool DigitCount(const DigitString& value, std::size_t& length) {
  length = strnlen(value.digits, kBufferSize);
  if (length > kMaxDigits) return false;
  return std::all_of(value.digits, value.digits + length, [](char c) { return c >= '0' && c <= '9'; });
}

int DigitAt(const DigitString& value, std::size_t length, std::size_t i) {
  return i < length ? value.digits[i] - '0' : 0;
}

// Digit i (least significant first) of ordinary decimal text.
int TextDigitAt(std::string_view text, std::size_t i) {
  return i < text.size() ? text[text.size() - 1 - i] - '0' : 0;
}

void Store(DigitString& target, const char* digits, std::size_t count) {
  std::memcpy(target.digits, digits, count);
  target.digits[count] = '\0';
}

}  // namespace

bool AddDigits(DigitString& acc, std::string_view text) {
  std::string_view addend;
  std::size_t accLength = 0;
  if (!SignificantDigits(text, addend) || !DigitCount(acc, accLength)) return false;

  const std::size_t width = std::max(accLength, addend.size());
  char sum[kMaxDigits + 1];
  int carry = 0;
  for (std::size_t i = 0; i < width; ++i) {
    int digit = DigitAt(acc, accLength, i) + TextDigitAt(addend, i) + carry;
    carry = digit >= 10 ? 1 : 0;
    sum[i] = static_cast<char>('0' + digit - 10 * carry);
  }
  std::size_t length = width;
  if (carry != 0) {
    if (length == kMaxDigits) return false;
    sum[length++] = '1';
  }
  Store(acc, sum, length);
  return true;
}

bool SubtractDigits(DigitString& acc, std::string_view text) {
  std::string_view subtrahend;
  std::size_t accLength = 0;
  if (!SignificantDigits(text, subtrahend) || !DigitCount(acc, accLength)) return false;

  const std::size_t width = std::max(accLength, subtrahend.size());
  char difference[kMaxDigits];
  int borrow = 0;
  for (std::size_t i = 0; i < width; ++i) {
    int digit = DigitAt(acc, accLength, i) - TextDigitAt(subtrahend, i) - borrow;
    borrow = digit < 0 ? 1 : 0;
    difference[i] = static_cast<char>('0' + digit + 10 * borrow);
  }
  if (borrow != 0 || width == 0) {
    Store(acc, "0", 1);
    return true;
  }
  std::size_t length = width;
  while (length > 1 && difference[length - 1] == '0') --length;
  Store(acc, difference, length);
  return true;
}

bool DoubleDigits(DigitString& acc, unsigned times) {
  std::size_t length = 0;
  if (!DigitCount(acc, length)) return false;
  char work[kMaxDigits];
  std::memcpy(work, acc.digits, length);
  for (unsigned round = 0; round < times; ++round) {
    int carry = 0;
    for (std::size_t i = 0; i < length; ++i) {
      int digit = 2 * (work[i] - '0') + carry;
      carry = digit >= 10 ? 1 : 0;
      work[i] = static_cast<char>('0' + digit - 10 * carry);
    }
    if (carry != 0) {
      if (length == kMaxDigits) return false;
      work[length++] = '1';
    }
  }
  Store(acc, work, length);
  return true;
}

int CompareDigits(const DigitString& a, const DigitString& b) {
  // Lengths without leading zeros (held at the most significant end).
  std::size_t lengthA = strnlen(a.digits, kBufferSize);
  std::size_t lengthB = strnlen(b.digits, kBufferSize);
  while (lengthA > 0 && a.digits[lengthA - 1] == '0') --lengthA;
  while (lengthB > 0 && b.digits[lengthB - 1] == '0') --lengthB;
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  for (std::size_t i = lengthA; i-- > 0;) {
    if (a.digits[i] != b.digits[i]) return a.digits[i] < b.digits[i] ? -1 : 1;
  }
  return 0;
}

std::string GroupThousands(const DigitString& value) {
  const std::size_t length = strnlen(value.digits, kBufferSize);
  std::string grouped;
  grouped.reserve(length + length / 3);
  for (std::size_t k = 0; k < length; ++k) {
    if (k > 0 && k % 3 == 0) grouped.push_back(',');
    grouped.push_back(value.digits[k]);
  }
  std::reverse(grouped.begin(), grouped.end());
  return grouped;
}

std::string FormatCount(std::uint32_t value) {
  // Ten digits, three commas and the terminator.
  constexpr std::size_t kCountBufferSize = 14;
  char text[kCountBufferSize] = {};
  std::to_chars(text, text + kCountBufferSize - 1, value);
  // A comma before every full group of three digits above the lowest, counted from the right.
  const std::size_t length = std::strlen(text);
  for (std::size_t digitsRight = 3; digitsRight < length; digitsRight += 3) {
    InsertChar(text, kCountBufferSize, length - digitsRight, ',');
  }
  return text;
}

bool InsertChar(char* buffer, std::size_t capacity, std::size_t position, char ch) {
  const std::size_t length = strnlen(buffer, capacity);
  if (length + 2 > capacity || position > length) return false;
  std::memmove(buffer + position + 1, buffer + position, length - position + 1);
  buffer[position] = ch;
  return true;
}

bool FromDecimalText(std::string_view text, DigitString& out) {
  DigitString value;
  if (!AddDigits(value, text)) return false;
  out = value;
  return true;
}

std::string ToDecimalText(const DigitString& value) {
  std::string text(value.digits, strnlen(value.digits, kBufferSize));
  std::reverse(text.begin(), text.end());
  return text;
}

}  // namespace survey
