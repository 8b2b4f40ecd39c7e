// A picture in memory with a device context drawing into it, for tests that paint and read the
// pixels back. Colours go in and come out as COLORREF (0x00BBGGRR), whatever the surface's own
// pixel order is.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/win32_gdi.h"

namespace test_support {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;

class TestPicture {
 public:
  // A white picture; the context clips to `clip` (the whole picture by default) and has its
  // logical origin at `origin`.
  TestPicture(int width, int height, POINT origin = {0, 0}, const platform::Region* clip = nullptr);
  ~TestPicture();
  TestPicture(const TestPicture&) = delete;
  TestPicture& operator=(const TestPicture&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return surface_.width; }
  int height() const { return surface_.height; }
  COLORREF At(int x, int y) const;
  void Set(int x, int y, COLORREF colour);
  void Fill(COLORREF colour);
  void Clear() { Fill(kWhite); }
  // Whether a pixel is other than white.
  bool Inked(int x, int y) const { return At(x, y) != kWhite; }

  // Inked pixels of `area` as rows of '#' and '.', for failure messages.
  std::string Picture(const RECT& area) const;
  int CountInked(const RECT& area) const;
  // The first row (column) holding ink inside `area`, or -1.
  int FirstInkRow(const RECT& area) const;
  int FirstInkColumn(const RECT& area) const;
  // Writes the picture as a binary PPM, for looking at a failure.
  void Save(const std::string& path) const;

 private:
  std::vector<std::uint32_t> pixels_;
  platform::Surface surface_;
  HDC dc_ = nullptr;
};

}  // namespace test_support
