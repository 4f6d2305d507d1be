/*
 * Turns the screen into bit-image bands and streams them through the channel: each band is a
 * header, 1280 separate three-byte column writes and a line end. SampleBand fills one buffer from
 * the screen, and SendRasterDump reuses it for every band. All writes go through Sent, whose first
 * false ends the dump.
 */
#include "printout/RasterDump.h"

#include <array>
#include <cstdint>
#include <span>

#include "platform/PrinterChannel.h"
#include "platform/Surface.h"

namespace {

// Fixed geometry: the print does not follow MaxX and MaxY.
constexpr int ScreenColumns = 640;
// Bands times RowsPerBand must cover the screen height: 40 * 12 = 480.
constexpr int Bands = 40;
constexpr int RowsPerBand = 12;
constexpr int BytesPerColumn = 3;  // 24 pins, top pin in bit 7 of byte 0
constexpr int RowsPerByte = 4;     // each pixel row is two pin rows
constexpr int PrintColumns = 2 * ScreenColumns;

using BandBuffer = std::array<uint8_t, PrintColumns * BytesPerColumn>;

constexpr uint8_t Reset[] = {27, 64};                 // ESC @
constexpr uint8_t BandSpacing[] = {27, 65, 8};        // ESC A 8: 24/180 inch
// The last two bytes are the column count, low byte first: 0 + 5 * 256 = 1280. They must change
// together with PrintColumns.
constexpr uint8_t BandHeader[] = {27, 42, 39, 0, 5};  // ESC * 39, 1280 columns
constexpr uint8_t BandEnd[] = {13, 10};               // CR LF
constexpr uint8_t TextSpacing[] = {27, 50};           // ESC 2: 1/6 inch

bool Sent(PrinterChannel& channel, std::span<const uint8_t> bytes) { return channel.Write(bytes) == ChannelResult::Ok; }

void SampleBand(const Surface& screen, int band, BandBuffer& buffer) {
  buffer.fill(0);
  for (int x = 0; x < ScreenColumns; ++x) {
    uint8_t* left = &buffer[2 * x * BytesPerColumn];
    uint8_t* right = left + BytesPerColumn;
    for (int j = 0; j < BytesPerColumn; ++j) {
      // 192 sets the top two bits and each division by 4 moves down one pair: 192, 48, 12, 3. Rows
      // 0 and 3 lit give 195; all four give 255, so the sum fits a byte.
      int weight = 192;
      for (int k = 0; k < RowsPerByte; ++k, weight /= 4) {
        if (screen.GetPixel(x, RowsPerBand * band + RowsPerByte * j + k) != 0) {
          left[j] = static_cast<uint8_t>(left[j] + weight);
          right[j] = static_cast<uint8_t>(right[j] + weight);
        }
      }
    }
  }
}

}  // namespace

bool SendRasterDump(const Surface& screen, PrinterChannel& channel) {
  if (!Sent(channel, Reset) || !Sent(channel, BandSpacing)) return false;
  BandBuffer buffer;
  for (int band = 0; band < Bands; ++band) {
    if (!Sent(channel, BandHeader)) return false;
    SampleBand(screen, band, buffer);
    for (int column = 0; column < PrintColumns; ++column)
      if (!Sent(channel, std::span(buffer).subspan(column * BytesPerColumn, BytesPerColumn))) return false;
    if (!Sent(channel, BandEnd)) return false;
  }
  return Sent(channel, TextSpacing);
}
