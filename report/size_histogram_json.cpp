/*
 * Writes a size histogram as one JSON member.
 */
#include "report/size_histogram_json.h"

namespace report {

void WriteJsonSizeHistogram(std::ostream& out, const survey::SizeHistogram& histogram) {
  out << "  \"sizeHistogram\": {\"subBucketBits\": " << survey::kHistogramSubBucketBits << ", \"buckets\": [";
  bool first = true;
  for (std::size_t b = 0; b < histogram.counts.size(); ++b) {
    if (histogram.counts[b] == 0) continue;
    // The comma follows what has been written, not the index, since the first buckets may be
    // empty.
    out << (first ? "" : ", ") << '[' << survey::HistogramBucketLow(b) << ", " << histogram.counts[b] << ']';
    first = false;
  }
  out << "]}";
}

}  // namespace report
