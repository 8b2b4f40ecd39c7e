/*
 * Writes 32-bit pixels to a PNG file through libpng, as RGB or, with the top byte as alpha, as
 * RGBA. Both public functions pass through one writer, which opens the file, converts one row at a
 * time into a reused buffer and flushes at the end. Failures come back as false.
 */
#include "platform/display/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace platform::display {

namespace {
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height, int stride, bool alpha) {
  if (width <= 0 || height <= 0 || !pixels) return false;
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  const size_t channels = alpha ? 4 : 3;
  std::vector<png_byte> row(static_cast<size_t>(width) * channels);
  // libpng reports errors by jumping back here. The file and the row buffer are created before
  // this point, so the return releases them normally.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // The stride counts pixels, not bytes, and may exceed the width; the rest of each row is
    // skipped.
    const uint32_t* source = pixels + static_cast<intptr_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      png_byte* out = &row[static_cast<size_t>(x) * channels];
      // Shifting picks bytes by value, whatever the machine's byte order: 0x80FF4020 gives FF, 40,
      // 20 and, with alpha, 80.
      out[0] = static_cast<png_byte>(source[x] >> 16);
      out[1] = static_cast<png_byte>(source[x] >> 8);
      out[2] = static_cast<png_byte>(source[x]);
      if (alpha) out[3] = static_cast<png_byte>(source[x] >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may fail to reach the disk only now, and FileCloser drops the result of fclose.
  return std::fflush(file.get()) == 0;
}
}  // namespace

bool WritePngFile(const std::string& path, const uint32_t* pixels, int width, int height, int stride) {
  return WritePng(path, pixels, width, height, stride, false);
}

bool WriteRgbaPngFile(const std::string& path, const uint32_t* pixels, int width, int height, int stride) {
  return WritePng(path, pixels, width, height, stride, true);
}

}  // namespace platform::display
