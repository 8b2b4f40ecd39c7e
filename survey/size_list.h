// The size of every file the last scan recorded, in the order met, in one growable block of the
// global heap: 8 bytes a file and nothing else per file.
#pragma once

#include <cstdint>

namespace survey {

// The block grows by this many entries at a time.
constexpr std::uint32_t kSizeListStep = 10000;

struct SizeList {
  std::uint64_t* sizes = nullptr;  // none until the first append; zero-filled as it grows
  std::int32_t sizeCount = 0;      // entries in use
  std::uint32_t sizeCapacity = kSizeListStep;  // entries the block holds (or will hold first)
};

// The one list of the program. The scan restarts it; the statistics and the slack estimate read it.
extern SizeList sizeList;

// Appends one size; false when the list cannot grow (it is then left as it was).
bool AppendSize(std::uint64_t size);
// Releases the storage: the list reads as empty and the next append allocates anew.
void FreeSizes();
// FreeSizes, and the capacity back to its first step: the list as at program start.
void ResetSizeList();

}  // namespace survey
