// The parts of a vertical scroll bar and the arithmetic between its thumb and the scroll
// position, without any window: the list box draws its bar with it and hit-tests clicks.
#pragma once

#include "platform/win32_base.h"

namespace platform::controls {

enum class ScrollPart { None, UpArrow, PageUp, Thumb, PageDown, DownArrow };

class ScrollGeometry {
 public:
  // The thumb never gets shorter than this, so that it can still be grabbed on long lists.
  static constexpr int kMinThumb = 8;

  // A bar filling `bar`, scrolling positions 0..maxPosition of which `page` are seen at once.
  ScrollGeometry(const RECT& bar, int maxPosition, int page);

  // Whether there is anything to scroll; a bar with nothing to scroll has no thumb.
  bool Enabled() const { return maxPosition_ > 0; }
  RECT UpArrow() const;
  RECT DownArrow() const;
  RECT Thumb(int position) const;  // empty when not Enabled
  ScrollPart HitTest(POINT point, int position) const;
  // The position whose thumb top lies nearest to `thumbTop`, clamped to the range.
  int PositionForThumbTop(int thumbTop) const;

 private:
  int ArrowHeight() const;
  int TrackTop() const { return bar_.top + ArrowHeight(); }
  int TrackLength() const;
  int ThumbLength() const;

  RECT bar_;
  int maxPosition_;
  int page_;
};

}  // namespace platform::controls
