#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/Font8x8.h"

namespace {

bool Blank(const Glyph& glyph) {
  return std::all_of(glyph.begin(), glyph.end(), [](uint8_t row) { return row == 0; });
}

TEST(Font8x8, SpaceIsBlankAndEveryOtherPrintableCodeShows) {
  EXPECT_TRUE(Blank(Font8x8[' ']));
  for (int code = '!'; code <= 127; ++code) EXPECT_FALSE(Blank(Font8x8[code])) << "code " << code;
}

TEST(Font8x8, PrintableGlyphsAreAllDifferent) {
  for (int a = '!'; a <= '~'; ++a)
    for (int b = a + 1; b <= '~'; ++b)
      EXPECT_NE(Font8x8[a], Font8x8[b]) << "'" << char(a) << "' and '" << char(b) << "' look the same";
}

// The bottom row and the right column stay free so that neighbouring cells never touch.
TEST(Font8x8, CapitalsAndDigitsLeaveTheLastRowAndColumnFree) {
  constexpr std::string_view characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (const char c : characters) {
    const Glyph& glyph = Font8x8[static_cast<unsigned char>(c)];
    EXPECT_EQ(glyph[7], 0) << "'" << c << "' uses row 7";
    for (int row = 0; row < 8; ++row) EXPECT_EQ(glyph[row] & 1, 0) << "'" << c << "' uses column 7 in row " << row;
  }
}

}  // namespace
