/*
 * Drives whole sessions with typed lines to see what happens at the ends of the number ranges. The
 * first tests read the stored parameters after a session and expect values beyond a limit to be
 * stored as that limit, without an entry error. The last one captures the diagram view in
 * mid-session, redraws it from the captured parameters with the reference loop and compares the
 * two frames pixel for pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "DrawingTest.h"
#include "WatchedMachine.h"
#include "diagram/AxisLabels.h"
#include "diagram/FrameAndGrid.h"
#include "diagram/ReferenceSweep.h"

namespace {

// Directions for std::nextafter, which steps to the neighbouring double.
constexpr double Up = std::numeric_limits<double>::infinity();
constexpr double Down = -Up;

// The shortest decimal text that reads back as exactly this double.
std::string Exact(double value) {
  // Seventeen significant digits tell any two doubles apart. The longest such text, with sign and
  // three-digit exponent, has 24 characters, so it fits with its terminator.
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The state after typing each line on the command screen and ending it with Enter.
ParameterSet AfterLines(const std::vector<std::string>& lines) {
  // The first key only leaves the title screen; it is not part of a line.
  std::string keys = "x";
  for (const std::string& line : lines) keys += line + "\r";
  WatchedMachine machine(keys);
  EXPECT_EQ(machine.Run(), 255);
  EXPECT_EQ(machine.Log().find("tone"), std::string::npos) << "no entry error";
  return machine.State().Params;
}

TEST(NumericEdges, RealFieldsKeepTheirLimitsAndEverythingBetween) {
  const struct {
    const char* name;
    double ParameterSet::*field;
    RealLimits range;
  } fields[] = {
      {"L", &ParameterSet::Left, limits::Left}, {"R", &ParameterSet::Right, limits::Right},
      {"T", &ParameterSet::Top, limits::Top},   {"B", &ParameterSet::Bottom, limits::Bottom},
      {"S", &ParameterSet::Seed, limits::Seed}, {"FM", &ParameterSet::FM, limits::FM},
  };
  for (const auto& f : fields) {
    const double low = f.range.Low, high = f.range.High;
    // Expected values depend on whether the range reaches below 0. The exponent $A is hexadecimal,
    // so -2.5E-$A means -2.5e-10: a field with a negative low limit keeps it, while one starting
    // at 0 stores 0.
    const struct {
      std::string value;
      double stored;
    } cases[] = {
        {Exact(low), low},
        {Exact(high), high},
        // Next to 0 the neighbour is below the smallest real: 3E-39 is just above it.
        {low == 0 ? "3E-39" : Exact(std::nextafter(low, Up)), low == 0 ? 3e-39 : std::nextafter(low, Up)},
        {Exact(std::nextafter(high, Down)), std::nextafter(high, Down)},
        {Exact(std::nextafter(high, Up)), high},
        {low == 0 ? "-3E-39" : Exact(std::nextafter(low, Down)), low},
        {"1.7E38", high},
        {"-1.7E38", low},
        {"1701411834603144892267766311815217152E2", high},  // the largest real itself
        {"-2.5E-$A", low < 0 ? -2.5e-10 : low},
        {"1E-39", low < 0 ? 0 : low},  // below the smallest real: 0
    };
    for (const auto& c : cases) {
      const std::string line = std::string(f.name) + "=" + c.value;
      SCOPED_TRACE(line);
      const double stored = AfterLines({line}).*f.field;
      EXPECT_EQ(stored, c.stored);
      // The equality above cannot see this, since -0.0 == 0.0.
      EXPECT_FALSE(stored == 0 && std::signbit(stored)) << "never -0";
    }
  }
}

TEST(NumericEdges, CountsStopAt32767AndAtMinus32768) {
  // Counts are rounded, halves away from zero, and held to 16 bits: -32767.5 becomes -32768, and
  // 32767.5 stays at 32767 instead of wrapping round.
  const struct {
    const char* value;
    int16_t stored;
  } cases[] = {
      {"32767", 32767},     {"32767.49", 32767}, {"32767.5", 32767},   {"32768", 32767},
      {"1.7E38", 32767},    {"-32768", -32768},  {"-32767.5", -32768}, {"-32768.4", -32768},
      {"-32768.5", -32768}, {"-32769", -32768},  {"-1.7E38", -32768},  {"-0.4", 0},
  };
  for (const auto& c : cases) {
    for (const char* name : {"V", "N"}) {
      const std::string line = std::string(name) + "=" + c.value;
      SCOPED_TRACE(line);
      const ParameterSet params = AfterLines({line});
      EXPECT_EQ(name[0] == 'V' ? params.Visible : params.Invis, c.stored);
    }
  }
}

// The diagram view of a session that types the lines and then I.
struct SessionDiagram {
  Surface::Pixels screen{};
  ParameterSet params{};
};

// Returns the frame and the parameters as they stand when the diagram view waits for a key, before
// the session goes on and changes the screen.
SessionDiagram RunToDiagram(const std::vector<std::string>& lines) {
  std::string keys = "x";
  for (const std::string& line : lines) keys += line + "\r";
  keys += "I\r";
  const int view_read = static_cast<int>(keys.size());
  WatchedMachine machine(keys + "\b");
  SessionDiagram diagram;
  machine.Watch([&](int call_number) {
    if (call_number != view_read) return;
    diagram.screen = machine.Screen().Frame();
    diagram.params = machine.State().Params;
  });
  EXPECT_EQ(machine.Run(), 255);
  // Two reads follow the typed lines: the view takes the Backspace, and a later one finds the keys
  // used up.
  EXPECT_EQ(machine.KeyReads(), view_read + 2) << "the view read a key and the session went on";
  EXPECT_EQ(machine.Log().find("tone"), std::string::npos) << "no entry error, no window warning";
  return diagram;
}

using NumericEdgesDiagrams = DrawingTest;

// Windows one unit in the last place wide, the widest window, orbits that run off
// to infinity and on to NaN, and counts at their limits: the whole diagram view,
// frame, grid and labels included, as the reference loop draws it, in both modes.
TEST_F(NumericEdgesDiagrams, DrawTheReferenceLoopsPixels) {
  // The cases aim at divisions by tiny spans and at overflow. With FM 0 each step multiplies x by
  // 1 + k, so it grows to infinity, where 0 times infinity then gives NaN.
  const struct {
    const char* name;
    std::vector<std::string> lines;
  } cases[] = {
      {"k window one unit wide", {"L=2.9", "R=" + Exact(std::nextafter(2.9, Up)), "N=100", "V=50"}},
      {"y window one unit wide", {"L=2.5", "B=0.6", "T=" + Exact(std::nextafter(0.6, Up)), "N=100", "V=50"}},
      {"both one unit wide at the limits",
       {"L=-1", "R=" + Exact(std::nextafter(-1.0, Up)), "B=9", "T=" + Exact(std::nextafter(9.0, Up)), "V=40"}},
      {"widest window", {"L=-1", "R=3.1", "B=-1", "T=10", "FM=2", "S=1.5", "N=0", "V=300", "G"}},
      {"FM 0: to infinity, then NaN", {"FM=0", "R=3.1", "S=1.5", "N=0", "V=2000", "G"}},
      {"seed above 1/FM, k below 0", {"L=-1", "R=0", "FM=2", "S=1.5", "N=3", "V=500"}},
      {"k above 3 escapes", {"L=3", "R=3.1", "S=1.5", "N=0", "V=300"}},
      {"counts at 32767", {"L=0.5", "R=2", "N=32767", "V=32767"}},
      {"counts at -32768", {"N=-32768", "V=-32768", "G"}},
  };
  for (const auto& c : cases) {
    for (const char* mode : {"points, grey", "lines, colour"}) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << mode);
      std::vector<std::string> lines = c.lines;
      if (mode[0] == 'l') lines.insert(lines.end(), {"M", "C"});
      const SessionDiagram diagram = RunToDiagram(lines);

      zor.Params = diagram.params;
      // The fixture's screen serves every case, so the last picture has to go first. The order of
      // the drawing steps below matters wherever their pixels overlap.
      screen.ClearViewPort();
      DrawFrame(zor);
      if (IsOn(zor.Params.Grid)) DrawGrid(zor);
      ReferenceSweep(zor);
      if (IsOn(zor.Params.Grid)) DrawAxisLabels(zor);
      // Compared as a plain truth value, so a failure does not print two whole frames.
      EXPECT_TRUE(diagram.screen == screen.Frame());
    }
  }
}

}  // namespace
