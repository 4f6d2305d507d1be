// The reading of a column's orbit against its definition, worked out step by step in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "OrbitDefinition.h"
#include "orbit/OrbitReading.h"
#include "state/ParameterSet.h"

namespace {

TEST(OrbitReading, FollowsTheDefinition) {
  const struct {
    double k;
    double seed;
    double m;
    int invis;
    int visible;
    const char* text;
    const char* fields;
  } cases[] = {
      {1.5, 0.2, 1, 1, 1, "period 1  \u03bb=-0.693", "k=1.5 period=1 lyapunov=-0.693"},
      {2.2, 0.2, 1, 1, 1, "period 2  \u03bb=-0.916", "k=2.2 period=2 lyapunov=-0.916"},
      {2.48, 0.2, 1, 1, 1, "period 4  \u03bb=-0.237", "k=2.48 period=4 lyapunov=-0.237"},
      {2.55, 0.2, 1, 1, 1, "period 8  \u03bb=-0.100", "k=2.55 period=8 lyapunov=-0.100"},
      {2.739, 0.2, 1, 1, 1, "period 5  \u03bb=-0.577", "k=2.739 period=5 lyapunov=-0.577"},
      {2.742, 0.2, 1, 5000, 6000, "period 10  \u03bb=-0.156", "k=2.742 period=10 lyapunov=-0.156"},
      {2.835, 0.2, 1, 1, 1, "period 3  \u03bb=-0.310", "k=2.835 period=3 lyapunov=-0.310"},
      // From the seed the orbit lands exactly on the unstable cycle 0.6, 1.2, and stays.
      {2.5, 0.2, 1, 1, 1, "period 2  \u03bb=0.112", "k=2.5 period=2 lyapunov=0.112"},
      {2.9, 0.2, 1, 1, 1, "chaotic  \u03bb=0.502", "k=2.9 period=chaotic lyapunov=0.502"},
      {3.0, 0.2, 1, 1, 1, "chaotic  \u03bb=0.693", "k=3 period=chaotic lyapunov=0.693"},
      // At a doubling the orbit settles too slowly for any period.
      {2.449, 0.2, 1, 1, 1, "unsettled  \u03bb=-0.001", "k=2.449 period=unsettled lyapunov=-0.001"},
      // The orbit reaches 1 exactly, where the factor is 0.
      {1.0, 0.2, 1, 1, 1, "period 1  \u03bb=-inf", "k=1 period=1 lyapunov=-inf"},
      {3.1, 0.2, 1, 1, 1, "escapes", "k=3.1 period=escapes"},
      {3.0, 1.5, 1, 1, 1, "escapes", "k=3 period=escapes"},
      // The same orbits, scaled by 1/m; another seed on the same cycle.
      {2.2, 0.2, 2, 1, 1, "period 2  \u03bb=-0.916", "k=2.2 period=2 lyapunov=-0.916"},
      {2.835, 0.7, 1, 1, 1, "period 3  \u03bb=-0.309", "k=2.835 period=3 lyapunov=-0.309"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    ParameterSet p{};
    LoadDefaults(p);
    p.Seed = c.seed;
    p.FM = c.m;
    p.Invis = static_cast<int16_t>(c.invis);
    p.Visible = static_cast<int16_t>(c.visible);
    const OrbitReading reading = ReadOrbit(p, c.k);
    const ByDefinition expected = Define(c.k, c.seed, c.m, c.invis, c.visible);
    EXPECT_EQ(reading.K, c.k);
    EXPECT_EQ(reading.Kind == OrbitKind::Escapes, expected.Escapes);
    EXPECT_EQ(reading.Period, expected.Period);
    if (!expected.Escapes) {
      EXPECT_EQ(reading.Lyapunov, expected.Lyapunov);
    }
    EXPECT_EQ(ReadingText(reading), c.text);
    EXPECT_EQ(ReadingFields(reading), c.fields);
  }
}

TEST(OrbitReading, AtTheLogisticMapsFullChaosIsNearLn2) {
  ParameterSet p{};
  LoadDefaults(p);
  EXPECT_NEAR(ReadOrbit(p, 3.0).Lyapunov, std::numbers::ln2, 0.005);
}

// The values kept are the orbit's from the seed, the first measured the settle steps' last.
TEST(OrbitReading, KeepsTheOrbitFromTheSeed) {
  ParameterSet p{};
  LoadDefaults(p);
  p.Invis = 2000;
  std::vector<double> values;
  ReadOrbit(p, 2.9, values);
  ASSERT_EQ(values.size(), 2000u + 4096u);
  double y = p.Seed;
  for (size_t n = 0; n < values.size(); y = y + 2.9 * y * (1 - y), ++n) ASSERT_EQ(values[n], y) << n;
  ReadOrbit(p, 3.1, values);
  EXPECT_GT(std::abs(values.back()), 1e6) << "up to and with the value that escapes";
  EXPECT_LE(std::abs(values[values.size() - 2]), 1e6);
}

// A column's k is the screen sweep's: the left edge, then steps of a 639th of the width.
TEST(OrbitReading, ColumnsKIsTheSweeps) {
  ParameterSet p{};
  LoadDefaults(p);
  p.Left = 2.8;
  p.Right = 3.0;
  const double step = (3.0 - 2.8) / 639;
  for (const int column : {0, 1, 320, 604, 639}) EXPECT_EQ(ColumnKOf(p, column), column * step + 2.8) << column;
}

}  // namespace
