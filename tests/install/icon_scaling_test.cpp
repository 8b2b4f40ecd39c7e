#include "tools/icons/icon_scaling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using icons::HalveIcon;
using icons::IconImage;
using icons::ScaleIcon;

constexpr uint32_t kTransparent = 0x00000000;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFF808080;
constexpr uint32_t kBlue = 0xFF0000FF;

// A 32 x 32 icon whose every pixel differs, so a pixel taken from the wrong place shows.
IconImage NumberedIcon() {
  IconImage icon{32, std::vector<uint32_t>(32 * 32)};
  for (int y = 0; y < 32; ++y) {
    // The row goes in the second byte and the column in the lowest, so x 5, y 3 becomes
    // 0xFF000305. Full alpha keeps every pixel opaque.
    for (int x = 0; x < 32; ++x) icon.argb[y * 32 + x] = 0xFF000000u | static_cast<uint32_t>(y << 8 | x);
  }
  return icon;
}

// The cast makes the index arithmetic size_t. Coordinates are not checked, so callers must keep
// them inside the image.
uint32_t At(const IconImage& image, int x, int y) { return image.argb[static_cast<size_t>(y) * image.side + x]; }

// Every pixel of `scaled` is either transparent margin or the pixel of `source` it enlarges.
void ExpectEnlarged(const IconImage& source, const IconImage& scaled, int factor) {
  const int margin = (scaled.side - factor * source.side) / 2;
  for (int y = 0; y < scaled.side; ++y) {
    for (int x = 0; x < scaled.side; ++x) {
      const int sx = x - margin, sy = y - margin;
      const bool inside = sx >= 0 && sy >= 0 && sx < factor * source.side && sy < factor * source.side;
      const uint32_t expected = inside ? At(source, sx / factor, sy / factor) : kTransparent;
      ASSERT_EQ(At(scaled, x, y), expected) << "side " << scaled.side << " at " << x << "," << y;
    }
  }
}

TEST(IconScaling, EachThemeSizeIsTheIconOrItsReductionByWholePixelsCentred) {
  const IconImage icon = NumberedIcon();
  const IconImage half = HalveIcon(icon);
  struct Case {
    int side;
    bool fromReduction;
    int factor;
  };
  // Sizes below 32 use the 16-pixel reduction unenlarged. From 32 up the icon itself is used at
  // the largest whole factor that fits, so 48 stays at 1 and 64 goes to 2.
  for (const Case& c : {Case{16, true, 1}, Case{22, true, 1}, Case{24, true, 1}, Case{32, false, 1},
                        Case{48, false, 1}, Case{64, false, 2}, Case{128, false, 4}, Case{256, false, 8}}) {
    const IconImage scaled = ScaleIcon(icon, c.side);
    // Side and pixel count are asserted first, because ExpectEnlarged indexes the pixels by them.
    ASSERT_EQ(scaled.side, c.side);
    ASSERT_EQ(scaled.argb.size(), static_cast<size_t>(c.side) * c.side);
    ExpectEnlarged(c.fromReduction ? half : icon, scaled, c.factor);
  }
}

TEST(IconScaling, BelowTheReductionNothingIsDrawn) {
  const IconImage scaled = ScaleIcon(NumberedIcon(), 8);
  EXPECT_EQ(scaled.argb, std::vector<uint32_t>(64, kTransparent));
}

TEST(IconScaling, ReductionTakesEachBlocksDarkestOpaquePixel) {
  struct Case {
    uint32_t block[4];  // top left, top right, bottom left, bottom right
    uint32_t expected;
  };
  const Case cases[] = {
      {{kTransparent, kTransparent, kTransparent, kTransparent}, kTransparent},
      {{kBlack, kTransparent, kTransparent, kTransparent}, kTransparent},  // under half opaque
      {{kWhite, kBlack, kTransparent, kTransparent}, kBlack},
      {{kWhite, kGrey, kBlue, kWhite}, kBlue},
      // Faint pixels are not opaque.
      {{0x40000000, 0x40000000, kWhite, kTransparent}, kTransparent},
  };
  for (const Case& c : cases) {
    IconImage icon{2, {c.block[0], c.block[1], c.block[2], c.block[3]}};
    const IconImage half = HalveIcon(icon);
    ASSERT_EQ(half.side, 1);
    EXPECT_EQ(half.argb[0], c.expected) << std::hex << c.block[0] << " " << c.block[1] << " " << c.block[2]
                                        << " " << c.block[3];
  }
}

TEST(IconScaling, AOnePixelOutlineSurvivesTheReduction) {
  // A white page with a black frame one pixel wide, one pixel in from the edge.
  IconImage icon{32, std::vector<uint32_t>(32 * 32, kTransparent)};
  for (int y = 1; y < 31; ++y) {
    for (int x = 1; x < 31; ++x) icon.argb[y * 32 + x] = (x == 1 || y == 1 || x == 30 || y == 30) ? kBlack : kWhite;
  }
  const IconImage half = HalveIcon(icon);
  for (int i = 1; i < 15; ++i) {  // each corner block is three quarters transparent
    EXPECT_EQ(At(half, i, 0), kBlack) << i;
    EXPECT_EQ(At(half, i, 15), kBlack) << i;
    EXPECT_EQ(At(half, 0, i), kBlack) << i;
    EXPECT_EQ(At(half, 15, i), kBlack) << i;
  }
  EXPECT_EQ(At(half, 7, 7), kWhite);
}

TEST(IconScaling, ScalablePictureJoinsRunsAndLeavesTransparencyOut) {
  IconImage icon{4, {kBlue, kBlue, kTransparent, kWhite,  //
                     kTransparent, kTransparent, kTransparent, kTransparent,  //
                     kBlack, kBlack, kBlack, kBlack,  //
                     kTransparent, kGrey, kTransparent, kTransparent}};
  const std::string svg = icons::IconSvg(icon);
  EXPECT_NE(svg.find("viewBox=\"0 0 4 4\""), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"2\" height=\"1\" fill=\"#0000ff\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"3\" y=\"0\" width=\"1\" height=\"1\" fill=\"#ffffff\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"2\" width=\"4\" height=\"1\" fill=\"#000000\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"1\" y=\"3\" width=\"1\" height=\"1\" fill=\"#808080\"/>"), std::string::npos);
  size_t rects = 0;
  for (size_t at = svg.find("<rect"); at != std::string::npos; at = svg.find("<rect", at + 1)) ++rects;
  EXPECT_EQ(rects, 4u);
}

}  // namespace
