/*
 * Keeps the recorded sizes in a single global heap block that is allocated on the first append and
 * grown when full. A failed allocation or growth changes neither the pointer, the count nor the
 * capacity, so the sizes already stored stay readable.
 */
#include "survey/size_list.h"

#include <limits>

#include "platform/win32_kernel.h"

namespace survey {

SizeList sizeList;

namespace {
// sizeCount and fileCount are 32-bit signed counts.
constexpr std::int32_t kMaxEntries = std::numeric_limits<std::int32_t>::max();
}  // namespace

bool AppendSize(std::uint64_t size) {
  // Stops before the signed count would overflow.
  if (sizeList.sizeCount == kMaxEntries) return false;
  if (sizeList.sizes == nullptr) {
    void* block = GlobalAlloc(GMEM_ZEROINIT, SIZE_T{sizeList.sizeCapacity} * sizeof(std::uint64_t));
    if (block == nullptr) return false;
    sizeList.sizes = static_cast<std::uint64_t*>(block);
  } else if (static_cast<std::uint32_t>(sizeList.sizeCount) >= sizeList.sizeCapacity) {
    const std::uint32_t grown = sizeList.sizeCapacity + kSizeListStep;
    // The block is fixed, so the returned handle is the pointer itself; GMEM_MOVEABLE here lets it
    // move to grow, and pointers taken from the list earlier may then dangle.
    void* block = GlobalReAlloc(sizeList.sizes, SIZE_T{grown} * sizeof(std::uint64_t),
                                GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (block == nullptr) return false;
    sizeList.sizes = static_cast<std::uint64_t*>(block);
    sizeList.sizeCapacity = grown;
  }
  sizeList.sizes[sizeList.sizeCount++] = size;
  return true;
}

// sizeCapacity is kept, so the next append allocates a block as large as the one released.
void FreeSizes() {
  if (sizeList.sizes != nullptr) GlobalFree(sizeList.sizes);
  sizeList.sizes = nullptr;
  sizeList.sizeCount = 0;
}

void ResetSizeList() {
  FreeSizes();
  sizeList.sizeCapacity = kSizeListStep;
}

}  // namespace survey
