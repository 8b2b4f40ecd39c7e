// The items, selection and scroll position of a single-selection list, without any window:
// the list box and the combo box's dropped list keep one and draw it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::controls {

class ListModel {
 public:
  static constexpr int kNone = -1;

  int Count() const { return static_cast<int>(items_.size()); }
  // Adds at the end (or at `index`, -1 for the end); answers the new item's index, or -1 when
  // `index` is past the end.
  int Insert(int index, std::string_view text);
  // Removes one item; answers the remaining count, or -1 for an index it does not have.
  int Remove(int index);
  void Clear();

  bool Has(int index) const { return index >= 0 && index < Count(); }
  const std::string& TextOf(int index) const { return items_[static_cast<size_t>(index)].text; }
  uintptr_t DataOf(int index) const { return items_[static_cast<size_t>(index)].data; }
  void SetData(int index, uintptr_t data) { items_[static_cast<size_t>(index)].data = data; }
  // The first item from `after` + 1 on (wrapping) whose text starts with (or, exact, equals)
  // `text` ignoring case; -1 when none.
  int Find(int after, std::string_view text, bool exact) const;

  int Selection() const { return selection_; }
  // Selects `index` (kNone clears); an index it does not have clears the selection too.
  // Answers whether `index` named an item.
  bool Select(int index);

  // Rows that fit the visible height; at least 1 so that paging always moves.
  int VisibleRows() const { return visibleRows_; }
  void SetVisibleRows(int rows) {
    visibleRows_ = rows < 1 ? 1 : rows;
    SetTop(top_);
  }
  int Top() const { return top_; }
  int MaxTop() const { return Count() > visibleRows_ ? Count() - visibleRows_ : 0; }
  // Scrolls so that `index` is the first visible row, as far as the items allow.
  void SetTop(int index);
  // Scrolls the least amount that shows `index` whole.
  void EnsureVisible(int index);

  // The item a navigation key moves the selection to: VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT,
  // VK_HOME or VK_END; kNone for any other key or an empty list.
  int IndexAfterKey(unsigned virtualKey) const;
  // The item at row `row` of the visible rows, or kNone when there is none.
  int IndexAtRow(int row) const;

 private:
  struct Item {
    std::string text;
    uintptr_t data = 0;
  };
  std::vector<Item> items_;
  int selection_ = kNone;
  int top_ = 0;
  int visibleRows_ = 1;
};

}  // namespace platform::controls
