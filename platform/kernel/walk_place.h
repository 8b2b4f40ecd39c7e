// A folder's place in a depth-first walk: the entry indices leading to it from the first folder,
// coded so that places compare as their bytes do (one memcmp), in walk order. An index below 128
// takes one byte, one below 16,512 two, any other five: places of the folders of ordinary trees
// stay within a string's inline storage, and neighbours in the walk compare in a few bytes.
// The codes are prefix-free and those of larger indices compare higher, so the first code in
// which two places differ decides, as the first index in which they differ does; a place before
// every place below it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The most bytes the code of one index takes.
constexpr size_t kLongestWalkIndex = 5;

// Appends the code of `index` to `place`. May throw std::bad_alloc.
void AppendWalkIndex(std::string& place, uint32_t index);

}  // namespace platform
