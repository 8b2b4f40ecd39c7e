/*
 * Decodes icon file bytes in two stages: DecodeIconFile checks the directory and picks the 32 x 32
 * entry with the most bits per pixel, then DecodeImage turns that entry's bitmap into pixels.
 * Errors travel back as text, and no value means success. Word and Dword do not check bounds, so
 * each stage compares sizes with the data before it reads. If the chosen image is refused, the
 * other entries are not tried.
 */
#include "tools/rc/icon_file.h"

namespace rc {
namespace {

constexpr size_t kDirectoryHeaderSize = 6;
constexpr size_t kDirectoryEntrySize = 16;
constexpr size_t kBitmapInfoHeaderSize = 40;
constexpr uint32_t kCompressionRgb = 0;

// Reads a little-endian value whatever the byte order of the host. The caller must know that at +
// 1 lies inside the data.
uint16_t Word(const std::vector<uint8_t>& d, size_t at) { return static_cast<uint16_t>(d[at] | (d[at + 1] << 8)); }
uint32_t Dword(const std::vector<uint8_t>& d, size_t at) {
  return static_cast<uint32_t>(d[at]) | (static_cast<uint32_t>(d[at + 1]) << 8) |
         (static_cast<uint32_t>(d[at + 2]) << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

struct Entry {
  uint32_t offset;
  uint32_t size;
  uint16_t bitCount;
};

// Bytes in one bottom-up bitmap row of `width` pixels at `bits` per pixel: padded to 32 bits.
size_t RowBytes(int width, int bits) { return ((static_cast<size_t>(width) * bits + 31) / 32) * 4; }

// Works from the bitmap's own header; the directory's bit count served to choose the entry. A bad
// palette index is found halfway through, so argb may be partly filled when an error comes back.
std::optional<std::string> DecodeImage(const std::vector<uint8_t>& data, const Entry& entry, std::vector<uint32_t>& argb) {
  // The offset is tested first so that the subtraction cannot wrap below zero. The last test
  // guarantees the 40 header bytes read below.
  if (entry.offset > data.size() || entry.size > data.size() - entry.offset || entry.size < kBitmapInfoHeaderSize) {
    return "expected an icon image inside the icon file";
  }
  size_t at = entry.offset;
  size_t end = entry.offset + entry.size;
  if (data[at] == 0x89 && data[at + 1] == 'P') return "expected a BMP icon image, found a PNG one";
  uint32_t headerSize = Dword(data, at);
  int32_t width = static_cast<int32_t>(Dword(data, at + 4));
  int32_t height = static_cast<int32_t>(Dword(data, at + 8));
  uint16_t bits = Word(data, at + 14);
  uint32_t compression = Dword(data, at + 16);
  uint32_t colorsUsed = Dword(data, at + 32);
  if (headerSize < kBitmapInfoHeaderSize || headerSize > entry.size) return "expected a BITMAPINFOHEADER in the icon image";
  // The height in an icon's header counts the colour rows and the mask rows together, hence 64 for
  // 32 visible rows. A negative, top-down height fails here too.
  if (width != kIconSide || height != 2 * kIconSide) return "expected a 32 x 32 icon image (bitmap height 64)";
  if (compression != kCompressionRgb) return "expected an uncompressed icon image";
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
    return "expected 1, 4, 8, 24 or 32 bits per pixel in the icon image";
  }
  // A colour count of 0 means the full palette, for example 1 << 4 = 16 entries at 4 bits. Above 8
  // bits no palette is skipped.
  size_t paletteSize = bits <= 8 ? (colorsUsed ? colorsUsed : (1u << bits)) : 0;
  if (paletteSize > 256) return "expected at most 256 palette colours in the icon image";
  size_t paletteAt = at + headerSize;
  size_t colorAt = paletteAt + paletteSize * 4;
  size_t maskAt = colorAt + RowBytes(kIconSide, bits) * kIconSide;
  size_t maskEnd = maskAt + RowBytes(kIconSide, 1) * kIconSide;
  // One test covers all reads below. At 4 bits with a full palette and a 40-byte header the image
  // needs 40 + 16 * 4 + 32 * 16 + 32 * 4 = 744 bytes.
  if (maskEnd > end) return "expected the colour bitmap and the AND mask inside the icon image";

  argb.assign(static_cast<size_t>(kIconSide) * kIconSide, 0);
  bool anyAlpha = false;
  for (int row = 0; row < kIconSide; ++row) {
    // Rows are stored bottom first, so output row 0 comes from stored row 31.
    size_t colorRow = colorAt + RowBytes(kIconSide, bits) * static_cast<size_t>(kIconSide - 1 - row);
    size_t maskRow = maskAt + RowBytes(kIconSide, 1) * static_cast<size_t>(kIconSide - 1 - row);
    for (int x = 0; x < kIconSide; ++x) {
      uint32_t pixel = 0;  // 0xAARRGGBB with alpha filled in below
      if (bits <= 8) {
        size_t bitIndex = static_cast<size_t>(x) * bits;
        uint8_t byte = data[colorRow + bitIndex / 8];
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 5 gives bitIndex 20, so byte
        // 2 and shift 8 - 4 - 4 = 0, the low half.
        unsigned index = (byte >> (8 - bits - bitIndex % 8)) & ((1u << bits) - 1);
        if (index >= paletteSize) return "expected palette indexes below the palette size in the icon image";
        size_t p = paletteAt + index * 4;
        pixel = (static_cast<uint32_t>(data[p + 2]) << 16) | (static_cast<uint32_t>(data[p + 1]) << 8) | data[p];
      } else {
        size_t p = colorRow + static_cast<size_t>(x) * (bits / 8);
        pixel = (static_cast<uint32_t>(data[p + 2]) << 16) | (static_cast<uint32_t>(data[p + 1]) << 8) | data[p];
        if (bits == 32) {
          pixel |= static_cast<uint32_t>(data[p + 3]) << 24;
          // Whether the alpha bytes mean anything is known after the last pixel, so the mask is
          // applied first and a second pass replaces it if needed.
          anyAlpha = anyAlpha || data[p + 3] != 0;
        }
      }
      bool transparent = (data[maskRow + x / 8] >> (7 - x % 8)) & 1;
      argb[static_cast<size_t>(row) * kIconSide + x] = pixel | (transparent ? 0 : 0xFF000000u);
    }
  }
  // A 32-bit image with an alpha channel brings its own transparency; one without relies on the mask.
  if (bits == 32 && anyAlpha) {
    for (int row = 0; row < kIconSide; ++row) {
      size_t colorRow = colorAt + RowBytes(kIconSide, 32) * static_cast<size_t>(kIconSide - 1 - row);
      for (int x = 0; x < kIconSide; ++x) {
        uint32_t& pixel = argb[static_cast<size_t>(row) * kIconSide + x];
        pixel = (pixel & 0x00FFFFFF) | (static_cast<uint32_t>(data[colorRow + static_cast<size_t>(x) * 4 + 3]) << 24);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> DecodeIconFile(const std::vector<uint8_t>& data, std::vector<uint32_t>& argb) {
  if (data.size() < kDirectoryHeaderSize || Word(data, 0) != 0 || Word(data, 2) != 1) {
    return "expected an icon file (reserved 0, type 1)";
  }
  size_t count = Word(data, 4);
  if (count == 0) return "expected at least one image in the icon file";
  if (kDirectoryHeaderSize + count * kDirectoryEntrySize > data.size()) return "expected the icon file's directory inside it";
  std::optional<Entry> best;
  for (size_t i = 0; i < count; ++i) {
    size_t at = kDirectoryHeaderSize + i * kDirectoryEntrySize;
    if (data[at] != kIconSide || data[at + 1] != kIconSide) continue;
    Entry entry{Dword(data, at + 12), Dword(data, at + 8), Word(data, at + 6)};
    // Strictly greater, so of two entries with equal depth the earlier one stays.
    if (!best || entry.bitCount > best->bitCount) best = entry;
  }
  if (!best) return "expected a 32 x 32 image in the icon file";
  return DecodeImage(data, *best, argb);
}

}  // namespace rc
