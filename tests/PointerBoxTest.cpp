// The box being dragged, drawn into the window's copy of the screen: every pixel of its
// outline in the opposite colour, once, however flat the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "hosts/desktop/PointerBox.h"

namespace {

TEST(PointerBox, InvertsEachPixelOfTheOutlineOnce) {
  constexpr int Width = 12, Height = 8, Pitch = Width + 3;  // pixels a row, and a row's length with padding
  constexpr uint32_t Colour = 0xFF123456u, Opposite = 0xFFEDCBA9u;
  const struct {
    const char* name;
    MarkedBox box;
  } cases[] = {
      {"a box", {{2, 1}, {6, 4}}},          {"dragged up and to the left", {{9, 6}, {3, 2}}},
      {"one pixel high", {{2, 3}, {9, 3}}}, {"one pixel wide", {{5, 1}, {5, 6}}},
      {"one pixel", {{4, 4}, {4, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> pixels(Pitch * Height, Colour);
    DrawPointerBox(pixels.data(), Pitch * 4, c.box);
    const int left = std::min(c.box.From.X, c.box.To.X), right = std::max(c.box.From.X, c.box.To.X);
    const int top = std::min(c.box.From.Y, c.box.To.Y), bottom = std::max(c.box.From.Y, c.box.To.Y);
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Pitch; ++x) {
        const bool inside = x >= left && x <= right && y >= top && y <= bottom;
        const bool outline = inside && (x == left || x == right || y == top || y == bottom);
        EXPECT_EQ(pixels[y * Pitch + x], outline ? Opposite : Colour) << "at (" << x << ", " << y << ")";
      }
  }
}

}  // namespace
