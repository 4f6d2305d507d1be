#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "TestMachine.h"
#include "TestSupport.h"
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

// Every printable glyph pinned pixel by pixel: codes 32 to 127, 32 to a line, as text
// draws them at size 1 and at size 2.
TEST(Font8x8, PrintableGlyphsMatchTheirGoldenScreen) {
  TestMachine machine;
  machine.StartGraphics();
  Surface& screen = machine.screen;
  screen.SetColor(15);
  for (int line = 0; line < 3; ++line) {
    std::string codes;
    for (int code = 32 + 32 * line; code < 64 + 32 * line; ++code) codes += static_cast<char>(code);
    screen.SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    screen.OutTextXY(64, 40 + 16 * line, codes);
    screen.SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 2);
    screen.OutTextXY(64, 120 + 32 * line, codes);
  }
  ExpectGoldenScreen(screen.Frame(), "font-printable");
}

}  // namespace
