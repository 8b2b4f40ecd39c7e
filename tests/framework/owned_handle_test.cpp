// OwnedHandle: every object it is given is deleted exactly once, whichever way it is let go.
#include "framework/owned_handle.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/testing.h"

namespace framework {
namespace {

using platform::testing::LiveDeviceContexts;
using platform::testing::LiveDrawingObjects;

bool IsLivePen(HPEN pen) {
  LOGPEN described{};
  return GetObjectA(pen, sizeof described, &described) != 0;
}

TEST(OwnedHandleTest, DeletesWhatItHoldsOnceWhicheverWayItIsLetGo) {
  const std::size_t before = LiveDrawingObjects();
  HPEN first = nullptr;
  HPEN second = nullptr;
  {
    OwnedPen held(CreatePen(PS_SOLID, 1, 0));
    first = held.Get();
    ASSERT_TRUE(held);
    OwnedPen taker(std::move(held));
    EXPECT_FALSE(held);
    EXPECT_EQ(taker.Get(), first);

    // Replacing deletes the one held before at once.
    OwnedPen other(CreatePen(PS_DOT, 1, 0));
    second = other.Get();
    taker = std::move(other);
    EXPECT_FALSE(IsLivePen(first));
    EXPECT_EQ(taker.Get(), second);
    EXPECT_EQ(LiveDrawingObjects(), before + 1);
  }
  EXPECT_FALSE(IsLivePen(second));
  EXPECT_EQ(LiveDrawingObjects(), before);
}

TEST(OwnedHandleTest, ResetAnswersTheLayersAnswerOrZeroWhenNothingIsHeld) {
  const std::size_t before = LiveDrawingObjects();
  OwnedBrush brush(CreateSolidBrush(0x00FF00));
  EXPECT_EQ(LiveDrawingObjects(), before + 1);
  EXPECT_NE(brush.Reset(), 0);
  EXPECT_FALSE(brush);
  EXPECT_EQ(brush.Reset(), 0);
  EXPECT_EQ(LiveDrawingObjects(), before);
}

TEST(OwnedHandleTest, AContextIsDeletedAndLetsGoOfTheFontDeletedWhileSelectedInIt) {
  const std::size_t objects = LiveDrawingObjects();
  const std::size_t contexts = LiveDeviceContexts();
  {
    OwnedInfoContext display(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
    ASSERT_TRUE(display);
    EXPECT_EQ(LiveDeviceContexts(), contexts + 1);
    LOGFONTA described{};
    described.lfHeight = -16;
    OwnedFont font(CreateFontIndirectA(&described));
    SelectObject(display.Get(), font.Get());
    font.Reset();
    EXPECT_EQ(LiveDrawingObjects(), objects + 1);
  }
  EXPECT_EQ(LiveDeviceContexts(), contexts);
  EXPECT_EQ(LiveDrawingObjects(), objects);
}

}  // namespace
}  // namespace framework
