#include "survey/size_percentiles.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <new>
#include <span>
#include <vector>

#include "survey/byte_count.h"

namespace survey {
namespace {

// The first pass sorts sizes into buckets of a floating-point kind: sizes below 512 each have a
// bucket of their own; above, every power-of-two class is split into 256 buckets by the 8 bits
// after its leading one. Each later pass splits every bucket still holding a wanted rank into
// 2^kRefineBits parts, so any rank is pinned down within six passes.
constexpr int kMantissaBits = 8;
constexpr std::uint64_t kExactBuckets = std::uint64_t{1} << (kMantissaBits + 1);  // 512
constexpr int kFirstWideWidth = kMantissaBits + 2;  // bit width of the first size above them
constexpr std::size_t kFirstPassBuckets =
    kExactBuckets + (64 - kFirstWideWidth + 1) * (std::size_t{1} << kMantissaBits);
constexpr int kRefineBits = 10;
// Sizes a pass over the whole list gathers, at most, from the ranges it refines: when they all
// fit, the later passes go over these alone. A fixed 512 KiB, where a pass over a million sizes
// took as long as the first.
constexpr std::size_t kMostGathered = std::size_t{1} << 16;

using Cell = PercentileCell;

std::size_t FirstBucket(std::uint64_t size) {
  if (size < kExactBuckets) return static_cast<std::size_t>(size);
  const int width = std::bit_width(size);
  const int shift = width - 1 - kMantissaBits;
  const std::uint64_t top = (size >> shift) - (std::uint64_t{1} << kMantissaBits);
  return kExactBuckets + (static_cast<std::size_t>(width - kFirstWideWidth) << kMantissaBits) + top;
}

// The sizes bucket `bucket` holds, as its lowest size and its span (highest minus lowest).
void FirstBucketRange(std::size_t bucket, std::uint64_t& low, std::uint64_t& span) {
  if (bucket < kExactBuckets) {
    low = bucket;
    span = 0;
    return;
  }
  const std::size_t wide = bucket - kExactBuckets;
  const int width = static_cast<int>(wide >> kMantissaBits) + kFirstWideWidth;
  const int shift = width - 1 - kMantissaBits;
  const std::uint64_t top = (wide & ((std::size_t{1} << kMantissaBits) - 1)) + (std::uint64_t{1} << kMantissaBits);
  low = top << shift;
  span = (std::uint64_t{1} << shift) - 1;
}

// One wanted rank: the smallest size whose cumulative weight (files, or bytes) reaches `want`.
// The search keeps the range of sizes that holds it and the weight of all sizes below it.
struct Search {
  bool byBytes = false;
  ByteCount want = 0;
  std::uint64_t low = 0;
  std::uint64_t span = 0;
  ByteCount before = 0;
};

ByteCount Weight(const Cell& cell, bool byBytes) { return byBytes ? cell.bytes : ByteCount{cell.files}; }

// Narrows `search` to the cell of `cells` where its cumulative weight is reached; cell i covers
// sizes from low + (i << shift) on.
void Narrow(Search& search, const Cell* cells, std::size_t count, int shift) {
  ByteCount cumulative = search.before;
  for (std::size_t i = 0; i < count; ++i) {
    const ByteCount weight = Weight(cells[i], search.byBytes);
    if (cumulative + weight >= search.want) {
      search.before = cumulative;
      search.low += std::uint64_t{i} << shift;
      search.span = shift == 0 ? 0 : (std::uint64_t{1} << shift) - 1;
      return;
    }
    cumulative += weight;
  }
  assert(false && "a wanted weight above the total");
}

void FirstPass(std::span<const std::uint64_t> sizes, const PercentileCombiner& combine, std::vector<Search>& searches) {
  std::vector<Cell> cells(kFirstPassBuckets);
  for (const std::uint64_t size : sizes) {
    Cell& cell = cells[FirstBucket(size)];
    ++cell.files;
    cell.bytes += size;
  }
  if (combine) combine(cells);
  for (Search& search : searches) {
    ByteCount cumulative = 0;
    for (std::size_t b = 0; b < kFirstPassBuckets; ++b) {
      const ByteCount weight = Weight(cells[b], search.byBytes);
      if (cumulative + weight >= search.want) {
        search.before = cumulative;
        FirstBucketRange(b, search.low, search.span);
        break;
      }
      cumulative += weight;
    }
  }
}

// One pass over `sizes` that splits every distinct range still open into 2^kRefineBits cells
// (fewer for a narrower range) and narrows the searches within it. Ranges of two searches are
// either the same or apart, since all are cut from the same grid. With `gather`, also keeps the
// sizes within the ranges there, up to kMostGathered; answers whether it kept them all. A later
// range lies within one of this pass, so those sizes are all a later pass needs to look at.
bool RefinePass(std::span<const std::uint64_t> sizes, const PercentileCombiner& combine, std::vector<Search>& searches,
                std::vector<std::uint64_t>* gather) {
  struct Range {
    std::uint64_t low;
    std::uint64_t span;
    int shift;
    std::size_t cellCount;
    std::size_t firstCell;
  };
  std::vector<Range> ranges;
  std::size_t cellTotal = 0;
  for (const Search& search : searches) {
    if (search.span == 0) continue;
    const bool known = std::any_of(ranges.begin(), ranges.end(),
                                   [&](const Range& r) { return r.low == search.low && r.span == search.span; });
    if (known) continue;
    const int bits = std::bit_width(search.span);  // the span is 2^bits - 1
    const int shift = std::max(0, bits - kRefineBits);
    const std::size_t cellCount = std::size_t{1} << (bits - shift);
    ranges.push_back({search.low, search.span, shift, cellCount, cellTotal});
    cellTotal += cellCount;
  }
  std::vector<Cell> cells(cellTotal);
  bool gatheredAll = gather != nullptr;
  for (const std::uint64_t size : sizes) {
    for (const Range& range : ranges) {
      if (size - range.low <= range.span) {
        Cell& cell = cells[range.firstCell + ((size - range.low) >> range.shift)];
        ++cell.files;
        cell.bytes += size;
        if (gatheredAll && gather->size() < kMostGathered) {
          gather->push_back(size);  // within the capacity reserved
        } else {
          gatheredAll = false;
        }
        break;
      }
    }
  }
  if (combine) combine(cells);
  for (Search& search : searches) {
    if (search.span == 0) continue;
    for (const Range& range : ranges) {
      if (range.low != search.low || range.span != search.span) continue;
      Narrow(search, cells.data() + range.firstCell, range.cellCount, range.shift);
      break;
    }
  }
  return gatheredAll;
}

}  // namespace

std::uint64_t NearestRank(std::uint64_t count, unsigned tenthsOfPercent) {
  assert(count != 0 && tenthsOfPercent <= 1000);
  const ByteCount scaled = ByteCount{count} * tenthsOfPercent;
  const std::uint64_t rank = static_cast<std::uint64_t>((scaled + 999) / 1000);
  return std::max<std::uint64_t>(rank, 1);
}

SizePercentiles ComputePercentiles(const SizeList& list, const PercentileCombiner& combine) {
  SizePercentiles result;
  Cell all{list.sizeCount > 0 ? static_cast<std::uint64_t>(list.sizeCount) : 0, SumSizes(list)};
  if (combine) combine(std::span<Cell>(&all, 1));
  if (all.files == 0) return result;
  const std::uint64_t count = all.files;
  const ByteCount total = all.bytes;

  std::vector<Search> searches;
  for (const PercentilePoint& point : kPercentilePoints) {
    searches.push_back({false, NearestRank(count, point.tenthsOfPercent), 0, 0, 0});
  }
  if (total != 0) searches.push_back({true, (total + 1) / 2, 0, 0, 0});

  const std::span<const std::uint64_t> listed(list.sizes, list.sizes != nullptr ? static_cast<std::size_t>(list.sizeCount) : 0);
  FirstPass(listed, combine, searches);
  // Passes go over the whole list until one gathers all the sizes the later ones need; without
  // the memory to gather, every pass goes over the whole list.
  std::vector<std::uint64_t> gathered;
  bool gathering = listed.size() > 0;
  if (gathering) {
    try {
      gathered.reserve(std::min(listed.size(), kMostGathered));
    } catch (const std::bad_alloc&) {
      gathering = false;
    }
  }
  std::span<const std::uint64_t> sizes = listed;
  while (std::any_of(searches.begin(), searches.end(), [](const Search& s) { return s.span != 0; })) {
    if (!gathering) {
      RefinePass(sizes, combine, searches, nullptr);
      continue;
    }
    gathered.clear();
    if (RefinePass(sizes, combine, searches, &gathered)) {
      sizes = gathered;
      gathering = false;
    }
  }

  for (std::size_t k = 0; k < kPercentileCount; ++k) result.values[k] = searches[k].low;
  if (total != 0) result.byteMedian = searches.back().low;
  result.mean = static_cast<double>(static_cast<long double>(total) / static_cast<long double>(count));
  return result;
}

}  // namespace survey
