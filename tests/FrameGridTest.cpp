/*
 * Draws the grid, the frame, the axis labels and the title, then reads the pixels back and
 * compares them with positions written out as numbers. The drawing tests start from the fixture's
 * empty graphics screen, while the title test runs a whole session and inspects the screen it
 * kept. Labels and title are checked alike: each expected cell is counted, and the sum must equal
 * the count for the whole screen.
 */
#include <gtest/gtest.h>

#include "DrawingTest.h"
#include "TestSupport.h"
#include "diagram/AxisLabels.h"
#include "diagram/FrameAndGrid.h"

namespace {

bool OnGridLine(int coordinate, std::initializer_list<int> lines) {
  for (int line : lines)
    if (coordinate == line) return true;
  return false;
}

TEST_F(DrawingTest, FrameAndGridDotsLieOnMultiplesOfFour) {
  const auto rows = {0, 60, 120, 180, 240, 300, 360, 420, 479};
  const auto columns = {0, 64, 128, 192, 256, 320, 384, 448, 512, 576, 639};
  DrawGrid(zor);
  for (int y = 0; y < Surface::Height; ++y)
    for (int x = 0; x < Surface::Width; ++x) {
      // On row 0 the dots fall at x 0, 4, 8; column 639 is dotted by y, though 639 is no multiple
      // of four. The corner 639,479 stays dark, since neither coordinate is one.
      const bool dot = (OnGridLine(y, rows) && x % 4 == 0) || (OnGridLine(x, columns) && y % 4 == 0);
      ASSERT_EQ(screen.GetPixel(x, y), dot ? 8 : 0) << x << "," << y;
    }
  EXPECT_EQ(screen.GetColor(), 8);
  screen.Line(0, 10, 3, 10);
  // Neither 1 nor 10 is a multiple of four, so this pixel would stay dark if the dotted style were
  // still set.
  EXPECT_EQ(screen.GetPixel(1, 10), 8) << "lines are solid again afterwards";
}

TEST_F(DrawingTest, FrameAloneHasNoInnerLines) {
  DrawFrame(zor);
  EXPECT_EQ(screen.GetPixel(4, 0), 8);
  EXPECT_EQ(screen.GetPixel(636, 479), 8);
  EXPECT_EQ(screen.GetPixel(639, 476), 8);
  EXPECT_EQ(CountPixels(screen.Frame(), 1, 1, 638, 478, 8), 0);
}

TEST_F(DrawingTest, AxisLabelsSitBesideTheirGridLines) {
  DrawAxisLabels(zor);
  // Eight characters each: k labels in vertical columns from the top, y labels in rows from the left.
  const int k_columns[] = {67, 131, 195, 259, 323, 386, 450, 514, 578};
  const int y_rows[] = {52, 112, 172, 232, 291, 351, 411};
  int inside = 0;
  for (int left : k_columns) {
    const int lit = CountPixels(screen.Frame(), left, 0, left + 7, 63, 15);
    EXPECT_GT(lit, 0) << left;
    inside += lit;
  }
  for (int top : y_rows) {
    const int lit = CountPixels(screen.Frame(), 0, top, 63, top + 7, 15);
    EXPECT_GT(lit, 0) << top;
    inside += lit;
  }
  // The sum is valid because no two cells overlap, so no pixel is counted twice.
  EXPECT_EQ(CountPixels(screen.Frame(), 0, 0, 639, 479, 15), inside) << "nothing outside the label cells";
}

TEST(TitleScreen, TextsLieInTheirCentredCells) {
  const Session session = RunSession("q");
  ASSERT_EQ(session.Screens.size(), 1u);
  const Surface::Pixels& title = session.Screens[0];
  const struct { int x1, y1, x2, y2; } cells[] = {{264, 132, 375, 147}, {208, 166, 431, 173}, {204, 216, 435, 223}};
  int inside = 0;
  for (const auto& c : cells) {
    const int lit = CountPixels(title, c.x1, c.y1, c.x2, c.y2, 3);
    EXPECT_GT(lit, 0);
    inside += lit;
  }
  // Rows are checked across the full width, so the length of this line is left open.
  inside += CountPixels(title, 0, 186, 639, 193, 3);  // the maker's line, centred on y 190
  EXPECT_EQ(CountPixels(title, 0, 0, 639, 479, 3), inside);
}

}  // namespace
