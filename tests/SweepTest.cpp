#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "DrawingTest.h"
#include "ReferenceSweep.h"
#include "TestSupport.h"
#include "diagram/Map.h"
#include "diagram/PlotSample.h"
#include "diagram/Sweep.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

using Change = void (*)(ParameterSet&);
using SweepTest = DrawingTest;

struct DrawingState {
  Surface::Pixels Pixels;
  bool FirstPoint;
  int X, Y;
  uint8_t Colour;
  bool operator==(const DrawingState&) const = default;
};

DrawingState SweepWith(Zor& zor, void (*sweep)(Zor&)) {
  zor.Screen.ClearViewPort();
  zor.Screen.SetColor(8);
  zor.FirstPoint = false;
  sweep(zor);
  return {zor.Screen.Screen(), zor.FirstPoint, zor.Screen.GetX(), zor.Screen.GetY(), zor.Screen.GetColor()};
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
      // FM 0: every step multiplies y by 1 + k, so columns run to infinity, some within the plotted steps.
      {"FM 0, to infinity", [](ParameterSet& p) { p.FM = 0, p.Right = 3.1, p.Invis = 500, p.Visible = 600, p.Mode = 0; }},
      {"FM 0, infinite before plotting",
       [](ParameterSet& p) { p.FM = 0, p.Left = 2, p.Right = 3.1, p.Invis = 2000, p.Visible = 50, p.Mode = 0; }},
      {"k above 3 escapes",
       [](ParameterSet& p) { p.Left = 3, p.Right = 3.1, p.Seed = 1.5, p.Visible = 200, p.Color = 1, p.Mode = 0; }},
      {"seed above 1/FM, k below 0",
       [](ParameterSet& p) { p.Left = -1, p.Right = 0.5, p.Seed = 1.5, p.FM = 2, p.Visible = 100, p.Mode = 0; }},
      {"zoomed, most samples dropped",
       [](ParameterSet& p) {
         p.Left = 2.5, p.Right = 3, p.Top = 0.9, p.Bottom = 0.6, p.Invis = 200, p.Visible = 100, p.Color = 1,
         p.Mode = 0;
       }},
      {"every sample dropped", [](ParameterSet& p) { p.Top = 10, p.Bottom = 9, p.Visible = 50, p.Mode = 0; }},
      {"widest window",
       [](ParameterSet& p) {
         p.Left = -1, p.Right = 3.1, p.Top = 10, p.Bottom = -1, p.FM = 2, p.Seed = 1.5, p.Visible = 60, p.Mode = 0;
       }},
      {"hair-thin window",
       [](ParameterSet& p) { p.Left = 2.9, p.Right = 2.9 + 1e-9, p.Top = 1.2, p.Bottom = 1.2 - 1e-9, p.Visible = 80; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadDefaults(zor.Params);
    c.change(zor.Params);
    const DrawingState expected = SweepWith(zor, ReferenceSweep);
    const DrawingState actual = SweepWith(zor, Sweep);
    EXPECT_TRUE(actual == expected);
  }
}

TEST_F(SweepTest, PlotSampleMapsTheWindowOntoPixels) {
  const struct {
    double k, y;
    bool drawn;
    int x, row;
  } cases[] = {
      {0, 0.2, true, 0, 415},        // k = Left: column 0
      {1.5, 0.75, true, 320, 239},   // px 319.5 and py 239.5 round away from zero
      {1.5, 0, true, 320, 479},      // y = Bottom: the bottom row
      {1.5, 1.4985, true, 320, 0},   // py 478.52: in [MaxY - 0.5, MaxY), the top row
      {1.5, 1.498, true, 320, 1},    // py 478.36
      {2.998, 0.75, true, 639, 239}, // px 638.57
      {3, 0.75, false, 0, 0},        // px = MaxX
      {-1e-12, 0.75, false, 0, 0},
      {1.5, 1.5, false, 0, 0},  // y = Top: py = MaxY
      {1.5, -1e-12, false, 0, 0},
      {1.5, Infinity, false, 0, 0},
      {1.5, -Infinity, false, 0, 0},
      {1.5, NaN, false, 0, 0},
      {1.5, 1e308, false, 0, 0},  // (y - Bottom) * MaxY overflows
      {1.5, -1e308, false, 0, 0},
  };
  zor.Params.Mode = 0;  // Lines: a drawn sample also moves the pen and sets the colour
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "k " << c.k << ", y " << c.y);
    screen.ClearViewPort();
    screen.MoveTo(5, 6);
    screen.SetColor(3);
    zor.FirstPoint = true;
    PlotSample(zor, c.k, c.y, 7);
    if (c.drawn) {
      EXPECT_EQ(PixelAt(screen.Screen(), c.x, c.row), 7);
      EXPECT_EQ(CountPixels(screen.Screen(), 0, 0, 639, 479, 0), 640 * 480 - 1) << "one pixel only";
      EXPECT_FALSE(zor.FirstPoint);
      EXPECT_EQ(screen.GetX(), c.x);
      EXPECT_EQ(screen.GetY(), c.row);
      EXPECT_EQ(screen.GetColor(), 7);
    } else {
      EXPECT_EQ(CountPixels(screen.Screen(), 0, 0, 639, 479, 0), 640 * 480) << "nothing drawn";
      EXPECT_TRUE(zor.FirstPoint);
      EXPECT_EQ(screen.GetX(), 5);
      EXPECT_EQ(screen.GetY(), 6);
      EXPECT_EQ(screen.GetColor(), 3);
    }
  }
}

