#include "platform/Surface.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/Bgi.h"
#include "platform/Display.h"
#include "platform/Font8x8.h"

namespace {

// For each row of a glyph (its leftmost pixel in the high bit), the bytes of eight
// neighbouring pixels that it sets, in memory order.
constexpr std::array<uint64_t, 256> GlyphRowMask = [] {
  std::array<uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits)
    for (int gx = 0; gx < 8; ++gx)
      if (bits >> (7 - gx) & 1) masks[bits] |= uint64_t{0xFF} << (8 * gx);
  return masks;
}();
static_assert(std::endian::native == std::endian::little);

// Operations between two calls of the drawing hook.
constexpr unsigned HookInterval = 4096;
}  // namespace

Surface::Surface(Display& display) : Host(display) {}

int16_t Surface::RegisterBGIdriver() {
  if (!Host.DriverAvailable()) return bgi::grInvalidDriver;
  return bgi::Vga;
}

void Surface::InitGraph(int16_t& driver, int16_t& mode, std::string_view /*driver_path*/) {
  switch (Host.Detect()) {
    case DetectedAdapter::None:
      driver = bgi::grNotDetected;
      LastResult = bgi::grNotDetected;
      return;
    case DetectedAdapter::Ega:
      driver = bgi::Ega;
      mode = bgi::EgaHi;
      break;
    case DetectedAdapter::Vga:
      driver = bgi::Vga;
      mode = bgi::VgaHi;
      break;
  }
  if (!Host.Open()) {
    LastResult = bgi::grInitFailed;
    return;
  }
  Open = true;
  LastResult = bgi::grOk;
  ResetState();
}

int16_t Surface::GraphResult() { return std::exchange(LastResult, bgi::grOk); }

void Surface::CloseGraph() {
  if (!Open) return;
  Open = false;
  Host.Close();
}

void Surface::ResetState() {
  Buffer.fill(0);
  Text.Clear();
  CurrentX = CurrentY = 0;
  Color = 15;
  LinePattern = 0xFFFF;
  FillColor = 15;
  TextDirection = bgi::HorizDir;
  TextSize = 1;
  JustifyH = bgi::LeftText;
  JustifyV = bgi::TopText;
}

void Surface::Count() {
  if (++Operations % HookInterval == 0 && Hook) Hook();
}

void Surface::SetLineStyle(int16_t style, uint16_t pattern, int16_t /*thickness*/) {
  LinePattern = style == bgi::UserBitLn ? pattern : 0xFFFF;
}

void Surface::SetFillStyle(int16_t /*pattern*/, int color) { FillColor = static_cast<uint8_t>(color & 15); }

// Lines always overwrite: the program asks for no other mode.
void Surface::SetWriteMode(int16_t /*mode*/) {}

void Surface::SetTextStyle(int16_t /*font*/, int16_t direction, int16_t size) {
  TextDirection = direction;
  TextSize = std::max<int16_t>(size, 1);
}

void Surface::SetTextJustify(int16_t horizontal, int16_t vertical) {
  JustifyH = horizontal;
  JustifyV = vertical;
}

void Surface::MoveTo(int x, int y) {
  CurrentX = x;
  CurrentY = y;
}

void Surface::MoveRel(int dx, int dy) { MoveTo(CurrentX + dx, CurrentY + dy); }

void Surface::ClearViewPort() {
  Count();
  Buffer.fill(0);
  Text.Clear();
  MoveTo(0, 0);
}

void Surface::PutPixel(int x, int y, int color) {
  Count();
  Plot(x, y, static_cast<uint8_t>(color & 15));
}

void Surface::PutColumn(int x, std::span<const uint8_t, Height> colors) {
  Count();
  if (x < 0 || x >= Width) return;
  // Most of a column is left as it is: its rows are looked at eight at a time.
  for (int row = 0; row < Height; row += 8) {
    uint64_t eight;
    std::memcpy(&eight, &colors[row], sizeof eight);
    if (eight == 0) continue;
    for (int y = row; y < row + 8; ++y)
      if (colors[y] != 0) Buffer[y * Width + x] = colors[y] & 15;
  }
}

