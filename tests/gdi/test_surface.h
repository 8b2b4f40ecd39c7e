// An in-memory surface with a device context drawing into it, for reading pixels back.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/gdi/surface_dc.h"
#include "platform/win32_gdi.h"

namespace gdi_test {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;

class TestSurface {
 public:
  // A white surface; the context clips to `clip` (the whole surface by default) and has its
  // logical origin at `origin`.
  TestSurface(int width, int height, POINT origin = {0, 0}, const platform::Region* clip = nullptr)
      : pixels_(static_cast<size_t>(width) * height, 0xFFFFFF) {
    surface_ = platform::Surface{pixels_.data(), width, height, width};
    dc_ = platform::CreateSurfaceDC(surface_, origin,
                                    clip ? *clip : platform::Region(RECT{0, 0, width, height}));
  }
  ~TestSurface() { platform::DestroySurfaceDC(dc_); }
  TestSurface(const TestSurface&) = delete;
  TestSurface& operator=(const TestSurface&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return surface_.width; }
  int height() const { return surface_.height; }
  // The colour at a surface pixel, as a COLORREF.
  COLORREF At(int x, int y) const { return platform::ColorFromPixel(pixels_[y * surface_.width + x]); }
  bool Inked(int x, int y) const { return At(x, y) != kWhite; }
  void Clear() { std::fill(pixels_.begin(), pixels_.end(), 0xFFFFFF); }

  // Inked pixels as rows of '#' and '.', for failure messages.
  std::string Picture(const RECT& area) const {
    std::string out;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) out += Inked(x, y) ? '#' : '.';
      out += '\n';
    }
    return out;
  }
  int CountInked(const RECT& area) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) n += Inked(x, y);
    return n;
  }
  // The first row and column holding ink inside `area`, or -1.
  int FirstInkRow(const RECT& area) const {
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (Inked(x, y)) return y;
    return -1;
  }
  int FirstInkColumn(const RECT& area) const {
    for (int x = area.left; x < area.right; ++x)
      for (int y = area.top; y < area.bottom; ++y)
        if (Inked(x, y)) return x;
    return -1;
  }

 private:
  std::vector<uint32_t> pixels_;
  platform::Surface surface_;
  HDC dc_ = nullptr;
};

}  // namespace gdi_test
