#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "Deadline.h"
#include "DrawingTest.h"
#include "TestSupport.h"
#include "diagram/ColumnBatch.h"
#include "diagram/ColumnDrawing.h"
#include "diagram/ColumnRaster.h"
#include "diagram/Map.h"
#include "diagram/ReferenceSweep.h"
#include "diagram/SamplePixel.h"
#include "diagram/Sweep.h"
#include "diagram/SweepCanvas.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The row of a dropped sample on the screen.
constexpr uint16_t NoRow = Surface::Height;

using Change = void (*)(ParameterSet&);
using SweepTest = DrawingTest;

struct DrawingState {
  Surface::Pixels Pixels;
  bool FirstPoint;
  int X, Y;
  uint8_t Colour;
  bool operator==(const DrawingState&) const = default;
};

template <class Draw>
DrawingState DrawnBy(Zor& zor, const Draw& draw) {
  zor.Screen.ClearViewPort();
  zor.Screen.MoveTo(17, 23);
  zor.Screen.SetColor(9);
  zor.FirstPoint = false;
  draw();
  return {zor.Screen.Frame(), zor.FirstPoint, zor.Screen.GetX(), zor.Screen.GetY(), zor.Screen.GetColor()};
}

TEST_F(SweepTest, SweepDrawsWhatThePlainLoopDraws) {
  const struct {
    const char* name;
    Change change;
  } cases[] = {
      {"defaults", [](ParameterSet&) {}},
      {"points, colour", [](ParameterSet& p) { p.Invis = 100, p.Visible = 40, p.Color = 1; }},
      {"lines, colour", [](ParameterSet& p) { p.Invis = 100, p.Visible = 40, p.Color = 1, p.Mode = 0; }},
      {"lines, grey, few", [](ParameterSet& p) { p.Visible = 3, p.Mode = 0; }},
      {"no unplotted steps", [](ParameterSet& p) { p.Invis = -4, p.Visible = 30, p.Mode = 0, p.Color = 1; }},
      {"nothing plotted", [](ParameterSet& p) { p.Visible = -2, p.Mode = 0; }},
      // Without unplotted steps the seed would be the first sample.
      {"no sample, points", [](ParameterSet& p) { p.Invis = 0, p.Visible = 0; }},
      {"no sample, lines", [](ParameterSet& p) { p.Invis = 0, p.Visible = 0, p.Mode = 0; }},
      // The last column's k lies just inside the window: it is drawn at x 639.
      {"last column inside the window",
       [](ParameterSet& p) { p.Left = 0.3, p.Right = 1.169, p.Invis = 0, p.Visible = 3; }},
      // Most columns repeat long before they are plotted; whole batches of them stop there.
      {"repeating before plotting, points", [](ParameterSet& p) { p.Invis = 3000, p.Visible = 500, p.Color = 1; }},
      {"repeating before plotting, lines",
       [](ParameterSet& p) { p.Invis = 3000, p.Visible = 500, p.Color = 1, p.Mode = 0; }},
      {"repeating before plotting, lines, grey", [](ParameterSet& p) { p.Invis = 3000, p.Visible = 500, p.Mode = 0; }},
      // The seed is plotted first, so the orbits settle while they are drawn.
      {"repeating while plotted, points", [](ParameterSet& p) { p.Invis = 0, p.Visible = 3000, p.Color = 1; }},
      {"repeating while plotted, lines",
       [](ParameterSet& p) { p.Invis = 0, p.Visible = 3000, p.Color = 1, p.Mode = 0; }},
      // Periods 6 and 12 (most found while plotted), and 16 to 64: longer than the colours.
      {"periods 6 and 12, lines",
       [](ParameterSet& p) {
         p.Left = 2.84, p.Right = 2.8455, p.Invis = 2000, p.Visible = 1000, p.Color = 1, p.Mode = 0;
       }},
      {"periods 6 and 12, points",
       [](ParameterSet& p) { p.Left = 2.84, p.Right = 2.8455, p.Invis = 2000, p.Visible = 1000, p.Color = 1; }},
      {"periods 16 to 64, lines",
       [](ParameterSet& p) {
         p.Left = 2.565, p.Right = 2.5697, p.Invis = 2000, p.Visible = 1000, p.Color = 1, p.Mode = 0;
       }},
      {"periods 16 to 64, points, grey",
       [](ParameterSet& p) { p.Left = 2.565, p.Right = 2.5697, p.Invis = 2000, p.Visible = 1000; }},
      {"chaos",
       [](ParameterSet& p) { p.Left = 2.9, p.Right = 3, p.Invis = 300, p.Visible = 700, p.Color = 1, p.Mode = 0; }},
      // Near k 2 the orbits swing ever less about their fixed point, too slowly to repeat:
      // the widest swings, at the start, are the columns' ends, further back than the ring keeps.
      {"slow swings, lines reaching back past the ring",
       [](ParameterSet& p) { p.Left = 1.99, p.Right = 2.01, p.Invis = 0, p.Visible = 6000, p.Color = 1, p.Mode = 0; }},
      {"slow swings, lines reaching back one sample past the ring",
       [](ParameterSet& p) { p.Left = 1.99, p.Right = 2.01, p.Invis = 0, p.Visible = 1025, p.Color = 1, p.Mode = 0; }},
      // Long orbits wandering over a band of rows: the middle of their plotted samples is
      // left out where the last ones paint every row it could reach (here with the fewest
      // samples that allows, and with more), painted after all where they do not, and
      // orbits already on a cycle left out whole.
      {"long wandering orbits, fewest left out",
       [](ParameterSet& p) { p.Left = 2.9, p.Right = 3, p.Invis = 0, p.Visible = 14336, p.Color = 1; }},
      {"long wandering orbits, one fewer than that",
       [](ParameterSet& p) { p.Left = 2.9, p.Right = 3, p.Invis = 0, p.Visible = 14335, p.Color = 1; }},
      {"long wandering orbits, some painted after all, some on a cycle",
       [](ParameterSet& p) { p.Left = 2.7, p.Right = 3, p.Invis = 2000, p.Visible = 15000; }},
      {"long orbits, bands merging",
       [](ParameterSet& p) { p.Left = 2.84, p.Right = 2.86, p.Invis = 0, p.Visible = 15000, p.Color = 1; }},
      // Orbits over two and four bands in turn, some within periodic windows; zoomed in,
      // the bands are wide apart and some reach past the window's edges.
      {"long orbits over bands in turn",
       [](ParameterSet& p) { p.Left = 2.575, p.Right = 2.68, p.Invis = 2000, p.Visible = 15000, p.Color = 1; }},
      {"long orbits over bands in turn, zoomed",
       [](ParameterSet& p) {
         p.Left = 2.58, p.Right = 2.62, p.Top = 1.25, p.Bottom = 0.55, p.Invis = 100, p.Visible = 16000;
       }},
      // The heaviest chaotic diagram: the most samples left out that a column can have.
      {"heaviest chaos, points",
       [](ParameterSet& p) { p.Left = 2.9, p.Right = 3, p.Invis = 0, p.Visible = 32767, p.Color = 1; }},
      {"heaviest chaos, lines",
       [](ParameterSet& p) { p.Left = 2.9, p.Right = 3, p.Invis = 0, p.Visible = 32767, p.Color = 1, p.Mode = 0; }},
      // Just above k 3 the orbits wander, then escape while their samples are left out.
      {"long wandering orbits escaping",
       [](ParameterSet& p) { p.Left = 3, p.Right = 3.0001, p.Invis = 0, p.Visible = 15000, p.Color = 1; }},
      // FM 0: every step multiplies y by 1 + k, so columns run to infinity, some within the plotted steps.
      {"FM 0, to infinity",
       [](ParameterSet& p) { p.FM = 0, p.Right = 3.1, p.Invis = 500, p.Visible = 600, p.Mode = 0; }},
      {"FM 0, infinite before plotting",
       [](ParameterSet& p) { p.FM = 0, p.Left = 2, p.Right = 3.1, p.Invis = 2000, p.Visible = 50, p.Mode = 0; }},
      {"FM 0, escaping and shrinking",
       [](ParameterSet& p) { p.FM = 0, p.Left = -1, p.Right = 3.1, p.Invis = 1000, p.Visible = 1000, p.Color = 1; }},
      // With 1 + k from 0 to 0.5, y shrinks to 0 (at once for k = -1, by underflow for the others).
      {"FM 0, down to 0",
       [](ParameterSet& p) {
         p.FM = 0, p.Left = -1, p.Right = -0.5, p.Invis = 0, p.Visible = 1500, p.Color = 1, p.Mode = 0;
       }},
      {"seed 0", [](ParameterSet& p) { p.Seed = 0, p.Invis = 10, p.Visible = 100, p.Color = 1, p.Mode = 0; }},
      {"k above 3 escapes",
       [](ParameterSet& p) { p.Left = 3, p.Right = 3.1, p.Seed = 1.5, p.Visible = 200, p.Color = 1, p.Mode = 0; }},
      {"seed above 1/FM, k below 0",
       [](ParameterSet& p) { p.Left = -1, p.Right = 0.5, p.Seed = 1.5, p.FM = 2, p.Visible = 100, p.Mode = 0; }},
      // Columns with the fixed point above the window draw nothing; the polyline skips them.
      {"zoomed, most samples dropped",
       [](ParameterSet& p) {
         p.Left = 2.5, p.Right = 3, p.Top = 0.9, p.Bottom = 0.6, p.Invis = 200, p.Visible = 100, p.Color = 1,
         p.Mode = 0;
       }},
      {"zoomed, whole columns dropped",
       [](ParameterSet& p) { p.Top = 1.2, p.Bottom = 1.05, p.Invis = 500, p.Visible = 300, p.Color = 1, p.Mode = 0; }},
      {"every sample dropped, lines", [](ParameterSet& p) { p.Top = 10, p.Bottom = 9, p.Visible = 50, p.Mode = 0; }},
      {"every sample dropped, points", [](ParameterSet& p) { p.Top = 10, p.Bottom = 9, p.Visible = 50; }},
      {"widest window",
       [](ParameterSet& p) {
         p.Left = -1, p.Right = 3.1, p.Top = 10, p.Bottom = -1, p.FM = 2, p.Seed = 1.5, p.Visible = 60, p.Mode = 0;
       }},
      {"hair-thin window",
       [](ParameterSet& p) { p.Left = 2.9, p.Right = 2.9 + 1e-9, p.Top = 1.2, p.Bottom = 1.2 - 1e-9, p.Visible = 80; }},
      // A window four doubles wide: many columns share each pixel column.
      {"columns sharing pixels, lines",
       [](ParameterSet& p) {
         p.Left = 1.9,
         p.Right = std::nextafter(std::nextafter(std::nextafter(std::nextafter(1.9, 3.0), 3.0), 3.0), 3.0);
         p.Invis = 0, p.Visible = 50, p.Color = 1, p.Mode = 0;
       }},
      {"columns sharing pixels, points",
       [](ParameterSet& p) {
         p.Left = 1.9, p.Right = std::nextafter(std::nextafter(1.9, 3.0), 3.0), p.Invis = 0, p.Visible = 50,
         p.Color = 1;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A sweep that lost its way might never end, on this thread or on its helpers.
    const Deadline bound(std::chrono::seconds(120), std::string("the sweeps of \"") + c.name + "\"");
    LoadDefaults(zor.Params);
    c.change(zor.Params);
    const DrawingState expected = DrawnBy(zor, [&] { ReferenceSweep(zor); });
    for (const SweepPlan& plan : EveryPlan()) {
      SCOPED_TRACE(testing::Message() << plan.Threads << " threads, "
                                      << (plan.Loop == SweepLoop::Avx2 ? "AVX2" : "portable") << " lanes");
      EXPECT_TRUE(DrawnBy(zor, [&] { Sweep(zor, plan); }) == expected);
    }
  }
}

TEST(SamplePixel, TheWindowMapsOntoPixels) {
  const struct {
    double k, y;
    bool drawn;
    int x, row;
  } cases[] = {
      {0, 0.2, true, 0, 415},                                  // k = Left: column 0
      {1.5, 0.75, true, 320, 239},                             // px 319.5 and py 239.5 round away from zero
      {1.5, 0, true, 320, 479},                                // y = Bottom: the bottom row
      {1.5, 1.4985, true, 320, 0},                             // py 478.52: in [MaxY - 0.5, MaxY), the top row
      {1.5, 1.498, true, 320, 1},                              // py 478.36
      {2.998, 0.75, true, 639, 239},                           // px 638.57
      {3, 0.75, false, 0, 0},                                  // px = MaxX
      {-1e-12, 0.75, false, 0, 0},   {1.5, 1.5, false, 0, 0},  // y = Top: py = MaxY
      {1.5, -1e-12, false, 0, 0},    {1.5, Infinity, false, 0, 0}, {1.5, -Infinity, false, 0, 0},
      {1.5, NaN, false, 0, 0},       {1.5, 1e308, false, 0, 0},  // (y - Bottom) * MaxY overflows
      {1.5, -1e308, false, 0, 0},
  };
  ParameterSet p;
  LoadDefaults(p);
  const SampleWindow window = WindowOf(p, 639, 479);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "k " << c.k << ", y " << c.y);
    const int x = ColumnOf(window, c.k);
    const uint16_t row = RowOf(window, c.y);
    if (c.drawn) {
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(row, c.row);
    } else {
      EXPECT_TRUE(x == -1 || row == NoRow);
    }
  }
}

