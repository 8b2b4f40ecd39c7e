#include "platform/kernel/walk_place.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Indices = std::vector<uint32_t>;

std::string PlaceOf(const Indices& indices) {
  std::string place;
  for (uint32_t index : indices) platform::AppendWalkIndex(place, index);
  return place;
}

TEST(WalkPlaceTest, SmallIndicesTakeFewBytes) {
  const struct {
    uint32_t index;
    size_t bytes;
  } cases[] = {{0, 1}, {127, 1}, {128, 2}, {16511, 2}, {16512, 5}, {UINT32_MAX, 5}};
  for (const auto& c : cases) EXPECT_EQ(PlaceOf({c.index}).size(), c.bytes) << c.index;
}

// Every place of up to three indices from either side of each change of code length: the bytes
// of two places compare as their indices do, one after the other, and only equal indices give
// equal places.
TEST(WalkPlaceTest, PlacesCompareAsTheirIndicesDo) {
  const uint32_t edges[] = {0, 1, 127, 128, 129, 255, 256, 16511, 16512, 16513, 65536, UINT32_MAX - 1, UINT32_MAX};
  std::vector<Indices> walks{{}};
  for (size_t from = 0, depth = 0; depth < 3; ++depth) {
    const size_t to = walks.size();
    for (size_t w = from; w < to; ++w) {
      for (uint32_t edge : edges) {
        Indices deeper = walks[w];
        deeper.push_back(edge);
        walks.push_back(deeper);
      }
    }
    from = to;
  }
  std::vector<std::string> places;
  for (const Indices& walk : walks) places.push_back(PlaceOf(walk));
  for (size_t a = 0; a < walks.size(); ++a) {
    for (size_t b = 0; b < walks.size(); ++b) {
      ASSERT_EQ(places[a] < places[b], walks[a] < walks[b]) << a << " against " << b;
      ASSERT_EQ(places[a] == places[b], a == b) << a << " against " << b;
    }
  }
}

}  // namespace