uint8_t Surface::GetPixel(int x, int y) const {
  if (x < 0 || x >= Width || y < 0 || y >= Height) return 0;
  return Buffer[y * Width + x];
}

void Surface::Line(int x1, int y1, int x2, int y2) {
  Count();
  // Traced from the end with the smaller y, so the dotted pattern is reproducible.
  if (y2 < y1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = std::abs(x2 - x1);
  const int sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1);
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (unsigned n = 0;; ++n) {
    if ((LinePattern >> (n % 16)) & 1) Plot(x1, y1, Color);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void Surface::LineTo(int x, int y) {
  Line(CurrentX, CurrentY, x, y);
  MoveTo(x, y);
}

void Surface::Bar(int x1, int y1, int x2, int y2) {
  Count();
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), Width - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), Height - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) Buffer[y * Width + x] = FillColor;
  Text.Erase(left, top, right, bottom);
}

void Surface::DrawGlyph(int left, int top, unsigned char code) {
  const int cell = 8 * TextSize;
  if (left < 0 || top < 0 || left + cell > Width || top + cell > Height) return;
  if (code >= Font8x8.size()) return;
  const Glyph& glyph = Font8x8[code];
  const bool vertical = TextDirection == bgi::VertDir;
  Text.Put(left, top, TextSize, vertical, static_cast<char>(code));
  if (TextSize == 1 && !vertical) {
    // Most text: each row of the glyph is eight neighbouring pixels, written at once.
    const uint64_t colour = uint64_t{0x0101010101010101} * Color;
    for (int gy = 0; gy < 8; ++gy) {
      uint8_t* const row = &Buffer[(top + gy) * Width + left];
      uint64_t pixels;
      std::memcpy(&pixels, row, sizeof pixels);
      const uint64_t mask = GlyphRowMask[glyph[gy]];
      pixels = (pixels & ~mask) | (colour & mask);
      std::memcpy(row, &pixels, sizeof pixels);
    }
    return;
  }
  for (int gy = 0; gy < 8; ++gy) {
    for (int gx = 0; gx < 8; ++gx) {
      if (((glyph[gy] >> (7 - gx)) & 1) == 0) continue;
      // Vertical text turns the glyph a quarter turn counter-clockwise.
      const int cx = vertical ? gy : gx;
      const int cy = vertical ? 7 - gx : gy;
      // The whole cell is on the screen, so its pixels are written without a check.
      uint8_t* const block = &Buffer[(top + cy * TextSize) * Width + left + cx * TextSize];
      for (int py = 0; py < TextSize; ++py) std::fill_n(block + py * Width, TextSize, Color);
    }
  }
}

void Surface::OutTextXY(int x, int y, std::string_view text) {
  Count();
  const int cell = 8 * TextSize;
  const int length = static_cast<int>(text.size()) * cell;
  const bool centred_h = JustifyH == bgi::CenterText;
  const bool centred_v = JustifyV == bgi::CenterText;
  const int n = static_cast<int>(text.size());
  if (TextDirection == bgi::VertDir) {
    // A column of cells reading upward: the last character at the top.
    const int left = centred_h ? x - cell / 2 : x - cell;
    const int top = centred_v ? y - length / 2 : y;
    for (int i = 0; i < n; ++i) DrawGlyph(left, top + (n - 1 - i) * cell, static_cast<unsigned char>(text[i]));
    return;
  }
  const int left = centred_h ? x - length / 2 + 1 : x;
  const int top = centred_v ? y - cell / 2 : y;
  for (int i = 0; i < n; ++i) DrawGlyph(left + i * cell, top, static_cast<unsigned char>(text[i]));
}

void Surface::OutText(std::string_view text) {
  OutTextXY(CurrentX, CurrentY, text);
  if (TextDirection == bgi::HorizDir && JustifyH == bgi::LeftText)
    CurrentX += static_cast<int>(text.size()) * 8 * TextSize;
}