TEST_F(SweepTest, LinesJoinDrawnSamplesInTheColourOfTheirEnd) {
  zor.Params.Mode = 0;
  zor.FirstPoint = true;
  PlotSample(zor, 0, 0.75, 1);
  EXPECT_EQ(PixelAt(screen.Screen(), 0, 239), 1);
  EXPECT_EQ(CountPixels(screen.Screen(), 0, 0, 639, 479, 1), 1) << "the first sample is a single pixel";
  PlotSample(zor, 1.5, 9, 2);  // dropped: leaves no gap
  PlotSample(zor, 1.5, 0, 3);
  EXPECT_EQ(CountPixels(screen.Screen(), 0, 0, 639, 479, 3), 321) << "one line from (0, 239) to (320, 479)";
  EXPECT_EQ(CountPixels(screen.Screen(), 0, 0, 639, 479, 0), 640 * 480 - 321);
  EXPECT_EQ(PixelAt(screen.Screen(), 0, 239), 3);
  EXPECT_EQ(PixelAt(screen.Screen(), 320, 479), 3);
}

TEST_F(SweepTest, IteratesAreColouredByTheirNumberNeverBlack) {
  std::vector<double> samples;
  for (int n = 1; n <= 33; ++n) samples.push_back(0.04 * n);  // one row each
  for (const uint8_t colour_switch : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(int{colour_switch});
    screen.ClearViewPort();
    zor.Params.Color = colour_switch;
    DrawColumn(zor, 1.5, samples);
    for (int n = 1; n <= 33; ++n) {
      const int row = zor.MaxY - static_cast<int>(std::round(0.04 * n * zor.MaxY / 1.5));
      const int expected = !colour_switch ? 7 : n % 16 == 0 ? 8 : n % 16;  // 16, 32: 8; 17: 1
      EXPECT_EQ(PixelAt(screen.Screen(), 320, row), expected) << "iterate " << n;
    }
  }
}

TEST_F(SweepTest, ComputeColumnKeepsTheFiniteStartOfTheOrbit) {
  const struct {
    const char* name;
    double k;
    Change change;
  } cases[] = {
      {"defaults", 1, [](ParameterSet& p) { p.Visible = 5; }},
      {"chaotic", 2.9, [](ParameterSet& p) { p.Invis = 50, p.Visible = 300; }},
      {"no unplotted steps", 2, [](ParameterSet& p) { p.Invis = 0, p.Visible = 3; }},
      {"nothing plotted", 2, [](ParameterSet& p) { p.Visible = 0; }},
      {"negative count", 2, [](ParameterSet& p) { p.Visible = -3; }},
      // FM 0, k 3: y grows fourfold a step and leaves the doubles after 512 steps.
      {"infinite while plotted", 3, [](ParameterSet& p) { p.FM = 0, p.Seed = 1.5, p.Invis = 0, p.Visible = 1000; }},
      {"infinite at the last", 3, [](ParameterSet& p) { p.FM = 0, p.Seed = 1.5, p.Invis = 500, p.Visible = 13; }},
      {"infinite before plotting", 3, [](ParameterSet& p) { p.FM = 0, p.Seed = 1.5, p.Invis = 600, p.Visible = 9; }},
      {"k 0 stays put", 0, [](ParameterSet& p) { p.FM = 0, p.Seed = 1.5, p.Invis = 600, p.Visible = 9; }},
      {"to minus infinity", 3.1, [](ParameterSet& p) { p.FM = 2, p.Seed = 1.5, p.Invis = 3, p.Visible = 40; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterSet p;
    LoadDefaults(p);
    c.change(p);
    std::vector<double> orbit;
    double y = p.Seed;
    for (int i = 0; i < p.Invis; ++i) y = NextValue(y, c.k, p.FM);
    for (int n = 0; n < p.Visible; ++n, y = NextValue(y, c.k, p.FM)) orbit.push_back(y);
    size_t finite = 0;
    while (finite < orbit.size() && std::isfinite(orbit[finite])) ++finite;
    for (size_t n = finite; n < orbit.size(); ++n) EXPECT_FALSE(std::isfinite(orbit[n])) << "never finite again";

    std::vector<double> samples(orbit.size(), -7);
    ASSERT_EQ(ComputeColumn(p, c.k, samples), static_cast<int>(finite));
    for (size_t n = 0; n < finite; ++n) EXPECT_EQ(samples[n], orbit[n]) << n;
  }
}

TEST_F(SweepTest, SeedIsPlottedFirstWithoutUnplottedSteps) {
  for (const int16_t invis : {int16_t{0}, int16_t{-5}}) {
    SCOPED_TRACE(invis);
    screen.ClearViewPort();
    zor.Params.Invis = invis;
    Sweep(zor);
    // Seed 0.2: py 63.87, row 415 in every column but the last.
    EXPECT_EQ(CountPixels(screen.Screen(), 0, 415, 638, 415, 7), 639);
    EXPECT_EQ(CountPixels(screen.Screen(), 0, 0, 639, 479, 7), 639);
  }
}

// Distinct rows lit in light grey in each column from k_low to k_high.
std::set<int> BranchCounts(const Surface& screen, const Zor& zor, double k_low, double k_high) {
  const double columns_per_k = zor.MaxX / (zor.Params.Right - zor.Params.Left);
  std::set<int> counts;
  for (int x = static_cast<int>(std::ceil(k_low * columns_per_k)); x <= k_high * columns_per_k; ++x)
    counts.insert(CountPixels(screen.Screen(), x, 0, x, zor.MaxY, 7));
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
