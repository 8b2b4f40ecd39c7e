// Icon files of each supported depth decode to the same pixels; broken files are refused.
#include "tools/rc/icon_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace rc {
namespace {

// Builds icon files in memory, byte by byte, and checks what DecodeIconFile makes of them.
// MakeIcon stores one picture at a chosen depth and Expected gives the same picture as ARGB
// values, so a change to the quarters must be made in both. The helpers append numbers low byte
// first, as the format has them. The refusal test damages a good file at fixed offsets, which hold
// as long as the image starts at byte 22, after a 6-byte header and one 16-byte directory entry.
void PutWord(std::vector<uint8_t>& d, uint16_t v) {
  d.push_back(static_cast<uint8_t>(v));
  d.push_back(static_cast<uint8_t>(v >> 8));
}
void PutDword(std::vector<uint8_t>& d, uint32_t v) {
  for (int i = 0; i < 4; ++i) d.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The test picture: opaque red in the top-left quarter, transparent in the bottom-right
// quarter (its colour bits set, as masks leave them), opaque blue elsewhere.
uint32_t Expected(int x, int y) {
  if (x >= 16 && y >= 16) return 0x00000000;
  return (x < 16 && y < 16) ? 0xFFFF0000 : 0xFF0000FF;
}

// Builds a one-image icon file of the test picture at `bits` per pixel.
std::vector<uint8_t> MakeIcon(int bits, int side = 32) {
  const uint32_t palette[2] = {0x000000FF, 0x00FF0000};  // blue, red as 0x00RRGGBB
  // Rows are padded to whole 32-bit units. For a side of 32 that is 16 bytes at 4 bits and 96 at
  // 24 bits; a mask row takes 4.
  size_t colorRow = ((static_cast<size_t>(side) * bits + 31) / 32) * 4;
  size_t maskRow = ((static_cast<size_t>(side) + 31) / 32) * 4;
  std::vector<uint8_t> image;
  PutDword(image, 40);
  PutDword(image, side);
  // An icon's bitmap header counts the colour rows and the mask rows together, so a side of 32 is
  // stored as 64.
  PutDword(image, 2 * side);
  PutWord(image, 1);
  PutWord(image, static_cast<uint16_t>(bits));
  PutDword(image, 0);
  // The remaining header fields stay 0; a colour count of 0 means a full palette, which is written
  // next.
  for (int i = 0; i < 5; ++i) PutDword(image, 0);
  if (bits <= 8) {
    for (int i = 0; i < (1 << bits); ++i) PutDword(image, i < 2 ? palette[i] : 0);
  }
  // Bitmap rows are stored from the bottom up, for the colours here and for the mask below.
  for (int row = side - 1; row >= 0; --row) {
    std::vector<uint8_t> line(colorRow, 0);
    for (int x = 0; x < side; ++x) {
      bool red = x < 16 && row < 16;
      bool hidden = x >= 16 && row >= 16;
      uint32_t rgb = red ? palette[1] : palette[0];
      if (bits <= 8) {
        unsigned index = red ? 1 : 0;
        size_t bit = static_cast<size_t>(x) * bits;
        // The leftmost pixel takes the highest bits of a byte. At 4 bits, pixel 0 is shifted by 4
        // and pixel 1 by 0.
        line[bit / 8] |= static_cast<uint8_t>(index << (8 - bits - bit % 8));
      } else {
        size_t p = static_cast<size_t>(x) * (bits / 8);
        // The bytes of a pixel run blue, green, red, the low byte of 0x00RRGGBB first.
        line[p] = static_cast<uint8_t>(rgb);
        line[p + 1] = static_cast<uint8_t>(rgb >> 8);
        line[p + 2] = static_cast<uint8_t>(rgb >> 16);
        if (bits == 32) line[p + 3] = hidden ? 0 : 0xFF;
      }
    }
    image.insert(image.end(), line.begin(), line.end());
  }
  for (int row = side - 1; row >= 0; --row) {
    std::vector<uint8_t> line(maskRow, 0);
    for (int x = 0; x < side; ++x) {
      // A set mask bit means transparent, leftmost pixel highest: x = 17 is bit 0x40 of byte 2.
      if (x >= 16 && row >= 16) line[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    image.insert(image.end(), line.begin(), line.end());
  }
  std::vector<uint8_t> file;
  PutWord(file, 0);
  PutWord(file, 1);
  PutWord(file, 1);
  file.push_back(static_cast<uint8_t>(side));
  file.push_back(static_cast<uint8_t>(side));
  file.push_back(0);
  file.push_back(0);
  PutWord(file, 1);
  PutWord(file, static_cast<uint16_t>(bits));
  PutDword(file, static_cast<uint32_t>(image.size()));
  PutDword(file, 22);
  file.insert(file.end(), image.begin(), image.end());
  return file;
}

TEST(IconFile, EveryDepthDecodesToThePicture) {
  for (int bits : {1, 4, 8, 24, 32}) {
    std::vector<uint32_t> argb;
    std::optional<std::string> error = DecodeIconFile(MakeIcon(bits), argb);
    ASSERT_FALSE(error) << bits << ": " << *error;
    ASSERT_EQ(argb.size(), 1024u);
    // Wrong pixels are counted and reported once per depth, instead of with up to 1024 separate
    // failures.
    int wrong = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        uint32_t got = argb[static_cast<size_t>(y) * 32 + x];
        // Hidden pixels keep their colour bits; only their alpha counts.
        bool ok = Expected(x, y) == 0 ? (got >> 24) == 0 : got == Expected(x, y);
        wrong += ok ? 0 : 1;
      }
    }
    EXPECT_EQ(wrong, 0) << bits << " bits per pixel";
  }
}

TEST(IconFile, BrokenFilesAreRefusedWithWhatWasExpected) {
  std::vector<uint8_t> good = MakeIcon(4);
  // The 10 bytes are cut from the mask at the end, while the directory still states the full size.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 10);
  std::vector<uint8_t> shortImage = truncated;
  // Byte 14 is the low byte of the image size. The image has 40 + 64 + 512 + 128 = 744 bytes,
  // 0x2E8, so taking 10 from 0xE8 needs no borrow from the next byte.
  shortImage[14] = static_cast<uint8_t>(shortImage[14] - 10);  // the directory agrees with the shorter image
  std::vector<uint8_t> notIcon = good;
  notIcon[2] = 2;  // a cursor file
  std::vector<uint8_t> png = good;
  std::memcpy(png.data() + 22, "\x89PNG", 4);
  std::vector<uint8_t> compressed = good;
  // The compression field lies 16 bytes into the bitmap header, which itself starts at 22.
  compressed[22 + 16] = 1;
  std::vector<uint8_t> badOffset = good;
  // Bytes 18 and 19 are the low half of the image offset; 65535 lies far past the end of this
  // 766-byte file.
  badOffset[18] = 0xFF;
  badOffset[19] = 0xFF;
  struct Case {
    std::vector<uint8_t> data;
    const char* message;
  };
  const Case cases[] = {
      {{}, "expected an icon file"},
      {notIcon, "expected an icon file"},
      {MakeIcon(4, 16), "expected a 32 x 32 image"},
      {truncated, "expected an icon image inside the icon file"},
      {shortImage, "expected the colour bitmap and the AND mask inside the icon image"},
      {png, "expected a BMP icon image, found a PNG one"},
      {compressed, "expected an uncompressed icon image"},
      {badOffset, "expected an icon image inside the icon file"},
  };
  for (const Case& test : cases) {
    std::vector<uint32_t> argb;
    std::optional<std::string> error = DecodeIconFile(test.data, argb);
    ASSERT_TRUE(error) << test.message;
    EXPECT_NE(error->find(test.message), std::string::npos) << *error;
  }
}

}  // namespace
}  // namespace rc
