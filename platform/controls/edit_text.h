// The text, caret and selection of a single-line edit field, without any window: the edit
// control and the combo box's edit field keep one and draw it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::controls {

class EditText {
 public:
  // The most text an edit field takes unless told otherwise (EM_LIMITTEXT 0 restores it).
  static constexpr size_t kDefaultLimit = 30000;

  const std::string& Text() const { return text_; }
  // Replaces the whole text and puts the caret at its start with nothing selected.
  void SetText(std::string_view text);

  size_t Caret() const { return caret_; }
  size_t Anchor() const { return anchor_; }
  size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool HasSelection() const { return caret_ != anchor_; }

  // EM_SETSEL: start -1 removes the selection (the caret stays); end -1 or past the text means
  // the end of the text; start after end is swapped, with the caret at the larger position.
  void SetSelection(long start, long end);
  // Moves the caret to `position` (clamped); with `extend` the anchor stays, else it follows.
  void MoveCaret(size_t position, bool extend);

  // Typing: replaces the selection with `text`, cut to the limit. Answers whether the text changed.
  bool Insert(std::string_view text);
  // Backspace and Delete: remove the selection, else the character before or after the caret.
  bool DeleteBackward();
  bool DeleteForward();

  size_t Limit() const { return limit_; }
  void SetLimit(size_t limit) { limit_ = limit == 0 ? kDefaultLimit : limit; }

 private:
  bool DeleteSelection();

  std::string text_;
  size_t caret_ = 0;
  size_t anchor_ = 0;
  size_t limit_ = kDefaultLimit;
};

}  // namespace platform::controls
