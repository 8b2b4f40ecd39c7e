// FontSpec: the face and height it asks for, and the one font it owns.
#include "framework/font_spec.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/framework/framework_test_support.h"

namespace framework {

namespace {

class FontSpecTest : public FrameworkTest {
 protected:
  void SetUp() override { display = CreateICA("DISPLAY", nullptr, nullptr, nullptr); }
  void TearDown() override {
    linkFont.ReleaseFont();
    DeleteDC(display);
    FrameworkTest::TearDown();
  }
  HDC display = nullptr;
  FontSpec linkFont;
};

TEST_F(FontSpecTest, SetFaceAsksForThePointSizeOnTheDevice) {
  linkFont.SetFace(display, "MS Sans Serif", 12);
  EXPECT_STREQ(linkFont.logFont.lfFaceName, "MS Sans Serif");
  // 12 points at 96 dots per inch.
  EXPECT_EQ(linkFont.logFont.lfHeight, -16);
  ASSERT_NE(linkFont.font.Get(), nullptr);
  // The metrics are those of the font selected in the context, not of the new one.
  TEXTMETRICA metrics{};
  GetTextMetricsA(display, &metrics);
  EXPECT_EQ(linkFont.charWidth, metrics.tmAveCharWidth);
  EXPECT_EQ(linkFont.lineHeight, metrics.tmHeight + metrics.tmExternalLeading);

  // An empty face keeps the one set before.
  linkFont.SetFace(display, "", 8);
  EXPECT_STREQ(linkFont.logFont.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(linkFont.logFont.lfHeight, -11);
}

TEST_F(FontSpecTest, AFaceNameTooLongForTheDescriptionIsCut) {
  const std::string longName(60, 'F');
  linkFont.SetFace(display, longName.c_str(), 10);
  EXPECT_EQ(std::string(linkFont.logFont.lfFaceName), longName.substr(0, LF_FACESIZE - 1));
}

TEST_F(FontSpecTest, HoldsOneFontAndReleasesIt) {
  EXPECT_EQ(linkFont.ReleaseFont(), 0);
  linkFont.MakeFont(display);
  const HFONT first = linkFont.font.Get();
  ASSERT_NE(first, nullptr);
  linkFont.MakeFont(display);
  EXPECT_NE(linkFont.font.Get(), nullptr);
  // Making a new font released the first one.
  EXPECT_FALSE(DeleteObject(first));
  EXPECT_NE(linkFont.ReleaseFont(), 0);
  EXPECT_EQ(linkFont.font.Get(), nullptr);
}

TEST_F(FontSpecTest, SelectSetsTheColourAndAnswersThePreviousFont) {
  linkFont.color = 0x800000;
  linkFont.MakeFont(display);
  const HGDIOBJ before = GetCurrentObject(display, OBJ_FONT);
  EXPECT_EQ(linkFont.Select(display), before);
  EXPECT_EQ(GetTextColor(display), 0x800000u);
  EXPECT_EQ(GetCurrentObject(display, OBJ_FONT), linkFont.font.Get());
  SelectObject(display, before);
}

}  // namespace

}  // namespace framework
