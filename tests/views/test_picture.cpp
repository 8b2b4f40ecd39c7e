/*
 * Ties a pixel vector to a device context, so whatever is drawn through the context can be read
 * back with At, and saved for viewing.
 */
#include "tests/views/test_picture.h"

#include <cstdio>

#include "platform/gdi/region.h"
#include "platform/gdi/surface_dc.h"

namespace views_test {

Picture::Picture(int width, int height, uint32_t background)
    : pixels_(static_cast<size_t>(width) * height, background) {
  // The surface borrows the vector's storage, so pixels_ must not be resized while the context
  // exists.
  surface_.pixels = pixels_.data();
  surface_.width = width;
  surface_.height = height;
  surface_.stride = width;
  dc_ = platform::CreateSurfaceDC(surface_, POINT{0, 0}, platform::Region(RECT{0, 0, width, height}));
}

Picture::~Picture() { platform::DestroySurfaceDC(dc_); }

void Picture::Save(const std::string& path) const {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return;
  }
  std::fprintf(file, "P6\n%d %d\n255\n", width(), height());
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) {
      const uint32_t p = At(x, y);
      // The pixel's top byte is dropped: 0xFF0000 is written as 255, 0, 0.
      const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                    static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)};
      std::fwrite(rgb, 1, 3, file);
    }
  }
  std::fclose(file);
}

}  // namespace views_test
