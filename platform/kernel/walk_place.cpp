#include "platform/kernel/walk_place.h"

namespace platform {
namespace {

// Indices each code length holds, and the marks that begin the longer codes.
constexpr uint32_t kOneByteIndices = 0x80;    // 0xxxxxxx
constexpr uint32_t kTwoByteIndices = 0x4000;  // 10xxxxxx xxxxxxxx
constexpr unsigned char kTwoByteMark = 0x80;
constexpr unsigned char kFiveByteMark = 0xC0;  // then the rest in 4 bytes, most significant first

}  // namespace

void AppendWalkIndex(std::string& place, uint32_t index) {
  if (index < kOneByteIndices) {
    place.push_back(static_cast<char>(index));
    return;
  }
  index -= kOneByteIndices;
  if (index < kTwoByteIndices) {
    place.push_back(static_cast<char>(kTwoByteMark | (index >> 8)));
    place.push_back(static_cast<char>(index & 0xFF));
    return;
  }
  index -= kTwoByteIndices;
  place.push_back(static_cast<char>(kFiveByteMark));
  for (int shift = 24; shift >= 0; shift -= 8) place.push_back(static_cast<char>((index >> shift) & 0xFF));
}

}  // namespace platform
