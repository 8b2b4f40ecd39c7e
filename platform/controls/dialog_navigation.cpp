/*
 * Works out where Tab and the arrow keys lead by index arithmetic over plain items, without
 * touching windows. Tab wraps round the whole list, the arrows round the group that GroupOf finds.
 */
#include "platform/controls/dialog_navigation.h"

namespace platform::controls {

int NextTabIndex(std::span<const NavigationItem> items, int current, bool previous) {
  int count = static_cast<int>(items.size());
  if (count == 0) return -1;
  int start = current;
  // Placed so that the first step lands on item 0 forwards or on the last one backwards.
  if (start < 0 || start >= count) start = previous ? 0 : count - 1;
  for (int step = 1; step <= count; ++step) {
    // The added count keeps the remainder from going negative: back from 0 among 4 is (0 - 1 + 8)
    // % 4 = 3.
    int index = previous ? (start - step + count * 2) % count : (start + step) % count;
    const NavigationItem& item = items[static_cast<size_t>(index)];
    if (item.tabStop && item.usable) return index;
  }
  return -1;
}

GroupRange GroupOf(std::span<const NavigationItem> items, int index) {
  int count = static_cast<int>(items.size());
  int first = index;
  while (first > 0 && !items[static_cast<size_t>(first)].groupStart) --first;
  int last = index;
  while (last + 1 < count && !items[static_cast<size_t>(last + 1)].groupStart) ++last;
  return GroupRange{first, last};
}

int NextGroupIndex(std::span<const NavigationItem> items, int current, bool previous) {
  int count = static_cast<int>(items.size());
  if (current < 0 || current >= count) return -1;
  GroupRange group = GroupOf(items, current);
  int size = group.last - group.first + 1;
  int offset = current - group.first;
  for (int step = 1; step < size; ++step) {
    int index = group.first + (previous ? (offset - step + size) % size : (offset + step) % size);
    if (items[static_cast<size_t>(index)].usable) return index;
  }
  // Nothing else in the group is usable, so the position stays.
  return current;
}

}  // namespace platform::controls
