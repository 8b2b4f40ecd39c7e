#include "framework/clipboard_text.h"

#include <cstring>

namespace framework {

bool PutClipboardText(HWND owner, std::string_view text) {
  if (text.empty()) return false;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);  // zero-filled: terminated
  if (block == nullptr) return false;
  std::memcpy(block, text.data(), text.size());
  if (!OpenClipboard(owner)) {
    GlobalFree(block);
    return false;
  }
  const bool emptied = EmptyClipboard() != FALSE;
  const bool taken = emptied && SetClipboardData(CF_TEXT, block) != nullptr;
  if (!taken) GlobalFree(block);  // still ours when the clipboard did not take it
  // Closed whether or not the block was taken, because no other window can open the clipboard
  // until then.
  const bool offered = CloseClipboard() != FALSE;
  return taken && offered;
}

}  // namespace framework