// One column drawn sample by sample, as the plain loop draws it.
void DrawPlainly(Zor& zor, int x, const std::vector<uint16_t>& rows) {
  Surface& screen = zor.Screen;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] == NoRow) continue;
    const uint8_t colour = SampleColour(static_cast<int>(i + 1), IsOn(zor.Params.Color));
    if (zor.FirstPoint) screen.MoveTo(x, rows[i]);
    zor.FirstPoint = false;
    screen.PutPixel(x, rows[i], colour);
    if (!IsOn(zor.Params.Mode)) {
      screen.SetColor(colour);
      screen.LineTo(x, rows[i]);
    }
  }
}

// A screen column's picture with room of its own for its colours, which goes with it when it moves.
struct HeldPicture {
  HeldPicture() = default;
  HeldPicture(HeldPicture&&) = default;
  std::vector<uint8_t> Colours = std::vector<uint8_t>(NoRow + 1);
  ColumnPicture Picture{.Colour = Colours};
};

// A column resolved from all its rows at once.
HeldPicture Resolved(const ParameterSet& p, const std::vector<uint16_t>& rows, int x) {
  const RasterStyle style{IsOn(p.Color), !IsOn(p.Mode), NoRow};
  const SampleRows all{rows.data(), EverySample, 1};
  const int last = static_cast<int>(rows.size());
  HeldPicture held;
  ColumnPicture& picture = held.Picture;
  picture.X = static_cast<int16_t>(x);
  NoteFirstDrawn(style, all, 1, last, {&picture, 1});
  KeepSamples(style, all, 1, last, picture);
  if (style.Lines) PaintLines(style, all, last, picture);
  return held;
}

