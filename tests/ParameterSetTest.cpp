/*
 * Checks the rules by which typed values reach the parameters: reals are clamped to their limits,
 * counts are rounded and saturated to 16 bits, switches flip between 0 and 1, and the defaults
 * overwrite what was there. Fields start from a value that differs from the expected result, so a
 * function that does nothing fails. Results are compared exactly, since a clamped value is the
 * limit itself and not something near it.
 */
#include <gtest/gtest.h>

#include "state/ParameterSet.h"

namespace {

TEST(EnterReal, KeepsValuesWithinTheFieldsLimits) {
  const struct {
    const char* field;
    RealLimits limits;
    double entered;
    double stored;
  } cases[] = {
      {"Left", limits::Left, -1.0, -1.0},
      {"Left", limits::Left, 3.1, 3.1},
      {"Left", limits::Left, -1.0001, -1.0},
      {"Left", limits::Left, 3.2, 3.1},
      {"Left", limits::Left, 1.5, 1.5},
      {"Right", limits::Right, -1.0, -1.0},
      {"Right", limits::Right, 3.1, 3.1},
      {"Right", limits::Right, -1.1, -1.0},
      {"Right", limits::Right, 3.11, 3.1},
      {"Top", limits::Top, 0.0, 0.0},
      {"Top", limits::Top, 10.0, 10.0},
      {"Top", limits::Top, -1.0, 0.0},
      {"Top", limits::Top, 10.5, 10.0},
      {"Bottom", limits::Bottom, -1.0, -1.0},
      {"Bottom", limits::Bottom, 9.0, 9.0},
      {"Bottom", limits::Bottom, -2.0, -1.0},
      {"Bottom", limits::Bottom, 9.0001, 9.0},
      {"Seed", limits::Seed, 0.0, 0.0},
      {"Seed", limits::Seed, 1.5, 1.5},
      {"Seed", limits::Seed, -0.1, 0.0},
      {"Seed", limits::Seed, 1.6, 1.5},
      {"FM", limits::FM, 0.0, 0.0},
      {"FM", limits::FM, 2.0, 2.0},
      {"FM", limits::FM, -0.5, 0.0},
      {"FM", limits::FM, 2.1, 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " entered as " << c.entered);
    // 0.7 is not the expected result of any row, so an EnterReal that leaves the field alone fails
    // them all.
    double field = 0.7;
    EnterReal(field, c.limits, c.entered);
    EXPECT_EQ(field, c.stored);
  }
}

// 2.5 must give 3, where rounding halves to even would give 2. The range has to be enforced before
// the conversion to int16_t: 1e38 fits no integer type, and converting it directly is undefined
// behaviour.
TEST(EnterCount, RoundsHalvesAwayFromZeroAndSaturates) {
  const struct {
    double entered;
    int16_t stored;
  } cases[] = {
      {2.5, 3},           {2.49, 2},          {-2.5, -3},         {0.4, 0},        {-0.4, 0},     {32766.5, 32767},
      {32767.4, 32767},   {32767.5, 32767},   {40000.0, 32767},   {1e6, 32767},    {1e38, 32767}, {-32767.5, -32768},
      {-32768.4, -32768}, {-32768.5, -32768}, {-40000.0, -32768}, {-1e38, -32768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "entered " << c.entered);
    int16_t field = 1;
    EnterCount(field, c.entered);
    EXPECT_EQ(field, c.stored);
  }
}

TEST(ToggleSwitch, TurnsOnlyOneOff) {
  const struct {
    uint8_t before;
    uint8_t after;
  } cases[] = {{1, 0}, {0, 1}, {7, 1}, {255, 1}};
  // 7 and 255 must become 1, so neither flipping the lowest bit (7 to 6) nor a plain logical not
  // (7 to 0) passes.
  for (const auto& c : cases) {
    uint8_t field = c.before;
    ToggleSwitch(field);
    EXPECT_EQ(field, c.after) << "from " << int{c.before};
    EXPECT_EQ(IsOn(field), c.after != 0);
  }
  for (const uint8_t start : {0, 1}) {
    uint8_t field = start;
    ToggleSwitch(field);
    ToggleSwitch(field);
    EXPECT_EQ(field, start) << "toggled twice";
  }
}

TEST(LoadDefaults, RestoresEveryField) {
  // Each starting value differs from its default, so a field that LoadDefaults skips shows up
  // below.
  ParameterSet params{
      .Visible = -9,
      .Invis = 300,
      .Seed = 1.4,
      .FM = 0.5,
      .Left = -1.0,
      .Right = 2.5,
      .Top = 9.5,
      .Bottom = 3.0,
      .Color = 7,
      .Print = 1,
      .Grid = 1,
      .Mode = 0,
  };
  LoadDefaults(params);
  EXPECT_EQ(params.Visible, 1);
  EXPECT_EQ(params.Invis, 1);
  EXPECT_EQ(params.Seed, 0.2);
  EXPECT_EQ(params.FM, 1.0);
  EXPECT_EQ(params.Left, 0.0);
  EXPECT_EQ(params.Right, 3.0);
  EXPECT_EQ(params.Top, 1.5);
  EXPECT_EQ(params.Bottom, 0.0);
  EXPECT_EQ(params.Color, 0);
  EXPECT_EQ(params.Print, 0);
  EXPECT_EQ(params.Grid, 0);
  EXPECT_EQ(params.Mode, 1);
}

}  // namespace
