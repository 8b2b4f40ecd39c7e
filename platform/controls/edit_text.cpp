/*
 * Edits a string through two positions, caret and anchor, whose span is the selection. Every
 * change leaves both within the text, which the inserting and erasing rely on.
 */
#include "platform/controls/edit_text.h"

#include <algorithm>

namespace platform::controls {

void EditText::SetText(std::string_view text) {
  text_.assign(text);  // WM_SETTEXT is not cut by the typing limit, as on Windows
  caret_ = anchor_ = 0;
}

void EditText::SetSelection(long start, long end) {
  if (start < 0) {
    anchor_ = caret_;
    return;
  }
  size_t length = text_.size();
  size_t from = std::min(static_cast<size_t>(start), length);
  size_t to = end < 0 ? length : std::min(static_cast<size_t>(end), length);
  // A start of 5 and an end of 2 leave the anchor at 2 and the caret at 5.
  if (from > to) std::swap(from, to);
  anchor_ = from;
  caret_ = to;
}

void EditText::MoveCaret(size_t position, bool extend) {
  caret_ = std::min(position, text_.size());
  if (!extend) anchor_ = caret_;
}

bool EditText::DeleteSelection() {
  if (!HasSelection()) return false;
  size_t from = SelectionStart();
  text_.erase(from, SelectionEnd() - from);
  caret_ = anchor_ = from;
  return true;
}

bool EditText::Insert(std::string_view text) {
  bool changed = DeleteSelection();
  // SetText may have exceeded the limit, and the unsigned subtraction would then wrap. With limit
  // 10 and 8 characters, "abcd" goes in as "ab".
  size_t room = text_.size() < limit_ ? limit_ - text_.size() : 0;
  std::string_view fitting = text.substr(0, std::min(room, text.size()));
  if (!fitting.empty()) {
    text_.insert(caret_, fitting);
    caret_ += fitting.size();
    anchor_ = caret_;
    changed = true;
  }
  return changed;
}

bool EditText::DeleteBackward() {
  if (DeleteSelection()) return true;
  if (caret_ == 0) return false;
  text_.erase(--caret_, 1);
  anchor_ = caret_;
  return true;
}

bool EditText::DeleteForward() {
  if (DeleteSelection()) return true;
  if (caret_ >= text_.size()) return false;
  text_.erase(caret_, 1);
  return true;
}

}  // namespace platform::controls
