// The box being dragged, drawn into the window's copy of the screen: its outline in
// dashes of white and black fixed to the screen, whatever the colours under it, also
// where the box is one pixel wide or high.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/desktop/PointerBox.h"

namespace {

TEST(PointerBox, DrawsTheOutlineInWhiteAndBlackDashes) {
  constexpr int Width = 12, Height = 8, Pitch = Width + 3;  // pixels a row, and a row's length with padding
  // W white, B black, . the colour under the box, untouched.
  const struct {
    const char* name;
    MarkedBox box;
    uint32_t under;
    std::vector<std::string> drawn;
  } cases[] = {
      {"a box over grey",
       {{2, 1}, {9, 6}},
       0xFFAAAAAAu,
       {"............", "..WBBBBWWW..", "..B......W..", "..B......B..", "..B......B..", "..B......B..", "..WWWWBBBB..",
        "............"}},
      {"dragged up and to the left, over black",
       {{9, 6}, {5, 3}},
       0xFF000000u,
       {"............", "............", "............", ".....WWWWB..", ".....W...B..", ".....W...B..", ".....WBBBB..",
        "............"}},
      {"one pixel high, over white",
       {{2, 3}, {9, 3}},
       0xFFFFFFFFu,
       {"............", "............", "............", "..BBBWWWWB..", "............", "............", "............",
        "............"}},
      {"one pixel wide",
       {{5, 1}, {5, 6}},
       0xFF5555FFu,
       {"............", ".....B......", ".....B......", ".....W......", ".....W......", ".....W......", ".....W......",
        "............"}},
      {"one pixel",
       {{4, 4}, {4, 4}},
       0xFF123456u,
       {"............", "............", "............", "............", "....W.......", "............", "............",
        "............"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> pixels(Pitch * Height, c.under);
    DrawPointerBox(pixels.data(), Pitch * 4, c.box);
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Pitch; ++x) {
        const char drawn = x < Width ? c.drawn[y][x] : '.';
        const uint32_t expected = drawn == 'W' ? 0xFFFFFFFFu : drawn == 'B' ? 0xFF000000u : c.under;
        EXPECT_EQ(pixels[y * Pitch + x], expected) << "at (" << x << ", " << y << ")";
      }
  }
}

}  // namespace
