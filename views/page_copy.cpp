#include "views/page_copy.h"

#include "framework/clipboard_text.h"

namespace views {

namespace {

PageTextSource pageTextSource = nullptr;

}  // namespace

void SetPageTextSource(PageTextSource source) { pageTextSource = source; }

bool CopyPageText(HWND dialog, ResultPage page) {
  if (pageTextSource == nullptr) return false;
  return framework::PutClipboardText(dialog, pageTextSource(page));
}

}  // namespace views
