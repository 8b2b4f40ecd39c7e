// The global heap: fixed, zero-filled blocks whose handle is the block's address.
//
// Each block carries a small header with its size, so that growth can zero-fill exactly the
// new part, and a tag that catches pointers that never came from this heap.
#include <cstdlib>
#include <cstring>

#include "platform/kernel/kernel_testing.h"
#include "platform/win32_kernel.h"

namespace {

constexpr uint64_t kBlockTag = 0x5A4F52414D41484Bull;

// Keeps the payload as aligned as malloc's own blocks.
struct alignas(std::max_align_t) BlockHeader {
  uint64_t tag;
  size_t bytes;
};

// Counts down to the heap call that the test seam makes fail; 0 means none.
int callsUntilFailure = 0;

bool InjectedFailure() {
  if (callsUntilFailure == 0) return false;
  return --callsUntilFailure == 0;
}

BlockHeader* HeaderOf(HGLOBAL block) {
  auto* header = static_cast<BlockHeader*>(block) - 1;
  return header->tag == kBlockTag ? header : nullptr;
}

bool SizeFits(SIZE_T bytes) { return bytes <= SIZE_MAX - sizeof(BlockHeader); }

}  // namespace

HGLOBAL GlobalAlloc(UINT /*flags: every block is fixed and zero-filled*/, SIZE_T bytes) {
  if (InjectedFailure() || !SizeFits(bytes)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto* header = static_cast<BlockHeader*>(std::calloc(1, sizeof(BlockHeader) + bytes));
  if (!header) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  header->tag = kBlockTag;
  header->bytes = bytes;
  return header + 1;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT /*flags: blocks may always move*/) {
  BlockHeader* header = block ? HeaderOf(block) : nullptr;
  if (!header) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (InjectedFailure() || !SizeFits(bytes)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const size_t oldBytes = header->bytes;
  auto* grown = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + bytes));
  if (!grown) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;  // realloc left the old block as it was
  }
  if (bytes > oldBytes) std::memset(reinterpret_cast<char*>(grown + 1) + oldBytes, 0, bytes - oldBytes);
  grown->bytes = bytes;
  return grown + 1;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  if (!block) return nullptr;
  BlockHeader* header = HeaderOf(block);
  if (!header) {
    SetLastError(ERROR_INVALID_HANDLE);
    return block;
  }
  std::free(header);
  return nullptr;
}

SIZE_T GlobalSize(HGLOBAL block) {
  const BlockHeader* header = block ? HeaderOf(block) : nullptr;
  if (!header) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return header->bytes;
}

namespace platform::testing {

void FailNthAllocation(int n) { callsUntilFailure = n > 0 ? n : 0; }

}  // namespace platform::testing