void DrawOnScreen(Zor& zor, std::span<const ColumnPicture> pictures) {
  ScreenCanvas canvas(zor.Screen);
  DrawColumns({zor.Params, zor.MaxX, zor.MaxY, canvas, zor.FirstPoint}, pictures);
}

// What two pictures put on the screen is the same (the row past the last takes dropped samples).
void ExpectSameOnScreen(const ColumnPicture& actual, const ColumnPicture& expected) {
  EXPECT_TRUE(std::equal(actual.Colour.begin(), actual.Colour.end() - 1, expected.Colour.begin()));
  EXPECT_EQ(actual.FirstRow, expected.FirstRow);
  EXPECT_EQ(actual.FirstColour, expected.FirstColour);
  EXPECT_EQ(actual.LastRow, expected.LastRow);
  EXPECT_EQ(actual.LastColour, expected.LastColour);
}

TEST_F(SweepTest, AResolvedColumnLooksAsIfDrawnSampleBySample) {
  constexpr uint16_t No = NoRow;
  const std::vector<uint16_t> cases[] = {
      {},
      {No, No, No},
      {240},
      {No, 240, No},
      {10, 20, 15, No, 30},
      {300, 100, 300, 100, 200, 150, 250, 120, 479, 0},
      {5, 5, 5, 6, 5},
      // More than 16 samples: the colours wrap, 16 and 32 as 8.
      {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
       18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33},
      {400, 20, 400, 21, 399, 22, 398, 23, 397, 24, 396, 25, 395, 26, 394, 27, 393, 28, 392, 29, 391, 30},
  };
  for (const auto& rows : cases) {
    for (const uint8_t mode : {uint8_t{1}, uint8_t{0}}) {
      for (const uint8_t colour : {uint8_t{1}, uint8_t{0}}) {
        SCOPED_TRACE(testing::Message() << rows.size() << " samples, mode " << int{mode} << ", colour " << int{colour});
        zor.Params.Mode = mode;
        zor.Params.Color = colour;
        const DrawingState expected = DrawnBy(zor, [&] {
          zor.FirstPoint = true;
          DrawPlainly(zor, 300, rows);
        });
        const HeldPicture held = Resolved(zor.Params, rows, 300);
        const DrawingState actual = DrawnBy(zor, [&] {
          zor.FirstPoint = true;
          DrawOnScreen(zor, {&held.Picture, 1});
        });
        EXPECT_TRUE(actual == expected);
      }
    }
  }
}

