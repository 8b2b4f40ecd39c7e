/*
 * Formats byte counts and shares as short text for the reports.
 */
#include "report/size_text.h"

#include <cstdio>

namespace report {

std::string SizeText(survey::ByteCount bytes, bool human) {
  if (!human || bytes < 1024) return survey::DecimalText(bytes);
  static constexpr char kUnits[] = "KMGTPEZY";
  long double value = static_cast<long double>(bytes);
  int unit = -1;
  // Step up while the value would round to 1024.0 or more in the current unit.
  while ((value >= 1023.95L || unit < 0) && unit + 1 < static_cast<int>(sizeof kUnits - 1)) {
    // At least one division is made, so 1536 gives 1.5K. For 1048550, 1023.97K would print as
    // 1024.0K, so it moves on to 1.0M.
    value /= 1024;
    ++unit;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%.1Lf%c", value, kUnits[unit]);
  return text;
}

std::string SignedSizeText(survey::SignedByteCount bytes, bool human) {
  if (bytes >= 0) return SizeText(static_cast<survey::ByteCount>(bytes), human);
  // Subtracting in the unsigned type avoids the overflow that negating the lowest signed value
  // would cause.
  return "-" + SizeText(survey::ByteCount{0} - static_cast<survey::ByteCount>(bytes), human);
}

std::string ShareText(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", share * 100.0);
  return text;
}

std::string FractionText(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", share);
  return text;
}

}  // namespace report
