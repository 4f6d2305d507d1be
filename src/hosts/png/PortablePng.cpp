/*
 * Encodes palette images as PNG with its own deflate and checksums. WritePortablePng sends the
 * start chunks, then the rows as DeflateRows compresses them, each piece wrapped in an IDAT chunk,
 * then IEND. Within DeflateRows, Symbol and Match turn bytes and repeats into codes, which a
 * BitWriter packs into the buffer that is handed on. The first false from an output ends the
 * encoding.
 */
#include "hosts/png/PortablePng.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/png/PngPieces.h"

namespace {

// The CRC-32 remainder of every byte value, worked out at compile time, so that WritePngChunk
// needs one lookup a byte instead of eight shifts.
constexpr std::array<uint32_t, 256> CrcTable = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

// Deflate's bits go out from the lowest; its codes are read from their highest bit.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& bytes) : Bytes(bytes) {}
  // `value` must fit in `count` bits, or it would spoil the bits that follow. Fewer than 8 bits
  // stay held between calls: Bits(1, 1) and then Bits(1, 2) leave binary 011 pending.
  void Bits(uint32_t value, int count) {
    Pending |= uint64_t{value} << Held;
    Held += count;
    while (Held >= 8) {
      Bytes.push_back(static_cast<uint8_t>(Pending));
      Pending >>= 8;
      Held -= 8;
    }
  }
  // Turns the code round so that Bits sends its highest bit first: 0x30 in 8 bits goes out as
  // 0x0C.
  void Code(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
    Bits(reversed, length);
  }
  // Fills the last byte up with zero bits, so that whole bytes can follow.
  void Finish() {
    if (Held > 0) Bytes.push_back(static_cast<uint8_t>(Pending));
    Pending = 0;
    Held = 0;
  }

 private:
  std::vector<uint8_t>& Bytes;
  uint64_t Pending = 0;
  int Held = 0;
};

// The fixed literal and length codes.
void Symbol(BitWriter& out, int symbol) {
  // Bytes are 0 to 255, 256 ends the block and 257 up are match lengths. Byte 255 becomes 0x190 +
  // 111 = 0x1FF in 9 bits.
  if (symbol < 144) return out.Code(0x30 + symbol, 8);
  if (symbol < 256) return out.Code(0x190 + symbol - 144, 9);
  if (symbol < 280) return out.Code(symbol - 256, 7);
  out.Code(0xC0 + symbol - 280, 8);
}

constexpr int LengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int LengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int DistanceBase[] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int DistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int ShortestMatch = 3;
constexpr int LongestMatch = 258;
constexpr int LongestDistance = 32768;

// Finds the last base not above each value and sends the rest as extra bits. Length 20 falls under
// base 19 at index 12: symbol 269, then 1 in 2 bits. Distance 641 falls under base 513 at index
// 18: code 18, then 128 in 8 bits.
void Match(BitWriter& out, int length, int distance) {
  const int l = static_cast<int>(std::upper_bound(std::begin(LengthBase), std::end(LengthBase), length) -
                                 std::begin(LengthBase)) -
                1;
  Symbol(out, 257 + l);
  out.Bits(static_cast<uint32_t>(length - LengthBase[l]), LengthExtra[l]);
  const int d = static_cast<int>(std::upper_bound(std::begin(DistanceBase), std::end(DistanceBase), distance) -
                                 std::begin(DistanceBase)) -
                1;
  out.Code(static_cast<uint32_t>(d), 5);
  out.Bits(static_cast<uint32_t>(distance - DistanceBase[d]), DistanceExtra[d]);
}

// How many bytes from `at` on, up to `end`, repeat those from `earlier` on.
int Repeats(const uint8_t* at, const uint8_t* end, const uint8_t* earlier) {
  // Stopping at `end` keeps a match within its row. `earlier` may overlap `at`, as it does for
  // runs, because a decoder copies byte by byte.
  const int most = static_cast<int>(std::min<ptrdiff_t>(end - at, LongestMatch));
  int length = 0;
  while (length < most && at[length] == earlier[length]) ++length;
  return length;
}

}  // namespace

void PutBig32(std::vector<uint8_t>& to, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) to.push_back(static_cast<uint8_t>(value >> shift));
}

bool WritePngChunk(const PngOutput& output, const char* type, std::span<const uint8_t> body) {
  std::vector<uint8_t> chunk;
  chunk.reserve(body.size() + 12);
  PutBig32(chunk, static_cast<uint32_t>(body.size()));
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  uint32_t crc = 0xFFFFFFFFu;
  // The CRC covers type and body but not the length, hence the start at 4.
  for (size_t i = 4; i < chunk.size(); ++i) crc = CrcTable[(crc ^ chunk[i]) & 0xFF] ^ (crc >> 8);
  PutBig32(chunk, crc ^ 0xFFFFFFFFu);
  return output(chunk);
}

