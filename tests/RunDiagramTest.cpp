/*
 * Runs the diagram view with scripted keys and checks the recorded screen, the log of tones and
 * key reads, the last key and the printed bytes. Several expected screens are drawn afresh on the
 * same surface, so the frame under test must be recorded first. The fixture lives through all
 * cases of a test, which is why the loops clear the records they check before each run. The last
 * test instead types command lines into a whole session and compares its final screen with a
 * stored one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "CommandScreen.h"
#include "DrawingTest.h"
#include "TestSupport.h"
#include "diagram/AxisLabels.h"
#include "diagram/FrameAndGrid.h"
#include "diagram/Sweep.h"
#include "interaction/CommandPanel.h"
#include "interaction/RunDiagram.h"
#include "platform/Keyboard.h"
#include "printout/PrintDiagram.h"

namespace {

using DiagramViewTest = DrawingTest;

// What the screen must hold after the view: the command panel alone.
void ExpectCommandPanelAlone(Zor& zor) {
  // Copied before the clearing below, which wipes the screen under test; the fresh panel stays on
  // it afterwards.
  const Surface::Pixels after = zor.Screen.Frame();
  zor.Screen.ClearViewPort();
  ShowCommandPanel(zor);
  EXPECT_TRUE(after == zor.Screen.Frame()) << "the command panel alone";
}

TEST_F(DiagramViewTest, DefaultsShowOneLightGreyPixelPerColumnUntilAKey) {
  SetKeys("x");
  RunDiagram(zor);
  ASSERT_EQ(screens.size(), 1u);
  const Surface::Pixels& view = screens[0];
  // Columns are 213 per unit of k (639 / 3), and the rows fit 479 - y * 479 / 1.5: y 0.36 gives
  // 364.04, row 364, and y 0.52 gives 312.95, row 313.
  EXPECT_EQ(PixelAt(view, 0, 415), 7);    // k 0
  EXPECT_EQ(PixelAt(view, 213, 364), 7);  // k 1, y 0.36
  EXPECT_EQ(PixelAt(view, 426, 313), 7);  // k 2, y 0.52
  for (int x = 0; x < 639; ++x) ASSERT_EQ(CountPixels(view, x, 0, x, 479, 7), 1) << "column " << x;
  EXPECT_EQ(CountPixels(view, 639, 0, 639, 479, 7), 0) << "k 3 gives px = MaxX";
  EXPECT_EQ(PixelAt(view, 4, 0), 8) << "the frame";
  EXPECT_EQ(CountPixels(view, 1, 1, 638, 478, 8), 0) << "no grid";
  EXPECT_EQ(CountPixels(view, 0, 0, 639, 479, 15), 0) << "no labels";
  EXPECT_EQ(log.str(), "key 0 120\n") << "no beep, one key";
  EXPECT_EQ(zor.LastKey, 'x');
  ExpectCommandPanelAlone(zor);
}

TEST_F(DiagramViewTest, InvalidWindowGivesTheSameWarningWhateverIsWrong) {
  const struct {
    const char* name;
    double left, right, top, bottom;
  } cases[] = {
      {"Top equal to Bottom", 0, 3, 0.5, 0.5},
      {"Left equal to Right", 1, 1, 1.5, 0},
      {"both wrong", 3, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zor.Params.Left = c.left, zor.Params.Right = c.right, zor.Params.Top = c.top, zor.Params.Bottom = c.bottom;
    screens.clear();
    log.str("");
    SetKeys("k");
    RunDiagram(zor);
    ASSERT_EQ(screens.size(), 1u);
    // The pattern must match the whole log, so a second beep or key read fails; 107 is the code of
    // k.
    EXPECT_THAT(log.str(), testing::MatchesRegex("tone 200\nwait 200\nsilence\nkey [0-9]+ 107\n"));
    EXPECT_EQ(zor.LastKey, 'k');
    ExpectCommandPanelAlone(zor);

    // The view is already recorded in screens[0], so the surface is free for drawing the expected
    // warning, at y 100 to 220.
    screen.ClearViewPort();
    screen.SetColor(15);
    int y = 100;
    for (const char* line : {"Warning!  Invalid window coordinates.", " ", "Left must be less than Right.",
                             "Bottom must be less than Top.", "Retry with new window coordinates.", " ",
                             "              Press a key...."}) {
      screen.OutTextXY(150, y, line);
      y += 20;
    }
    EXPECT_TRUE(screens[0] == screen.Frame()) << "seven white lines on black, nothing else";
  }
}

TEST_F(DiagramViewTest, NothingVisibleStillShowsGridAndLabelsAndWaits) {
  zor.Params.Grid = 1;
  for (const int16_t visible : {int16_t{0}, int16_t{-3}}) {
    SCOPED_TRACE(visible);
    zor.Params.Visible = visible;
    screens.clear();
    SetKeys("x");
    RunDiagram(zor);
    ASSERT_EQ(screens.size(), 1u);
    // The expected screen is drawn without a sweep, so a pixel plotted for a count of 0 or -3
    // would show as a difference.
    screen.ClearViewPort();
    DrawGrid(zor);
    DrawAxisLabels(zor);
    EXPECT_TRUE(screens[0] == screen.Frame());
  }
}

TEST_F(DiagramViewTest, KeyWithoutCharacterCodeClosesTheViewAndLeavesItsScanCode) {
  // The braces make a string of two characters; a literal starting with a null would convert to an
  // empty one.
  SetKeys(std::string{'\0', 75});
  RunDiagram(zor);
  EXPECT_EQ(zor.LastKey, 0);
  EXPECT_EQ(ReadKeyCode(pc), 75) << "for the next reader";
}

TEST_F(DiagramViewTest, PrintsAutomaticallyWhenPrintIsOnAndAgainOnP) {
  const struct {
    uint8_t print;
    const char* key;
    int printouts;
  } cases[] = {{1, "P", 2}, {1, "p", 2}, {1, "x", 1}, {0, "p", 1}, {0, "P", 1}, {0, "x", 0}};
  // One printout of the view, made directly.
  DrawFrame(zor);
  Sweep(zor);
  PrintDiagram(zor);
  const std::string one = printer.Accepted;
  // An empty printout would make every count in the table look right.
  ASSERT_FALSE(one.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Print " << int{c.print} << ", key " << c.key);
    zor.Params.Print = c.print;
    printer.Accepted.clear();
    SetKeys(c.key);
    RunDiagram(zor);
    std::string expected;
    for (int i = 0; i < c.printouts; ++i) expected += one;
    EXPECT_EQ(printer.Accepted, expected);
  }
}

using DiagramView = EverySweep;
INSTANTIATE_FOR_EVERY_SWEEP(DiagramView);

TEST_P(DiagramView, GoldenScreens) {
  const struct {
    const char* name;
    std::initializer_list<std::string_view> lines;
  } cases[] = {
      {"diagram-defaults-grid", {"G", "I"}},
      {"diagram-left-2.8-visible-64-colour", {"L=2.8", "V=64", "C", "I"}},
      {"diagram-lines-visible-1", {"M", "I"}},
      // Every step multiplies y by 1 + k: the columns from k = 0.43 on leave the doubles.
      {"diagram-fm-0-to-infinity", {"FM=0", "V=2000", "T=10", "C", "I"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Session session = RunSession(CommandKeys(c.lines), Settings());
    EXPECT_EQ(session.ExitCode, 255);
    ExpectGoldenScreen(session.Screens.back(), c.name);
  }
}

}  // namespace
