// A rank's share of its host's CPUs, from the affinity masks of the ranks on that host.
#include "distributed/cpu_share.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace distributed {
namespace {

// A mask of the CPUs from `first` to `last`, over two words so that the second word counts too.
CpuMask Cpus(std::size_t first, std::size_t last) {
  constexpr std::size_t kBits = sizeof(unsigned long) * 8;
  CpuMask mask(2, 0);
  for (std::size_t cpu = first; cpu <= last; ++cpu) mask[cpu / kBits] |= 1ul << (cpu % kBits);
  return mask;
}

std::vector<CpuMask> Repeated(const CpuMask& mask, std::size_t times) { return std::vector<CpuMask>(times, mask); }

TEST(CpuShareTest, RanksSplitTheCpusTheyShareAndKeepTheirOwn) {
  const struct {
    const char* name;
    std::vector<CpuMask> masks;
    std::vector<std::size_t> shares;  // by rank
  } cases[] = {
      {"alone on the host", {Cpus(0, 15)}, {16}},
      {"not bound, evenly", Repeated(Cpus(0, 15), 8), std::vector<std::size_t>(8, 2)},
      {"not bound, shares rounded", Repeated(Cpus(0, 14), 2), {8, 8}},
      {"more ranks than CPUs: one each at least", Repeated(Cpus(0, 3), 16), std::vector<std::size_t>(16, 1)},
      {"bound to a core each", {Cpus(0, 0), Cpus(1, 1), Cpus(2, 2)}, {1, 1, 1}},
      {"bound to two sockets, two ranks each",
       {Cpus(0, 7), Cpus(0, 7), Cpus(8, 15), Cpus(8, 15)}, {4, 4, 4, 4}},
      {"CPUs beyond the first word", {Cpus(60, 75), Cpus(60, 75)}, {8, 8}},
      // A rank bound to one CPU takes half of it; the rank free to run anywhere gets the rest.
      {"one bound, one free", {Cpus(0, 0), Cpus(0, 7)}, {1, 8}},
      {"a mask not known", {CpuMask{}, Cpus(0, 7)}, {0, 8}},
  };
  for (const auto& c : cases) {
    for (std::size_t rank = 0; rank < c.masks.size(); ++rank) {
      EXPECT_EQ(CpuShare(c.masks, rank), c.shares[rank]) << c.name << ", rank " << rank;
    }
  }
}

TEST(CpuShareTest, OwnMaskHoldsTheCpusThisProcessMayUse) {
  const CpuMask own = OwnCpuMask();
  ASSERT_FALSE(own.empty());
  cpu_set_t set;
  CPU_ZERO(&set);
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  std::size_t bits = 0;
  for (unsigned long word : own) bits += static_cast<std::size_t>(__builtin_popcountl(word));
  EXPECT_EQ(bits, static_cast<std::size_t>(CPU_COUNT(&set)));
}

}  // namespace
}  // namespace distributed
