// FontSpec: the face and height it asks for, and the one font it owns.
#include "framework/font_spec.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/framework/framework_test_support.h"

namespace {

class FontSpecTest : public FrameworkTest {
 protected:
  void SetUp() override { display = CreateICA("DISPLAY", nullptr, nullptr, nullptr); }
  void TearDown() override {
    spec.ReleaseFont();
    DeleteDC(display);
    FrameworkTest::TearDown();
  }
  HDC display = nullptr;
  FontSpec spec;
};

TEST_F(FontSpecTest, SetFaceAsksForThePointSizeOnTheDevice) {
  spec.SetFace(display, "MS Sans Serif", 12);
  EXPECT_STREQ(spec.logFont.lfFaceName, "MS Sans Serif");
  // 12 points at 96 dots per inch.
  EXPECT_EQ(spec.logFont.lfHeight, -16);
  ASSERT_NE(spec.font, nullptr);
  // The metrics are those of the font selected in the context, not of the new one.
  TEXTMETRICA metrics{};
  GetTextMetricsA(display, &metrics);
  EXPECT_EQ(spec.charWidth, metrics.tmAveCharWidth);
  EXPECT_EQ(spec.lineHeight, metrics.tmHeight + metrics.tmExternalLeading);

  // An empty face keeps the one set before.
  spec.SetFace(display, "", 8);
  EXPECT_STREQ(spec.logFont.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(spec.logFont.lfHeight, -11);
}

TEST_F(FontSpecTest, AFaceNameTooLongForTheDescriptionIsCut) {
  const std::string longName(60, 'F');
  spec.SetFace(display, longName.c_str(), 10);
  EXPECT_EQ(std::string(spec.logFont.lfFaceName), longName.substr(0, LF_FACESIZE - 1));
}

TEST_F(FontSpecTest, HoldsOneFontAndReleasesIt) {
  EXPECT_EQ(spec.ReleaseFont(), 0);
  spec.MakeFont(display);
  const HFONT first = spec.font;
  ASSERT_NE(first, nullptr);
  spec.MakeFont(display);
  EXPECT_NE(spec.font, nullptr);
  // Making a new font released the first one.
  EXPECT_FALSE(DeleteObject(first));
  EXPECT_NE(spec.ReleaseFont(), 0);
  EXPECT_EQ(spec.font, nullptr);
}

TEST_F(FontSpecTest, SelectSetsTheColourAndAnswersThePreviousFont) {
  spec.color = 0x800000;
  spec.MakeFont(display);
  const HGDIOBJ before = GetCurrentObject(display, OBJ_FONT);
  EXPECT_EQ(spec.Select(display), before);
  EXPECT_EQ(GetTextColor(display), 0x800000u);
  EXPECT_EQ(GetCurrentObject(display, OBJ_FONT), spec.font);
  SelectObject(display, before);
}

}  // namespace
