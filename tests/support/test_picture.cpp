/*
 * Gives painting tests a bitmap they can draw on through a device context and then read pixel by
 * pixel. The pixel vector owns the memory, the surface points into it and the context is made over
 * that surface, so the vector must keep its size for the object's life. The ink helpers rest on
 * one test, whether a pixel differs from white, and treat an area's right and bottom edges as
 * outside it.
 */
#include "tests/support/test_picture.h"

#include <algorithm>
#include <cstdio>

#include "platform/gdi/surface_dc.h"

namespace test_support {

// The width is widened before the multiplication, so that the product is not computed in int.
TestPicture::TestPicture(int width, int height, POINT origin, const platform::Region* clip)
    : pixels_(static_cast<size_t>(width) * height, platform::PixelFromColor(kWhite)) {
  surface_ = platform::Surface{pixels_.data(), width, height, width};
  dc_ = platform::CreateSurfaceDC(surface_, origin, clip ? *clip : platform::Region(RECT{0, 0, width, height}));
}

// Runs before the members are destroyed, so the context goes while its pixels still exist.
TestPicture::~TestPicture() { platform::DestroySurfaceDC(dc_); }

// Coordinates count from the picture's top left corner, whatever origin the context has; there is
// no range check here.
COLORREF TestPicture::At(int x, int y) const { return platform::ColorFromPixel(surface_.Row(y)[x]); }

void TestPicture::Set(int x, int y, COLORREF colour) { surface_.Row(y)[x] = platform::PixelFromColor(colour); }

void TestPicture::Fill(COLORREF colour) { std::fill(pixels_.begin(), pixels_.end(), platform::PixelFromColor(colour)); }

std::string TestPicture::Picture(const RECT& area) const {
  std::string out;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) out += Inked(x, y) ? '#' : '.';
    out += '\n';
  }
  return out;
}

int TestPicture::CountInked(const RECT& area) const {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) n += Inked(x, y);
  return n;
}

// The answer is a row of the picture, not an offset into `area`. With ink at (5, 2) and (1, 7) the
// first row is 2 and the first column 1.
int TestPicture::FirstInkRow(const RECT& area) const {
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (Inked(x, y)) return y;
  return -1;
}

int TestPicture::FirstInkColumn(const RECT& area) const {
  // Columns form the outer loop, so the leftmost ink is met first even when it lies lower down.
  for (int x = area.left; x < area.right; ++x)
    for (int y = area.top; y < area.bottom; ++y)
      if (Inked(x, y)) return x;
  return -1;
}

// A file that cannot be opened is passed over without a word.
void TestPicture::Save(const std::string& path) const {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fprintf(file, "P6\n%d %d\n255\n", width(), height());
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) {
      const COLORREF c = At(x, y);
      // PPM wants red, green, blue; kRed (0x0000FF) is written as 255, 0, 0.
      const unsigned char rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
      std::fwrite(rgb, 1, 3, file);
    }
  }
  std::fclose(file);
}

}  // namespace test_support
