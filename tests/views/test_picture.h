// A framebuffer with a device context that draws into it, for pictures that tests paint or
// expect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/win32.h"

namespace views_test {

constexpr uint32_t White = 0xFFFFFF;  // framebuffer pixels, 0x00RRGGBB
constexpr uint32_t Black = 0x000000;
constexpr uint32_t Red = 0xFF0000;

class Picture {
 public:
  Picture(int width, int height, uint32_t background = White);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return surface_.width; }
  int height() const { return surface_.height; }
  uint32_t At(int x, int y) const { return surface_.Row(y)[x]; }
  void Set(int x, int y, uint32_t pixel) { surface_.Row(y)[x] = pixel; }
  // Writes the picture as a binary PPM, for looking at a failure.
  void Save(const std::string& path) const;

 private:
  std::vector<uint32_t> pixels_;
  platform::Surface surface_;
  HDC dc_ = nullptr;
};

}  // namespace views_test
