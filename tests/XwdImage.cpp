/*
 * Decodes an xwd window dump held in memory into rows of RGB pixels. DecodeXwd checks the header,
 * finds the pixel data behind the colour table, assembles each pixel in the dump's byte order and
 * splits it by the colour masks. Other formats and depths give nullopt.
 */
#include "XwdImage.h"

#include <bit>
#include <cstdint>

namespace {

// The header: 25 big-endian 32-bit fields, then the window name up to HeaderSize.
enum Field {
  // The values are positions in units of four bytes, so PixmapWidth is read from byte 16.
  HeaderSize = 0,
  PixmapFormat = 2,
  PixmapWidth = 4,
  PixmapHeight = 5,
  ByteOrder = 7,
  BitsPerPixel = 11,
  BytesPerLine = 12,
  RedMask = 14,
  GreenMask = 15,
  BlueMask = 16,
  ColourCount = 19,
  FieldCount = 25,
};
constexpr uint32_t ZPixmap = 2;
constexpr uint32_t LsbFirst = 0;
constexpr size_t ColourEntrySize = 12;

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed.
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

uint8_t Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const uint32_t value = (pixel & mask) >> std::countr_zero(mask);
  const int width = std::popcount(mask);
  // Brings the channel to 8 bits: a 10-bit 1023 becomes 255, and a 5-bit 31 becomes 248.
  return static_cast<uint8_t>(width >= 8 ? value >> (width - 8) : value << (8 - width));
}

}  // namespace

std::optional<RgbImage> DecodeXwd(const std::string& bytes) {
  if (bytes.size() < FieldCount * 4) return std::nullopt;
  const auto field = [&](Field f) { return BigEndian32(bytes, static_cast<size_t>(f) * 4); };
  const uint32_t bits = field(BitsPerPixel);
  if (field(PixmapFormat) != ZPixmap || (bits != 24 && bits != 32)) return std::nullopt;
  RgbImage image;
  image.Width = static_cast<int>(field(PixmapWidth));
  image.Height = static_cast<int>(field(PixmapHeight));
  const size_t pitch = field(BytesPerLine);
  const size_t data = field(HeaderSize) + field(ColourCount) * ColourEntrySize;
  const size_t pixel_bytes = bits / 8;
  // A row may be longer than its pixels need, because of padding, but not shorter.
  if (bytes.size() < data + pitch * image.Height || pitch < pixel_bytes * image.Width) return std::nullopt;
  const bool lsb_first = field(ByteOrder) == LsbFirst;
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      const size_t at = data + pitch * y + pixel_bytes * x;
      uint32_t pixel = 0;
      for (size_t i = 0; i < pixel_bytes; ++i) {
        const uint32_t byte = static_cast<uint8_t>(bytes[at + i]);
        // The bytes 11 22 33 44 make 0x44332211 when the lowest comes first, otherwise 0x11223344.
        pixel |= lsb_first ? byte << (8 * i) : byte << (8 * (pixel_bytes - 1 - i));
      }
      image.Pixels.push_back(
          {Channel(pixel, field(RedMask)), Channel(pixel, field(GreenMask)), Channel(pixel, field(BlueMask))});
    }
  return image;
}
