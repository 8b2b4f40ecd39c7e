#include "platform/controls/list_model.h"

#include <algorithm>
#include <cctype>

namespace platform::controls {

namespace {
// Virtual-key codes of the navigation keys (the documented values).
constexpr unsigned kKeyPrior = 0x21;
constexpr unsigned kKeyNext = 0x22;
constexpr unsigned kKeyEnd = 0x23;
constexpr unsigned kKeyHome = 0x24;
constexpr unsigned kKeyUp = 0x26;
constexpr unsigned kKeyDown = 0x28;

bool StartsWithNoCase(std::string_view text, std::string_view prefix, bool exact) {
  if (exact ? text.size() != prefix.size() : text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}
}  // namespace

int ListModel::Insert(int index, std::string_view text) {
  if (index < 0) index = Count();
  if (index > Count()) return kNone;
  items_.insert(items_.begin() + index, Item{std::string(text), 0});
  if (selection_ >= index) ++selection_;
  return index;
}

int ListModel::Remove(int index) {
  if (!Has(index)) return kNone;
  items_.erase(items_.begin() + index);
  if (selection_ == index)
    selection_ = kNone;
  else if (selection_ > index)
    --selection_;
  SetTop(top_);
  return Count();
}

void ListModel::Clear() {
  items_.clear();
  selection_ = kNone;
  top_ = 0;
}

int ListModel::Find(int after, std::string_view text, bool exact) const {
  int count = Count();
  if (count == 0) return kNone;
  int start = (after < 0 || after >= count) ? 0 : after + 1;
  for (int step = 0; step < count; ++step) {
    int index = (start + step) % count;
    if (StartsWithNoCase(items_[static_cast<size_t>(index)].text, text, exact)) return index;
  }
  return kNone;
}

bool ListModel::Select(int index) {
  bool known = Has(index);
  selection_ = known ? index : kNone;
  return known;
}

void ListModel::SetTop(int index) { top_ = std::clamp(index, 0, MaxTop()); }

void ListModel::EnsureVisible(int index) {
  if (!Has(index)) return;
  if (index < top_)
    SetTop(index);
  else if (index >= top_ + visibleRows_)
    SetTop(index - visibleRows_ + 1);
}

int ListModel::IndexAfterKey(unsigned virtualKey) const {
  int count = Count();
  if (count == 0) return kNone;
  int current = selection_;
  int page = std::max(1, visibleRows_ - 1);
  int target;
  switch (virtualKey) {
    case kKeyUp: target = current < 0 ? 0 : current - 1; break;
    case kKeyDown: target = current + 1; break;
    case kKeyPrior: target = current < 0 ? 0 : current - page; break;
    case kKeyNext: target = current < 0 ? page : current + page; break;
    case kKeyHome: target = 0; break;
    case kKeyEnd: target = count - 1; break;
    default: return kNone;
  }
  return std::clamp(target, 0, count - 1);
}

int ListModel::IndexAtRow(int row) const {
  if (row < 0 || row >= visibleRows_) return kNone;
  int index = top_ + row;
  return Has(index) ? index : kNone;
}

}  // namespace platform::controls
