// How the reports write sizes and shares: exact bytes, or short human forms (1.5K, 3.2M, 7.1G).
#pragma once

#include <string>

#include "survey/byte_count.h"

namespace report {

// Exact decimal bytes; with `human`, sizes of 1024 bytes and more in 1024s with one decimal and
// the unit letter (K, M, G, T, P, E, Z, Y), rounded to the nearest tenth.
std::string SizeText(survey::ByteCount bytes, bool human);
std::string SignedSizeText(survey::SignedByteCount bytes, bool human);

// A share from 0 to 1 as a percentage with one decimal: "62.0%".
std::string ShareText(double share);
// A share from 0 to 1 as a fraction with six decimals, as JSON and CSV carry it: "0.620000".
std::string FractionText(double share);

}  // namespace report