bool DeflateRows(const PixelRect& rect, const PngOutput& piece) {
  std::vector<uint8_t> bytes{0x78, 0x01};
  BitWriter out(bytes);
  out.Bits(1, 1);  // the last block
  out.Bits(1, 2);  // of fixed codes
  const auto stride = static_cast<size_t>(rect.Width) + 1;
  // The same place in the row above lies exactly `stride` bytes back. Beyond 32767 pixels a row
  // that is out of deflate's reach, and only runs are used.
  const bool above = stride <= LongestDistance;
  std::vector<uint8_t> rows(2 * stride);  // this row and the one before, each after its filter byte
  uint32_t a = 1, b = 0;                  // Adler-32
  for (int y = 0; y < rect.Height; ++y) {
    // The rows take turns in the two halves. Pixels are copied from index 1 on, so index 0 keeps
    // the zero it began with as the filter byte.
    uint8_t* const row = rows.data() + (y % 2) * stride;
    uint8_t* const before = rows.data() + ((y + 1) % 2) * stride;
    std::copy_n(rect.First + static_cast<size_t>(y) * rect.Stride, rect.Width, row + 1);
    for (size_t i = 0; i < stride; ++i) {
      a = (a + row[i]) % 65521;
      b = (b + a) % 65521;
    }
    const uint8_t* const end = row + stride;
    for (const uint8_t* at = row; at < end;) {
      // A row's first byte has none before it in this half, so it cannot continue a run.
      const int run = at > row ? Repeats(at, end, at - 1) : 0;
      const int up = above && y > 0 ? Repeats(at, end, before + (at - row)) : 0;
      if (std::max(run, up) < ShortestMatch) {
        Symbol(out, *at++);
      } else if (run >= up) {
        // A tie goes to the run, since distance 1 needs no extra bits.
        Match(out, run, 1);
        at += run;
      } else {
        Match(out, up, static_cast<int>(stride));
        at += up;
      }
    }
    // Bits not yet making a byte stay in the writer, so emptying the buffer between rows loses
    // nothing. The writer refers to this same vector, which must therefore be cleared and not
    // replaced.
    if (bytes.size() >= DeflatePieceBytes) {
      if (!piece(bytes)) return false;
      bytes.clear();
    }
  }
  Symbol(out, 256);
  out.Finish();
  // The checksum is of the uncompressed rows with their filter bytes, and begins on a whole byte,
  // so the writer must finish first.
  PutBig32(bytes, (b << 16) | a);
  return piece(bytes);
}

bool WritePngStart(const PngOutput& output, const IndexedImage& image) {
  static constexpr uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!output(Signature)) return false;
  std::vector<uint8_t> header;
  PutBig32(header, static_cast<uint32_t>(image.Width));
  PutBig32(header, static_cast<uint32_t>(image.Height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, palette, deflate, no filter, no interlace
  std::vector<uint8_t> palette;
  for (const Rgb& rgb : image.Palette) palette.insert(palette.end(), rgb.begin(), rgb.end());
  if (!WritePngChunk(output, "IHDR", header) || !WritePngChunk(output, "PLTE", palette)) return false;
  if (image.DotsPerInch > 0) {
    std::vector<uint8_t> physical;
    // An inch is 0.0254 metres: 300 dots an inch become 11811 a metre.
    const auto per_metre = static_cast<uint32_t>(std::lround(image.DotsPerInch / 0.0254));
    PutBig32(physical, per_metre);
    PutBig32(physical, per_metre);
    physical.push_back(1);  // per metre
    if (!WritePngChunk(output, "pHYs", physical)) return false;
  }
  for (const PngText& text : image.Texts) {
    std::vector<uint8_t> body(text.Key.begin(), text.Key.end());
    body.push_back(0);
    body.insert(body.end(), text.Text.begin(), text.Text.end());
    if (!WritePngChunk(output, "tEXt", body)) return false;
  }
  return true;
}

bool WritePortablePng(const PngOutput& output, const IndexedImage& image) {
  const PixelRect whole{image.Pixels.data(), static_cast<size_t>(image.Width), image.Width, image.Height};
  return WritePngStart(output, image) &&
         DeflateRows(whole, [&output](std::span<const uint8_t> data) { return WritePngChunk(output, "IDAT", data); }) &&
         WritePngChunk(output, "IEND", {});
}
