// The clipboard calls: text set between opening and closing reaches the display when the
// clipboard closes; misuse fails as the calls say, and leaves the caller's block with it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/testing.h"
#include "platform/win32.h"

namespace {

HGLOBAL TextBlock(const char* text, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(block, text, std::min(size, std::strlen(text) + 1));
  return block;
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::UseHeadlessDisplay(); }
  void TearDown() override { CloseClipboard(); }
};

TEST_F(ClipboardTest, TextSetWhileOpenIsOfferedWhenTheClipboardCloses) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr)) << "opened twice";
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL block = TextBlock("first\ttext\n", 16);
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  EXPECT_EQ(platform::testing::ClipboardText(), "") << "offered before the clipboard closed";
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(platform::testing::ClipboardText(), "first\ttext\n");

  // A block without a terminator ends with the block; a second text replaces the first.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_NE(SetClipboardData(CF_TEXT, TextBlock("abcdef", 3)), nullptr);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(platform::testing::ClipboardText(), "abc");

  // Opened and closed with nothing set: what was offered stays.
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(platform::testing::ClipboardText(), "abc");
}

TEST_F(ClipboardTest, CallsOnAClosedClipboardOrWithOtherDataFail) {
  HGLOBAL block = TextBlock("kept", 8);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
  EXPECT_FALSE(CloseClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(SetClipboardData(CF_TEXT + 1, block), nullptr) << "only text is taken";
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(platform::testing::ClipboardText(), "");
  EXPECT_EQ(GlobalFree(block), nullptr) << "the refused block is still the caller's";
}

}  // namespace
