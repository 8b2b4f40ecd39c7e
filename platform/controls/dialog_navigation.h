// Where the dialog manager's keys move the focus among a dialog's controls, without any window:
// the controls are given in their z-order (creation order) with the flags that count.
#pragma once

#include <span>

namespace platform::controls {

struct NavigationItem {
  bool tabStop = false;  // WS_TABSTOP
  bool groupStart = false;  // WS_GROUP: this control begins a new group
  bool usable = true;  // visible and enabled
};

// The next (or previous) usable control with a tab stop after `current`, wrapping around;
// `current` -1 starts before the first. -1 when no control qualifies.
int NextTabIndex(std::span<const NavigationItem> items, int current, bool previous);

// The group holding `index`: from the nearest WS_GROUP control at or before it up to, not
// including, the next WS_GROUP control; the whole list when none has WS_GROUP.
struct GroupRange {
  int first;
  int last;  // inclusive
};
GroupRange GroupOf(std::span<const NavigationItem> items, int index);

// The next (or previous) usable control of `current`'s group, wrapping within the group;
// `current` itself when no other qualifies, -1 for an index out of range.
int NextGroupIndex(std::span<const NavigationItem> items, int current, bool previous);

}  // namespace platform::controls
