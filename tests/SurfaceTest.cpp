/*
 * Draws on a Surface backed by a headless display and reads the result back pixel by pixel. Most
 * checks compare the full set of lit coordinates with an expected set, written out by hand or
 * built from the Font8x8 table, so a stray pixel fails a test just as a lacking one does. The
 * fixture opens the graphics before each test, since drawing comes after a successful InitGraph.
 * The last test makes its own displays and surfaces instead, to see how start-up answers each kind
 * of adapter.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>

#include "hosts/headless/HeadlessPlatform.h"
#include "platform/Bgi.h"
#include "platform/Font8x8.h"
#include "platform/Surface.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

class SurfaceTest : public testing::Test {
 protected:
  void SetUp() override {
    // InitGraph overwrites both variables with the driver and mode it settled on, so they cannot
    // be constants.
    int16_t driver = bgi::Detect, mode = 0;
    screen.InitGraph(driver, mode, "");
    // A fatal failure in SetUp keeps the test body from running, so no test draws on a surface
    // that did not open.
    ASSERT_EQ(screen.GraphResult(), bgi::grOk);
    // Any colour but 0 would do for Lit, which takes 0 as unlit.
    screen.SetColor(15);
  }

  // Tells lit from unlit but not one colour from another; tests that care about the colour also
  // ask GetPixel.
  PixelSet Lit() const {
    PixelSet lit;
    for (int y = 0; y < Surface::Height; ++y)
      for (int x = 0; x < Surface::Width; ++x)
        if (screen.GetPixel(x, y) != 0) lit.insert({x, y});
    return lit;
  }

  // The pixels a glyph sets in an 8 x 8 cell at (left, top), turned for vertical text.
  static PixelSet GlyphPixels(char code, int left, int top, bool vertical = false) {
    // Bit 7 of a font row is its leftmost pixel. The turn is a quarter counterclockwise: the
    // glyph's top left pixel, gx 0 and gy 0, lands at (left, top + 7), the bottom left of the
    // cell. The cast keeps codes above 127 from becoming negative indexes where char is signed.
    PixelSet lit;
    for (int gy = 0; gy < 8; ++gy)
      for (int gx = 0; gx < 8; ++gx)
        if ((Font8x8[static_cast<unsigned char>(code)][gy] >> (7 - gx)) & 1)
          lit.insert(vertical ? std::pair{left + gy, top + 7 - gx} : std::pair{left + gx, top + gy});
    return lit;
  }

  static PixelSet Union(PixelSet a, const PixelSet& b) {
    a.insert(b.begin(), b.end());
    return a;
  }

  // Declared before screen, whose constructor takes it: members are initialized in the order of
  // their declaration.
  HeadlessDisplay display{AdapterKind::Vga};
  Surface screen{display};
};

// Each step along the longer axis lights the nearest pixel on the other: from (0, 0) to (5, 2) the
// rows 0, 0.4, 0.8, 1.2, 1.6, 2 become 0, 0, 1, 1, 2, 2. The pattern 0x1111 has bits 0, 4, 8 and
// 12 set, so it lights every fourth pixel. In the clipped case bit 0 falls on x -4, bit 4 on x 0
// and bit 8 on x 4.
TEST_F(SurfaceTest, LinesFollowOneTraceRule) {
  const struct {
    const char* what;
    int x1, y1, x2, y2;
    uint16_t pattern;
    PixelSet expected;
  } cases[] = {
      {"shallow line, both ends plotted", 0, 0, 5, 2, 0xFFFF, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {"the same line given the other way round", 5, 2, 0, 0, 0xFFFF, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {"a tie steps both ways at once", 0, 0, 2, 1, 0xFFFF, {{0, 0}, {1, 1}, {2, 1}}},
      {"a point", 7, 7, 7, 7, 0xFFFF, {{7, 7}}},
      {"dotted vertical counts from the upper end", 3, 10, 3, 0, 0x1111, {{3, 0}, {3, 4}, {3, 8}}},
      {"dotted horizontal counts from its first end", 10, 1, 0, 1, 0x1111, {{10, 1}, {6, 1}, {2, 1}}},
      {"pattern bits lowest first", 0, 0, 7, 0, 0x0006, {{1, 0}, {2, 0}}},
      {"clipped, pattern still counted off screen", -4, 0, 4, 0, 0x1111, {{0, 0}, {4, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the pixels of the case before would still be counted.
    screen.ClearViewPort();
    screen.SetLineStyle(bgi::UserBitLn, c.pattern, bgi::NormWidth);
    screen.Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Lit(), c.expected);
  }
}

TEST_F(SurfaceTest, LineToMovesThePositionAndSolidStyleIgnoresThePattern) {
  // Were the pattern obeyed, its bits 1 and 2 would leave (2, 3) and (2, 4) dark.
  screen.SetLineStyle(bgi::SolidLn, 0x1111, bgi::NormWidth);
  screen.MoveTo(2, 2);
  screen.LineTo(2, 4);
  EXPECT_EQ(screen.GetX(), 2);
  EXPECT_EQ(screen.GetY(), 4);
  screen.LineTo(3, 4);
  EXPECT_EQ(Lit(), (PixelSet{{2, 2}, {2, 3}, {2, 4}, {3, 4}}));
}

TEST_F(SurfaceTest, BarFillsCornersIncludedAndClips) {
  screen.SetFillStyle(bgi::SolidFill, 9);
  // The corners come in reverse order, lower right first, and must give the same 3 by 2 block.
  screen.Bar(3, 2, 1, 1);
  EXPECT_EQ(Lit(), (PixelSet{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}));
  EXPECT_EQ(screen.GetPixel(3, 2), 9);
  // Clipping leaves columns 638 and 639 on rows 478 and 479: the 4 pixels added to the first bar's
  // 6 below.
  screen.Bar(638, 478, 700, 700);
  EXPECT_EQ(screen.GetPixel(639, 479), 9);
  EXPECT_EQ(Lit().size(), 6u + 4u);
}

TEST_F(SurfaceTest, ColoursKeepTheirLowFourBits) {
  // 17 is 16 + 1 and becomes 1, while 16 becomes 0 and stays unlit. The two puts outside the
  // screen must land nowhere, so one lit pixel is left of the four.
  screen.PutPixel(0, 0, 17);
  screen.PutPixel(1, 0, 16);
  screen.PutPixel(-1, 0, 5);
  screen.PutPixel(640, 479, 5);
  EXPECT_EQ(screen.GetPixel(0, 0), 1);
  EXPECT_EQ(screen.GetPixel(1, 0), 0);
  EXPECT_EQ(screen.GetPixel(-1, 0), 0);
  EXPECT_EQ(Lit().size(), 1u);
  screen.SetColor(30);
  EXPECT_EQ(screen.GetColor(), 14);
}

// A column is put as PutPixel would put each of its rows whose colour is not 0.
TEST_F(SurfaceTest, PutColumnLeavesRowsOfColourZeroAndClips) {
  // Lies under a row of colour 0 in the column put below, so it has to survive with its 9.
  screen.PutPixel(3, 5, 9);
  std::array<uint8_t, Surface::Height> colours{};
  colours[0] = 17;
  colours[8] = 4;
  colours[479] = 12;
  screen.PutColumn(3, colours);
  screen.PutColumn(-1, colours);
  screen.PutColumn(640, colours);
  EXPECT_EQ(Lit(), (PixelSet{{3, 0}, {3, 5}, {3, 8}, {3, 479}}));
  EXPECT_EQ(screen.GetPixel(3, 0), 1);
  EXPECT_EQ(screen.GetPixel(3, 5), 9);
  EXPECT_EQ(screen.GetPixel(3, 479), 12);
}

TEST_F(SurfaceTest, ClearViewPortBlanksAndHomesThePosition) {
  screen.PutPixel(5, 5, 3);
  screen.MoveTo(100, 100);
  screen.ClearViewPort();
  EXPECT_TRUE(Lit().empty());
  EXPECT_EQ(screen.GetX(), 0);
  EXPECT_EQ(screen.GetY(), 0);
}

TEST_F(SurfaceTest, HorizontalTextPlacesCellsAndAdvancesThePosition) {
  // Cells are 8 wide: A takes columns 16 to 23, B 24 to 31, and the position ends at 32.
  screen.MoveTo(16, 20);
  screen.OutText("AB");
  EXPECT_EQ(Lit(), Union(GlyphPixels('A', 16, 20), GlyphPixels('B', 24, 20)));
  EXPECT_EQ(screen.GetX(), 32);
  EXPECT_EQ(screen.GetY(), 20);

  // This also homes the position, so a text that moved it would show as 58 instead of 0.
  screen.ClearViewPort();
  screen.OutTextXY(50, 60, "A");
  EXPECT_EQ(screen.GetX(), 0) << "OutTextXY leaves the position";
}

TEST_F(SurfaceTest, CentredTextUsesTheCentringRule) {
  // Seven cells of 16 around (319, 140): left edge 319 - 56 + 1, top 140 - 8.
  screen.SetTextJustify(bgi::CenterText, bgi::CenterText);
  screen.SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 2);
  screen.OutTextXY(319, 140, "HHHHHHH");
  // At size 2 each font pixel becomes a 2 by 2 block; d from 0 to 3 gives the offsets (0, 0), (1,
  // 0), (0, 1) and (1, 1).
  PixelSet expected;
  for (int i = 0; i < 7; ++i)
    for (const auto& [x, y] : GlyphPixels('H', 0, 0))
      for (int d = 0; d < 4; ++d) expected.insert({264 + 16 * i + 2 * x + d % 2, 132 + 2 * y + d / 2});
  EXPECT_EQ(Lit(), expected);
}

TEST_F(SurfaceTest, VerticalTextReadsUpwardLeftOfThePoint) {
  screen.SetTextStyle(bgi::DefaultFont, bgi::VertDir, 1);
  screen.MoveTo(75, 0);
  screen.OutText("AB");
  // The last character in the top cell, columns x - 8 to x - 1; the position stays.
  EXPECT_EQ(Lit(), Union(GlyphPixels('B', 67, 0, true), GlyphPixels('A', 67, 8, true)));
  EXPECT_EQ(screen.GetX(), 75);
}

TEST_F(SurfaceTest, CharactersNotWhollyOnScreenAreSkipped) {
  // Row 472 is the lowest start for a cell of 8 rows, which then ends on 479.
  screen.MoveTo(624, 472);
  screen.OutText("AB");  // A fits at 624..631, B at 632..639, the next would start at 640
  screen.OutText("C");
  EXPECT_EQ(Lit(), Union(GlyphPixels('A', 624, 472), GlyphPixels('B', 632, 472)));
  EXPECT_EQ(screen.GetX(), 648) << "the position still advances";

  screen.ClearViewPort();
  // One row too low, then one column too far left: the whole glyph is dropped, where a line or a
  // bar would be cut at the edge.
  screen.OutTextXY(0, 473, "A");
  screen.OutTextXY(-1, 0, "A");
  EXPECT_TRUE(Lit().empty());
}

// An EGA opens without error here, so refusing it is up to the caller. A lacking driver shows only
// in the registration's negative result, as InitGraph still succeeds after it. A failed
// initialization nevertheless fills in driver and mode, so these two don't tell whether the screen
// is open.
TEST_F(SurfaceTest, GraphicsStartUpFollowsTheAdapter) {
  const struct {
    AdapterKind kind;
    bool registered_below_zero;
    int16_t driver, mode, result;
    bool open;
  } cases[] = {
      {AdapterKind::Vga, false, bgi::Vga, bgi::VgaHi, bgi::grOk, true},
      {AdapterKind::Ega, false, bgi::Ega, bgi::EgaHi, bgi::grOk, true},
      {AdapterKind::None, false, bgi::grNotDetected, 0, bgi::grNotDetected, false},
      {AdapterKind::NoDriver, true, bgi::Vga, bgi::VgaHi, bgi::grOk, true},
      {AdapterKind::InitError, false, bgi::Vga, bgi::VgaHi, bgi::grInitFailed, false},
  };
  for (const auto& c : cases) {
    HeadlessDisplay host(c.kind);
    Surface surface(host);
    EXPECT_EQ(surface.RegisterBGIdriver() < 0, c.registered_below_zero);
    int16_t driver = bgi::Detect, mode = 0;
    surface.InitGraph(driver, mode, "");
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    // The first read hands over the result and resets it, so a caller that needs it twice has to
    // keep it.
    EXPECT_EQ(surface.GraphResult(), c.result);
    EXPECT_EQ(surface.GraphResult(), bgi::grOk) << "reading the result clears it";
    EXPECT_EQ(surface.IsOpen(), c.open);
    // Also called for the kinds that never opened, where it must leave the surface closed.
    surface.CloseGraph();
    EXPECT_FALSE(surface.IsOpen());
  }
}

}  // namespace