TEST_F(SweepTest, LinesJoinDrawnSamplesInTheColourOfTheirEnd) {
  zor.Params.Mode = 0;
  zor.Params.Color = 1;
  const HeldPicture held[] = {
      Resolved(zor.Params, {239}, 0),
      Resolved(zor.Params, {NoRow, NoRow, NoRow}, 100),  // dropped: leaves no gap
      Resolved(zor.Params, {NoRow, NoRow, 479}, 320),
  };
  const ColumnPicture pictures[] = {held[0].Picture, held[1].Picture, held[2].Picture};
  zor.FirstPoint = true;
  DrawOnScreen(zor, {pictures, 1});
  EXPECT_EQ(PixelAt(screen.Frame(), 0, 239), 1);
  EXPECT_EQ(CountPixels(screen.Frame(), 0, 0, 639, 479, 1), 1) << "the first sample is a single pixel";

  screen.ClearViewPort();
  zor.FirstPoint = true;
  DrawOnScreen(zor, pictures);
  EXPECT_EQ(CountPixels(screen.Frame(), 0, 0, 639, 479, 3), 321) << "one line from (0, 239) to (320, 479)";
  EXPECT_EQ(CountPixels(screen.Frame(), 0, 0, 639, 479, 0), 640 * 480 - 321);
  EXPECT_EQ(PixelAt(screen.Frame(), 0, 239), 3);
  EXPECT_EQ(PixelAt(screen.Frame(), 320, 479), 3);
  EXPECT_EQ(screen.GetX(), 320);
  EXPECT_EQ(screen.GetY(), 479);
  EXPECT_EQ(screen.GetColor(), 3);
}

