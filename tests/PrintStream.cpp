/*
 * Builds the expected printer stream from its layout: a reset and line spacing, 40 bands of pin
 * data, a return to text spacing, then the summary lines. RasterOf starts from the black stream
 * and sets bits in place, so its offsets must agree with what BlackRaster writes.
 */
#include "PrintStream.h"

#include "state/MakerNotice.h"

namespace {
// The length is given because of the zero byte. The last two bytes are the column count, low byte
// first: 0 + 5 * 256 = 1280.
const std::string BandHeader("\x1b*\x27\x00\x05", 5);
// Header, 1280 columns of 3 bytes, CR LF: 3847 bytes a band. With 5 bytes before the bands and 2
// after, 40 bands give RasterLength, 153887.
constexpr size_t BandLength = 5 + 3840 + 2;
}  // namespace

std::string BlackRaster() {
  std::string stream = "\x1b@\x1b\x41\x08";
  for (int band = 0; band < 40; ++band) stream += BandHeader + std::string(3840, '\0') + "\r\n";
  return stream + "\x1b\x32";
}

std::string RasterOf(const Surface::Pixels& screen) {
  std::string stream = BlackRaster();
  for (int y = 0; y < Surface::Height; ++y)
    for (int x = 0; x < Surface::Width; ++x) {
      if (screen[y * Surface::Width + x] == 0) continue;
      // Row 5 has y % 4 = 1, so 3 << 4 sets bits 5-4, in byte 5 % 12 / 4 = 1 of band 0.
      const int pins = 3 << (6 - 2 * (y % 4));
      for (int column : {2 * x, 2 * x + 1})
        stream[RasterByteOffset(y / 12, column, y % 12 / 4)] |= static_cast<char>(pins);
    }
  return stream;
}

size_t RasterByteOffset(int band, int column, int byte) {
  // The first 5 bytes are the reset and the line spacing; the band's own header comes on top, so
  // the first data byte is at 10.
  return 5 + band * BandLength + BandHeader.size() + column * 3 + byte;
}

std::vector<std::string> DefaultTrailerLines() {
  const std::string rule(60, '-');
  return {
      "",
      rule,
      std::string("       ZOR Version 1.0  ") + MakerNotice,
      "",
      "          Function:    y=x+k*x*(1-m*x)",
      "",
      "Window boundaries: Left: 0.00000   Right: 3.00000",
      "                    Top: 1.50000  Bottom: 0.00000",
      "Iterations:  Invisible: 1   Visible: 1",
      "Seed value: 0.20000    FM: 1.00000",
      rule,
  };
}

std::string TrailerBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}
