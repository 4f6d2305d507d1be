// The orbit panel and zor --orbit: true to the diagram and to the definition.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "OrbitDefinition.h"
#include "TestSupport.h"
#include "diagram/PictureRaster.h"
#include "diagram/Sweep.h"
#include "diagram/SweepCanvas.h"
#include "hosts/png/PortablePng.h"
#include "hosts/png/ScreenImage.h"
#include "interaction/CommandLoop.h"
#include "orbit/OrbitPanel.h"
#include "orbit/OrbitReading.h"
#include "state/ParameterSet.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

uint8_t PanelPixel(const OrbitPanel& panel, int x, int y) { return panel.Screen().GetPixel(x, y); }

// With as many invisible and visible steps as the orbit settles and measures, the
// cobweb's values on its diagonal are the diagram's points of that column, at the
// rows of a diagram as tall as the cobweb, in the colours that diagram ends with.
TEST(OrbitPanel, CobwebsPointsAreTheDiagramsPointsOfTheColumn) {
  const struct {
    std::vector<std::string> lines;
    int column;
  } cases[] = {
      {{"N=1024", "V=4096"}, 604},                            // period 3
      {{"N=1024", "V=4096", "C"}, 604},                       //
      {{"N=2000", "V=5000", "L=2.8", "C"}, 400},              // chaos
      {{"N=1024", "V=4096", "L=2.8", "T=1.3", "B=0.4"}, 50},  // chaos, a window of y
  };
  const OrbitPanel::Box& box = OrbitPanel::Cobweb;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines.back() << ", column " << c.column);
    const ParameterSet p = ValuesOf(c.lines);
    PictureRaster diagram(Surface::Width, box.Height);
    bool first_point = true;
    Sweep({p, Surface::Width - 1, static_cast<int16_t>(box.Height - 1), diagram, first_point}, MachinePlan());
    OrbitPanel panel;
    panel.Draw(p, c.column, nullptr);
    int points = 0;
    for (int row = 0; row < box.Height; ++row) {
      const uint8_t drawn = diagram.Pixels()[static_cast<size_t>(row) * Surface::Width + c.column];
      const uint8_t cobweb = PanelPixel(panel, box.Left + box.Width - 1 - row, box.Top + row);
      points += drawn != 0;
      // In one colour, the measured values' colour is on the diagonal only at their rows.
      EXPECT_TRUE(drawn != 0 ? cobweb == drawn : IsOn(p.Color) || cobweb != 7)
          << "row " << row << ": " << int{cobweb} << " for " << int{drawn};
    }
    EXPECT_GT(points, 2);
  }
}

// Red above the zero line where the orbit is chaotic, blue below it where it is not;
// a column that escapes is dim from top to bottom.
TEST(OrbitPanel, StripShowsTheSignOfEachColumnsLambda) {
  const ParameterSet p = ValuesOf({"L=2.4", "R=3.1"});
  const LambdaStrip strip = LambdaStripOf(p, 2);
  OrbitPanel panel;
  panel.Draw(p, 0, &strip);
  int escapes = 0, chaotic = 0, ordered = 0;
  for (int column = 1; column < Surface::Width; ++column) {
    SCOPED_TRACE(testing::Message() << "column " << column);
    const ByDefinition expected = Define(ColumnKOf(p, column), p.Seed, p.FM, p.Invis, p.Visible);
    int red = 0, blue = 0, dim = 0;
    for (int y = OrbitPanel::Strip.Top; y < OrbitPanel::Strip.Top + OrbitPanel::Strip.Height; ++y) {
      const uint8_t pixel = PanelPixel(panel, column, y);
      red += pixel == 12;
      blue += pixel == 9;
      dim += pixel == 8;
    }
    if (expected.Escapes) {
      ++escapes;
      EXPECT_TRUE(std::isnan(strip[column]));
      EXPECT_EQ(dim, OrbitPanel::Strip.Height - 1) << "all but the zero line";
      continue;
    }
    EXPECT_EQ(strip[column], expected.Lyapunov);
    chaotic += expected.Lyapunov > 0;
    ordered += expected.Lyapunov <= 0;
    EXPECT_TRUE(red == 0 || expected.Lyapunov > 0) << expected.Lyapunov;
    EXPECT_TRUE(blue == 0 || expected.Lyapunov < 0) << expected.Lyapunov;
    // A bar shorter than half a row is hidden by the zero line.
    EXPECT_TRUE(std::abs(expected.Lyapunov) < 0.05 || red + blue > 0) << expected.Lyapunov;
  }
  EXPECT_GT(escapes, 0);
  EXPECT_GT(chaotic, 0);
  EXPECT_GT(ordered, 0);
}

