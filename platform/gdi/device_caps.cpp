/*
 * Answers device queries from a fixed 96 dpi, 32-bit model and one process-wide screen size, and
 * provides rounded integer scaling. The context handle is only checked for existence, so every
 * live context reports the same values.
 */
#include "platform/gdi/device_caps.h"

#include <cstdint>
#include <cstdlib>

#include "platform/gdi/device_context.h"

namespace {

// Logical resolution of every context: the interface's standard 96 dots per inch.
constexpr int kDotsPerInch = 96;
constexpr int kBitsPerPixel = 32;
constexpr double kMillimetresPerInch = 25.4;

int screenWidth = 1024;
int screenHeight = 768;

// Rounds to the nearest millimetre: 1024 pixels is 270.93 mm and gives 271.
int Millimetres(int pixels) { return static_cast<int>(pixels * kMillimetresPerInch / kDotsPerInch + 0.5); }

}  // namespace

void platform::SetScreenSize(int width, int height) {
  screenWidth = width;
  screenHeight = height;
}

int GetDeviceCaps(HDC dc, int index) {
  if (!platform::FindDeviceContext(dc)) return 0;
  switch (index) {
    case DRIVERVERSION: return 0x0400;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return Millimetres(screenWidth);
    case VERTSIZE: return Millimetres(screenHeight);
    case HORZRES: return screenWidth;
    case VERTRES: return screenHeight;
    case BITSPIXEL: return kBitsPerPixel;
    case PLANES: return 1;
    case NUMCOLORS: return -1;  // more than 256 colours
    case LOGPIXELSX:
    case LOGPIXELSY: return kDotsPerInch;
    default: return 0;
  }
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // Widened first, because the product of two ints can overflow 32 bits.
  int64_t product = static_cast<int64_t>(number) * numerator;
  bool negative = (product < 0) != (denominator < 0);
  uint64_t magnitude = static_cast<uint64_t>(product < 0 ? -product : product);
  uint64_t divisor = static_cast<uint64_t>(std::llabs(denominator));
  // Adding half the divisor rounds halves away from zero: 5 * 3 / 2 is (15 + 1) / 2 = 8, and -5 *
  // 3 / 2 gives -8.
  uint64_t quotient = (magnitude + divisor / 2) / divisor;
  // The negative range reaches one further than the positive. An overflow returns -1, which can
  // also be a genuine result.
  if (quotient > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return -1;
  // Negated in 64 bits, since a magnitude of 0x80000000 does not fit an int.
  return negative ? static_cast<int>(-static_cast<int64_t>(quotient)) : static_cast<int>(quotient);
}