TEST_F(SweepTest, IteratesAreColouredByTheirNumberNeverBlack) {
  std::vector<uint16_t> rows;
  for (int n = 1; n <= 33; ++n) rows.push_back(static_cast<uint16_t>(400 - 10 * n));  // one row each
  for (const uint8_t colour_switch : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(int{colour_switch});
    zor.Params.Color = colour_switch;
    const HeldPicture held = Resolved(zor.Params, rows, 320);
    const ColumnPicture& picture = held.Picture;
    for (int n = 1; n <= 33; ++n) {
      const int expected = !colour_switch ? 7 : n % 16 == 0 ? 8 : n % 16;  // 16, 32: 8; 17: 1
      EXPECT_EQ(picture.Colour[400 - 10 * n], expected) << "iterate " << n;
    }
  }
}

// A batch's column, which stops stepping where its orbit repeats and keeps only its
// latest rows, resolves into what all its rows draw.
TEST(ColumnBatch, ResolvesWhatTheWholeOrbitDraws) {
  const struct {
    const char* name;
    double k;
    Change change;
  } cases[] = {
      {"defaults", 1, [](ParameterSet& p) { p.Visible = 5; }},
      {"fixed point, settled before plotting", 1.5, [](ParameterSet& p) { p.Invis = 500, p.Visible = 3000; }},
      {"fixed point, settling while plotted", 1.9, [](ParameterSet& p) { p.Invis = 0, p.Visible = 3000; }},
      {"period 2, grey", 2.2, [](ParameterSet& p) { p.Invis = 0, p.Visible = 3000, p.Color = 0; }},
      {"period 6", 2.842, [](ParameterSet& p) { p.Invis = 1000, p.Visible = 2000; }},
      {"period 64", 2.5695, [](ParameterSet& p) { p.Invis = 3000, p.Visible = 3000; }},
      {"chaotic", 2.9, [](ParameterSet& p) { p.Invis = 50, p.Visible = 300; }},
      {"chaotic, longer than the ring", 2.9, [](ParameterSet& p) { p.Invis = 50, p.Visible = 9000; }},
      // k 2: the fixed point attracts so slowly that the first, widest swings stay the
      // column's ends through more samples than the ring keeps.
      {"slow swings, longer than the ring", 2, [](ParameterSet& p) { p.Invis = 0, p.Visible = 9000; }},
      {"no unplotted steps", 2, [](ParameterSet& p) { p.Invis = 0, p.Visible = 3; }},
      // FM 0, k 3: y grows fourfold a step and leaves the doubles after 512 steps.
      {"infinite while plotted", 3, [](ParameterSet& p) { p.FM = 0, p.Seed = 1.5, p.Invis = 0, p.Visible = 1000; }},
      {"infinite at the last", 3, [](ParameterSet& p) { p.FM = 0, p.Seed = 1.5, p.Invis = 500, p.Visible = 13; }},
      {"infinite before plotting", 3, [](ParameterSet& p) { p.FM = 0, p.Seed = 1.5, p.Invis = 600, p.Visible = 9; }},
      {"k 0 stays put", 0, [](ParameterSet& p) { p.FM = 0, p.Seed = 1.5, p.Invis = 600, p.Visible = 90; }},
      {"to minus infinity", 3.1, [](ParameterSet& p) { p.FM = 2, p.Seed = 1.5, p.Invis = 3, p.Visible = 40; }},
      {"zero at once", -1, [](ParameterSet& p) { p.FM = 0, p.Invis = 0, p.Visible = 900; }},
  };
  for (const auto& c : cases) {
    ParameterSet p;
    LoadDefaults(p);
    p.Color = 1;
    c.change(p);
    const SampleWindow window = WindowOf(p, 639, 479);
    std::vector<uint16_t> all;
    double y = p.Seed;
    for (int i = 0; i < p.Invis; ++i) y = NextValue(y, c.k, p.FM);
    for (int n = 0; n < p.Visible; ++n, y = NextValue(y, c.k, p.FM)) all.push_back(RowOf(window, y));
    for (const SweepLoop lanes : {SweepLoop::Portable, SweepLoop::Avx2}) {
      if (lanes == SweepLoop::Avx2 && !Avx2Available()) continue;
      for (const uint8_t mode : {uint8_t{1}, uint8_t{0}}) {
        SCOPED_TRACE(testing::Message() << c.name << (lanes == SweepLoop::Avx2 ? ", AVX2" : ", portable") << ", mode "
                                        << int{mode});
        p.Mode = mode;
        SweepScratch scratch;
        ColumnPicture actual;
        std::vector<uint8_t> colours(NoRow + 1);
        const int16_t x = 0;
        ColumnBatch(p, window, scratch).Compute({&c.k, 1}, {&x, 1}, &actual, colours.data(), lanes);
        ExpectSameOnScreen(actual, Resolved(p, all, 0).Picture);
      }
    }
  }
}

