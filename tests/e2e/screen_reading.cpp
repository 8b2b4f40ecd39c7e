#include "tests/e2e/screen_reading.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace e2e {

namespace {

// The chart's fixed geometry in the workspace's client area.
constexpr int kYAxisX = 61;
constexpr int kXAxisY = 345;
constexpr int kXAxisLength = 514;  // from the y axis' column to the last tick's
constexpr int kYAxisLength = 322;  // from the plot's top row down to the x axis
constexpr int kTickCount = 9;
constexpr int kWorkspaceWidth = 598;
constexpr int kWorkspaceHeight = 382;

// An area wholly off the screen comes out inverted, so loops over it do nothing: 1100 to 1200 on a
// screen 1024 wide becomes 1100 to 1024.
Box Clip(const Image& screen, const Box& area) {
  return Box{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, screen.width),
             std::min(area.bottom, screen.height)};
}

}  // namespace

Box BoxOf(const WindowGeometry& window) {
  return Box{window.x, window.y, window.x + window.width, window.y + window.height};
}

std::optional<Box> FindChart(const Image& screen, const WindowGeometry& window) {
  const Box area = Clip(screen, BoxOf(window));
  for (int x = area.left; x < area.right - kXAxisLength; ++x) {
    int run = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      run = screen.At(x, y) == kBlack ? run + 1 : 0;
      if (run != kYAxisLength) {
        continue;
      }
      // The x axis leaves the y axis' last row to the right; dotted ticks cross it, so a
      // few of its pixels may be off.
      int black = 0;
      for (int i = 0; i < kXAxisLength; ++i) {
        black += screen.At(x + i, y) == kBlack ? 1 : 0;
      }
      if (black >= kXAxisLength - kTickCount && (y + 1 >= area.bottom || !(screen.At(x, y + 1) == kBlack))) {
        const int left = x - kYAxisX;
        const int top = y - kXAxisY;
        return Box{left, top, left + kWorkspaceWidth, top + kWorkspaceHeight};
      }
    }
  }
  return std::nullopt;
}

Box FindColour(const Image& screen, const Box& area, Rgb colour) {
  const Box clipped = Clip(screen, area);
  // Starts inside out, so the first match sets all four edges: a single pixel at (10, 20) gives
  // {10, 20, 11, 21}. Without a match it stays inverted.
  Box found{clipped.right, clipped.bottom, clipped.left, clipped.top};
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    for (int x = clipped.left; x < clipped.right; ++x) {
      if (screen.At(x, y) == colour) {
        found.left = std::min(found.left, x);
        found.top = std::min(found.top, y);
        found.right = std::max(found.right, x + 1);
        found.bottom = std::max(found.bottom, y + 1);
      }
    }
  }
  return found.Empty() ? Box{} : found;
}

int CountColour(const Image& screen, const Box& area, Rgb colour) {
  const Box clipped = Clip(screen, area);
  int count = 0;
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    for (int x = clipped.left; x < clipped.right; ++x) {
      count += screen.At(x, y) == colour ? 1 : 0;
    }
  }
  return count;
}

bool WritePng(const Image& screen, const Box& area, const std::string& path) {
  const Box clipped = Clip(screen, area);
  if (clipped.Empty()) {
    return false;
  }
  const int width = clipped.right - clipped.left;
  const int height = clipped.bottom - clipped.top;
  std::vector<Rgb> pixels;
  pixels.reserve(static_cast<size_t>(width) * height);
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    for (int x = clipped.left; x < clipped.right; ++x) {
      pixels.push_back(screen.At(x, y));
    }
  }
  png_image png;
  // libpng's simplified interface requires a zeroed structure with its version set.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGB;
  // A row stride of 0 means rows without gaps, which relies on Rgb being three packed bytes.
  return png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

}  // namespace e2e
