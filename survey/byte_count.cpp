#include "survey/byte_count.h"

#include <algorithm>

namespace survey {

std::string DecimalText(ByteCount value) {
  std::string text;
  do {
    text.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  std::reverse(text.begin(), text.end());
  return text;
}

std::string SignedDecimalText(SignedByteCount value) {
  if (value >= 0) return DecimalText(static_cast<ByteCount>(value));
  // The magnitude of the most negative value still fits the unsigned type.
  return "-" + DecimalText(ByteCount{0} - static_cast<ByteCount>(value));
}

ByteCount SumSizes(const SizeList& list) {
  ByteCount total = 0;
  for (std::int32_t i = 0; i < list.sizeCount; ++i) total += list.sizes[i];
  return total;
}

}  // namespace survey
