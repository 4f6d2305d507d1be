/*
 * Turns a screen of palette indices into opaque 32-bit pixels, through a table of sixteen colours
 * built once, at the first call.
 */
#include "hosts/desktop/ArgbScreen.h"

#include <array>
#include <cstddef>

namespace {
std::array<uint32_t, 16> ArgbPalette() {
  std::array<uint32_t, 16> argb{};
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = Argb(VgaPalette[i]);
  return argb;
}
}  // namespace

uint32_t Argb(const Rgb& rgb) {
  return 0xFF000000u | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | uint32_t{rgb[2]};
}

void PutArgbScreen(const Surface::Pixels& screen, void* pixels, int pitch) {
  static const std::array<uint32_t, 16> argb = ArgbPalette();
  for (int y = 0; y < Surface::Height; ++y) {
    // The pitch counts bytes, so the row is found before the cast to pixels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
    // The low four bits choose the colour: 17 shows as 1.
    for (int x = 0; x < Surface::Width; ++x) row[x] = argb[screen[y * Surface::Width + x] & 15];
  }
}
