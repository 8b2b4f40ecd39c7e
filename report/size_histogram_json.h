// The size histogram of a JSON survey: the key "sizeHistogram", written by the report and read
// back by a merge of surveys.
#pragma once

#include <ostream>
#include <string>

#include "survey/size_histogram.h"

namespace report {

// Writes `  "sizeHistogram": {"subBucketBits": 6, "buckets": [[LOW, FILES], ...]}`, no newline:
// the non-empty buckets only, each by its lowest size, in ascending order.
void WriteJsonSizeHistogram(std::ostream& out, const survey::SizeHistogram& histogram);

}  // namespace report