TEST_F(SweepTest, SeedIsPlottedFirstWithoutUnplottedSteps) {
  for (const int16_t invis : {int16_t{0}, int16_t{-5}}) {
    SCOPED_TRACE(invis);
    screen.ClearViewPort();
    zor.Params.Invis = invis;
    Sweep(zor);
    // Seed 0.2: py 63.87, row 415 in every column but the last.
    EXPECT_EQ(CountPixels(screen.Frame(), 0, 415, 638, 415, 7), 639);
    EXPECT_EQ(CountPixels(screen.Frame(), 0, 0, 639, 479, 7), 639);
  }
}

// Distinct rows lit in light grey in each column from k_low to k_high.
std::set<int> BranchCounts(const Surface& screen, const Zor& zor, double k_low, double k_high) {
  const double columns_per_k = zor.MaxX / (zor.Params.Right - zor.Params.Left);
  std::set<int> counts;
  for (int x = static_cast<int>(std::ceil(k_low * columns_per_k)); x <= k_high * columns_per_k; ++x)
    counts.insert(CountPixels(screen.Frame(), x, 0, x, zor.MaxY, 7));
  return counts;
}

TEST_F(SweepTest, PeriodDoublingShowsOneThenTwoBranchesAndAWindowOfThree) {
  zor.Params.Invis = 1000;
  zor.Params.Visible = 200;
  Sweep(zor);
  EXPECT_EQ(BranchCounts(screen, zor, 0.2, 1.9), std::set<int>{1}) << "fixed point";
  EXPECT_EQ(BranchCounts(screen, zor, 2.1, 2.4), std::set<int>{2}) << "period 2";
  EXPECT_EQ(BranchCounts(screen, zor, 2.83, 2.836), std::set<int>{3}) << "period-3 window";
}

}  // namespace