// A host may show the panel first and its strip once computed: the same pixels.
TEST(OrbitPanel, StripDrawnLaterGivesTheSamePanel) {
  const ParameterSet p = ValuesOf({"L=2.8", "C"});
  const LambdaStrip strip = LambdaStripOf(p, 1);
  OrbitPanel at_once, later;
  at_once.Draw(p, 320, &strip);
  later.Draw(p, 100, &strip);
  later.Draw(p, 320, nullptr);
  later.DrawStrip(strip, 320);
  EXPECT_TRUE(at_once.Screen().Frame() == later.Screen().Frame());
}

TEST(OrbitPanel, Golden) {
  const ParameterSet p = ValuesOf({"L=2.4", "C"});
  const LambdaStrip strip = LambdaStripOf(p, 2);
  OrbitPanel panel;
  panel.Draw(p, 460, &strip);  // period 3
  ExpectGoldenImage(ScreenImage(panel.Screen()), "orbit-panel-period-3");
}

// zor --orbit, as a script runs it.
struct OrbitRun {
  std::optional<int> ExitCode;
  std::string Out;
  std::string Err;
};

OrbitRun RunOrbit(const std::string& dir, const std::vector<std::string>& arguments) {
  ChildSettings settings{.Argv = {ZOR_DESKTOP_PATH}, .OutFile = dir + "/out", .ErrFile = dir + "/err", .WorkDir = dir};
  settings.Argv.insert(settings.Argv.end(), arguments.begin(), arguments.end());
  ChildProcess zor(settings);
  const std::optional<int> code = zor.Wait(60s);
  OrbitRun run{code, ReadFile(dir + "/out"), ReadFile(dir + "/err")};
  fs::remove(dir + "/out");
  fs::remove(dir + "/err");
  return run;
}

TEST(OrbitCommand, PrintsTheReadingAndSavesThePanel) {
  const std::string dir = TempDir("orbit");
  const OrbitRun plain = RunOrbit(dir, {"--orbit", "604"});
  EXPECT_EQ(plain.ExitCode, 0) << plain.Err;
  EXPECT_EQ(plain.Out, "k=2.835680751173709 period=3 lyapunov=-0.254\n");
  const OrbitRun saved = RunOrbit(dir, {"--orbit", "600", "--picture", "orbit.png", "L=2.8;C"});
  ASSERT_EQ(saved.ExitCode, 0) << saved.Err;
  EXPECT_EQ(saved.Out, ReadingFields(ReadOrbit(ValuesOf({"L=2.8"}), ColumnKOf(ValuesOf({"L=2.8"}), 600))) + "\n");
  const ParameterSet p = ValuesOf({"L=2.8", "C"});
  const LambdaStrip strip = LambdaStripOf(p, 1);
  OrbitPanel panel;
  panel.Draw(p, 600, &strip);
  std::string expected;
  ASSERT_TRUE(WritePortablePng(
      [&expected](std::span<const uint8_t> bytes) {
        expected.append(bytes.begin(), bytes.end());
        return true;
      },
      ScreenImage(panel.Screen())));
  EXPECT_TRUE(ReadFile(dir + "/orbit.png") == expected) << "the file is the panel's image, byte for byte";

  // A file of that name is kept as it is, and no reading is given.
  const OrbitRun again = RunOrbit(dir, {"--orbit", "10", "--picture", "orbit.png"});
  EXPECT_EQ(again.ExitCode, 1);
  EXPECT_NE(again.Err.find("something of that name is there already"), std::string::npos) << again.Err;
  EXPECT_EQ(again.Out, "");
  EXPECT_TRUE(ReadFile(dir + "/orbit.png") == expected);
}

TEST(OrbitCommand, RefusesWhatIsNoColumnAndWritesNothing) {
  const struct {
    std::vector<std::string> arguments;
    std::string said;
  } cases[] = {
      {{"--orbit", "640", "--picture", "a.png"}, "\"640\" is not a screen column, a whole number from 0 to 639"},
      {{"--orbit", "-1", "--picture", "a.png"}, "\"-1\" is not a screen column"},
      {{"--orbit", "12x", "--picture", "a.png"}, "\"12x\" is not a screen column"},
      {{"--orbit", "3.5", "--picture", "a.png"}, "\"3.5\" is not a screen column"},
      {{"--orbit", "", "--picture", "a.png"}, "\"\" is not a screen column"},
      {{"--orbit", "10", "--picture", "a.png", "L=3"}, "--orbit: Left must be less than Right"},
      {{"--orbit", "10", "--picture", "a.png", "X"}, "--orbit: \"X\" is neither a value nor a command"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    const std::string dir = TempDir("orbit-refused");
    const OrbitRun run = RunOrbit(dir, c.arguments);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Err.find(c.said), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_TRUE(fs::is_empty(dir));
  }
}

}  // namespace
