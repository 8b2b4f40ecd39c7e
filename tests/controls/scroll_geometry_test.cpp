/*
 * Checks the arithmetic of a vertical scroll bar: where the thumb lies for a position, which part
 * a point hits, and which position a dragged thumb stands for. The tests take the thumb's
 * rectangle from Thumb and feed its edges back into HitTest and PositionForThumbTop, so the three
 * must agree.
 */
#include "platform/controls/scroll_geometry.h"

#include <gtest/gtest.h>

namespace platform::controls {
namespace {

// A 16-pixel wide bar 200 pixels high: arrows of 16, a track of 168.
constexpr RECT kBar{100, 0, 116, 200};

TEST(ScrollGeometry, ThumbRunsFromTrackTopToTrackBottom) {
  ScrollGeometry bar(kBar, 90, 10);  // 100 rows, 10 seen
  RECT first = bar.Thumb(0);
  RECT last = bar.Thumb(90);
  EXPECT_EQ(first.top, 16);
  // 16.8 is cut to 16.
  EXPECT_EQ(first.bottom - first.top, 16);  // 168 * 10 / 100
  EXPECT_EQ(last.bottom, 184);
  EXPECT_EQ(bar.Thumb(500).top, last.top);  // clamped
}

TEST(ScrollGeometry, ThumbKeepsAMinimumLength) {
  // In proportion the thumb would be 168 * 5 / 100005, less than one pixel, so the minimum
  // decides.
  ScrollGeometry bar(kBar, 100000, 5);
  RECT thumb = bar.Thumb(0);
  EXPECT_EQ(thumb.bottom - thumb.top, ScrollGeometry::kMinThumb);
}

TEST(ScrollGeometry, HitTestNamesEachPart) {
  ScrollGeometry bar(kBar, 90, 10);
  int position = 45;
  RECT thumb = bar.Thumb(position);
  EXPECT_EQ(bar.HitTest({108, 3}, position), ScrollPart::UpArrow);
  EXPECT_EQ(bar.HitTest({108, 20}, position), ScrollPart::PageUp);
  EXPECT_EQ(bar.HitTest({108, thumb.top}, position), ScrollPart::Thumb);
  // The bottom edge is exclusive: the pixel at thumb.bottom already belongs to the page area
  // below.
  EXPECT_EQ(bar.HitTest({108, thumb.bottom}, position), ScrollPart::PageDown);
  EXPECT_EQ(bar.HitTest({108, 199}, position), ScrollPart::DownArrow);
  // One pixel left of the bar, which starts at x = 100.
  EXPECT_EQ(bar.HitTest({99, 100}, position), ScrollPart::None);
}

TEST(ScrollGeometry, DraggingTheThumbReachesBothEnds) {
  ScrollGeometry bar(kBar, 502, 10);
  EXPECT_EQ(bar.PositionForThumbTop(-50), 0);
  EXPECT_EQ(bar.PositionForThumbTop(bar.Thumb(502).top), 502);
  EXPECT_EQ(bar.PositionForThumbTop(1000), 502);
  for (int position : {0, 1, 100, 251, 501}) {
    int back = bar.PositionForThumbTop(bar.Thumb(position).top);
    EXPECT_NEAR(back, position, 4) << position;  // one pixel of track covers about 3 positions
  }
}

TEST(ScrollGeometry, NothingToScrollMeansNoThumb) {
  ScrollGeometry bar(kBar, 0, 10);
  EXPECT_FALSE(bar.Enabled());
  EXPECT_EQ(bar.HitTest({108, 100}, 0), ScrollPart::None);
  // The arrows still answer when the track has no parts to hit.
  EXPECT_EQ(bar.HitTest({108, 2}, 0), ScrollPart::UpArrow);
}

}  // namespace
}  // namespace platform::controls
