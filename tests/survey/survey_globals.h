// Test helpers that put the survey's global records into a known state.
#pragma once

#include <cstdint>
#include <initializer_list>

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "survey/running_total.h"
#include "survey/size_list.h"

namespace survey::testing {

// Starts each test with the records as at program start and leaves them so.
class SurveyGlobalsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    platform::testing::FailNthAllocation(0);
    ResetSizeList();
    runningTotal = DigitString{};
  }

  static void SetSizes(std::initializer_list<std::uint64_t> sizes) {
    sizeList.sizeCount = 0;
    for (std::uint64_t size : sizes) ASSERT_TRUE(AppendSize(size));
  }
};

}  // namespace survey::testing
