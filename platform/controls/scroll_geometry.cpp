#include "platform/controls/scroll_geometry.h"

#include <algorithm>

namespace platform::controls {

ScrollGeometry::ScrollGeometry(const RECT& bar, int maxPosition, int page)
    : bar_(bar), maxPosition_(std::max(0, maxPosition)), page_(std::max(1, page)) {}

int ScrollGeometry::ArrowHeight() const {
  // Square arrow buttons, squeezed evenly when the bar is shorter than two of them.
  int width = bar_.right - bar_.left;
  int height = bar_.bottom - bar_.top;
  return std::min(width, height / 2);
}

int ScrollGeometry::TrackLength() const {
  return std::max(0, (bar_.bottom - bar_.top) - 2 * ArrowHeight());
}

int ScrollGeometry::ThumbLength() const {
  int track = TrackLength();
  // The thumb shows the seen share of all rows: page out of (maxPosition + page).
  long long length = static_cast<long long>(track) * page_ / (maxPosition_ + page_);
  return static_cast<int>(std::clamp<long long>(length, std::min(kMinThumb, track), track));
}

RECT ScrollGeometry::UpArrow() const {
  return RECT{bar_.left, bar_.top, bar_.right, bar_.top + ArrowHeight()};
}

RECT ScrollGeometry::DownArrow() const {
  return RECT{bar_.left, bar_.bottom - ArrowHeight(), bar_.right, bar_.bottom};
}

RECT ScrollGeometry::Thumb(int position) const {
  if (!Enabled()) return RECT{0, 0, 0, 0};
  int free = TrackLength() - ThumbLength();
  int clamped = std::clamp(position, 0, maxPosition_);
  int top = TrackTop() + static_cast<int>(static_cast<long long>(free) * clamped / maxPosition_);
  return RECT{bar_.left, top, bar_.right, top + ThumbLength()};
}

ScrollPart ScrollGeometry::HitTest(POINT point, int position) const {
  if (point.x < bar_.left || point.x >= bar_.right || point.y < bar_.top || point.y >= bar_.bottom)
    return ScrollPart::None;
  if (point.y < UpArrow().bottom) return ScrollPart::UpArrow;
  if (point.y >= DownArrow().top) return ScrollPart::DownArrow;
  if (!Enabled()) return ScrollPart::None;
  RECT thumb = Thumb(position);
  if (point.y < thumb.top) return ScrollPart::PageUp;
  if (point.y >= thumb.bottom) return ScrollPart::PageDown;
  return ScrollPart::Thumb;
}

int ScrollGeometry::PositionForThumbTop(int thumbTop) const {
  int free = TrackLength() - ThumbLength();
  if (!Enabled() || free <= 0) return 0;
  long long offset = std::clamp(thumbTop - TrackTop(), 0, free);
  // Round to the nearest position so that dragging to the bottom reaches the last one.
  return static_cast<int>((offset * maxPosition_ + free / 2) / free);
}

}  // namespace platform::controls
