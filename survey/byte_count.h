// Exact byte counts: a sum of up to 2^31 file sizes of up to 2^64 - 1 bytes each needs 95 bits,
// so totals and per-class sums are kept in 128 bits and written as decimal text.
#pragma once

#include <cstdint>
#include <string>

#include "survey/size_list.h"

namespace survey {

using ByteCount = unsigned __int128;
using SignedByteCount = __int128;

// The value in decimal, most significant digit first, without separators.
std::string DecimalText(ByteCount value);
// The same with a leading '-' for a negative value.
std::string SignedDecimalText(SignedByteCount value);

// The sum of every size of the list, exact.
ByteCount SumSizes(const SizeList& list);

}  // namespace survey
