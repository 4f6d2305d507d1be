/*
 * Tests how pointing at a diagram turns into typed keys. Boxes given as press and release pixels
 * go to ZoomTypist, and its keys are compared with the text TypedFor builds from an expected
 * window. Some tests set the window in the state by hand and look only at the keys; others run the
 * whole program through RunZor and look at its state from the key-read observer. The typist shares
 * the program's Zor, so the window and DiagramOnView found there decide what it types.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TestMachine.h"
#include "TestSupport.h"
#include "ZoomKeys.h"
#include "hosts/keys/TypedText.h"
#include "hosts/keys/ZoomTypist.h"
#include "interaction/CommandLine.h"
#include "interaction/Startup.h"

namespace {

std::string Text(const std::vector<uint8_t>& keys) { return {keys.begin(), keys.end()}; }

// A machine whose state says a diagram is on view, without the program running. The typist is
// built from machine.zor, so machine must be declared first.
struct Pointing : testing::Test {
  Pointing() {
    machine.StartGraphics();
    machine.zor.DiagramOnView = true;
  }
  // Changes only the window in the state; nothing is drawn.
  void Show(const DiagramWindow& w) {
    ParameterSet& p = machine.zor.Params;
    p.Left = w.Left, p.Right = w.Right, p.Top = w.Top, p.Bottom = w.Bottom;
  }
  TestMachine machine;
  ZoomTypist typist{machine.zor};
};

TEST_F(Pointing, ABoxTypesTheWindowOfItsEdgesColumnsAndRows) {
  const DiagramWindow defaults{0, 3, 1.5, 0};
  const DiagramWindow typical{2.8, 3, 1.5, 0};
  const DiagramWindow zoomed{2.82, 2.86, 1.3, 0.15};
  const DiagramWindow limits{-1, 3.1, 10, -1};
  const DiagramWindow near_limit{0.7, 3.1, 10, 9};
  const struct {
    const char* name;
    DiagramWindow drawn;
    // Any two opposite corners may be given in either order; the typed window still has its left
    // below its right and its bottom below its top.
    ScreenPixel press, release;
    // The right edge is written as ColumnK(w, 639) rather than the window's own Right, because
    // dividing by 639 and multiplying back may be off in the last digit.
    DiagramWindow typed;
  } cases[] = {
      {"corners at the screen's edges", defaults, {0, 0}, {639, 479}, {0, ColumnK(defaults, 639), 1.5, 0}},
      {"left to right, top to bottom",
       typical,
       {100, 50},
       {400, 300},
       {ColumnK(typical, 100), ColumnK(typical, 400), RowY(typical, 50), RowY(typical, 300)}},
      {"right to left, bottom to top",
       typical,
       {400, 300},
       {100, 50},
       {ColumnK(typical, 100), ColumnK(typical, 400), RowY(typical, 50), RowY(typical, 300)}},
      {"bottom-left to top-right",
       typical,
       {7, 470},
       {10, 467},
       {ColumnK(typical, 7), ColumnK(typical, 10), RowY(typical, 467), RowY(typical, 470)}},
      {"inside a zoomed window",
       zoomed,
       {37, 12},
       {601, 455},
       {ColumnK(zoomed, 37), ColumnK(zoomed, 601), RowY(zoomed, 12), RowY(zoomed, 455)}},
      {"a window at the limits", limits, {0, 0}, {639, 479}, {-1, ColumnK(limits, 639), RowY(limits, 0), -1}},
      {"dragged beyond the picture", typical, {-40, 600}, {900, -3}, {2.8, ColumnK(typical, 639), RowY(typical, 0), 0}},
      // 3.1000000000000005: the program limits it as it limits a typed value.
      {"a corner beyond the limits",
       near_limit,
       {320, 0},
       {639, 479},
       {ColumnK(near_limit, 320), ColumnK(near_limit, 639), RowY(near_limit, 0), 9}},
  };
  // The drag from (-40, 600) to (900, -3) expects the whole window, so both pixels must be held to
  // columns 0 to 639 and rows 0 to 479.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.drawn);
    EXPECT_EQ(Text(typist.Zoom(c.press, c.release)), TypedFor(c.typed));
    // Matching text proves the window only if each number also reads back as exactly the same
    // double.
    for (const double value : {c.typed.Left, c.typed.Right, c.typed.Top, c.typed.Bottom}) {
      const std::optional<double> read = ConvertValue(RealText(value));
      ASSERT_TRUE(read) << RealText(value);
      EXPECT_EQ(*read, value) << RealText(value);
    }
  }
  EXPECT_GT(ColumnK(near_limit, 639), 3.1) << "the case beyond the limits is no longer beyond them";
}

// The keys as the program reads them: the window is set exactly, within the limits,
// and a new diagram is on view; nothing else changed.
TEST_F(Pointing, TheProgramTakesTheKeysForTheVeryWindowWithinItsLimits) {
  const struct {
    DiagramWindow typed;
    DiagramWindow stored;
  } cases[] = {
      {{2.8053208137715178, 2.9, 1.2345678901234567, 0.30000000000000004},
       {2.8053208137715178, 2.9, 1.2345678901234567, 0.30000000000000004}},
      {{0.7, 3.1000000000000005, 10, 9}, {0.7, 3.1, 10, 9}},
  };
  for (const auto& c : cases) {
    TestMachine program;
    LoadDefaults(program.zor.Params);
    int views = 0;
    // A diagram waits for one key, so adding the flag at each read counts the diagrams shown.
    program.on_key_read = [&](int, const Surface&) { views += program.zor.DiagramOnView; };
    program.SetKeys(" I\r" + TypedFor(c.typed));
    EXPECT_EQ(RunZor(program.zor), 255) << "the keys run out";
    const ParameterSet& p = program.zor.Params;
    EXPECT_EQ((DiagramWindow{p.Left, p.Right, p.Top, p.Bottom}), c.stored);
    EXPECT_EQ(views, 2) << "the first diagram, then the one the keys asked for";
    ParameterSet defaults;
    LoadDefaults(defaults);
    EXPECT_EQ(std::pair(p.Seed, p.FM), std::pair(defaults.Seed, defaults.FM));
    EXPECT_EQ(std::pair(p.Visible, p.Invis), std::pair(defaults.Visible, defaults.Invis));
  }
}

TEST_F(Pointing, NothingIsTypedForAClickOrAwayFromTheDiagramView) {
  Show({2.8, 3, 1.5, 0});
  EXPECT_TRUE(typist.Zoom({10, 10}, {10, 10}).empty()) << "a click";
  // Corners are included, so columns 10 to 12 make 3 pixels. One side under 4 is enough to refuse
  // the box, however long the other is.
  EXPECT_TRUE(typist.Zoom({10, 10}, {12, 200}).empty()) << "3 pixels wide";
  EXPECT_TRUE(typist.Zoom({10, 200}, {200, 202}).empty()) << "3 pixels high";
  // Measured as dragged, this box would be 31 columns wide and would be taken, so the size has to
  // be judged after the press is held to column 0.
  EXPECT_TRUE(typist.Zoom({-30, 10}, {0, 200}).empty()) << "3 pixels wide once on the screen";
  EXPECT_FALSE(typist.Zoom({10, 10}, {13, 13}).empty()) << "4 by 4";
  machine.zor.DiagramOnView = false;
  EXPECT_TRUE(typist.Zoom({10, 10}, {300, 300}).empty()) << "not on the diagram view";
  EXPECT_TRUE(typist.Back().empty()) << "not on the diagram view";
}

TEST_F(Pointing, BackTypesTheEarlierWindowsInTurnAsFarAsTheZoomsGo) {
  const DiagramWindow first{2.8, 3, 1.5, 0};
  EXPECT_TRUE(typist.Back().empty()) << "no zoom yet";
  Show(first);
  const DiagramWindow second = WindowOfBox(first, 639, 479, {50, 40}, {200, 400});
  EXPECT_EQ(Text(typist.Zoom({50, 40}, {200, 400})), TypedFor(second));
  // Takes the place of the program reading the typed keys: the next Zoom or Back starts from the
  // window in the state.
  Show(second);
  const DiagramWindow third = WindowOfBox(second, 639, 479, {300, 100}, {500, 140});
  EXPECT_EQ(Text(typist.Zoom({300, 100}, {500, 140})), TypedFor(third));
  Show(third);
  // Two zooms allow two steps back, from third to second and then to first.
  EXPECT_EQ(Text(typist.Back()), TypedFor(second));
  Show(second);
  EXPECT_EQ(Text(typist.Back()), TypedFor(first));
  Show(first);
  EXPECT_TRUE(typist.Back().empty()) << "back as far as the zooms go";
}

// Exploring without typing: three boxes from the default window reach the period-3
// window of the chaotic region, and back retraces them diagram for diagram.
TEST(Exploring, ThreeBoxesReachAPeriodicWindowAndBackRetracesThem) {
  TestMachine program;
  LoadDefaults(program.zor.Params);
  ZoomTypist typist(program.zor);
  struct Gesture {
    ScreenPixel Press, Release;
    bool Back;
  };
  // One gesture is made at each diagram view, in this order; the three without pixels are steps
  // back.
  std::vector<Gesture> gestures{
      {{596, 0}, {639, 479}, false},  // k from 2.798 to 3
      {{98, 0}, {134, 479}, false},   // k from 2.8291 to 2.8405: period 3
      {{440, 479}, {200, 0}, false},  // dragged the other way, inside it
      {{}, {}, true},
      {{}, {}, true},
      {{}, {}, true},
  };
  std::vector<Surface::Pixels> views;
  std::vector<DiagramWindow> windows;
  // The observer runs before the key is taken, so the keys it adds to the stream are there when
  // that read and the following ones go on.
  program.on_key_read = [&](int, const Surface& shown) {
    if (!program.zor.DiagramOnView) return;
    views.push_back(shown.Frame());
    const ParameterSet& p = program.zor.Params;
    windows.push_back({p.Left, p.Right, p.Top, p.Bottom});
    // The seventh view finds no gesture left and adds no keys, so the input runs out and the
    // program ends with 255.
    if (gestures.empty()) return;
    const Gesture g = gestures.front();
    gestures.erase(gestures.begin());
    const std::vector<uint8_t> keys = g.Back ? typist.Back() : typist.Zoom(g.Press, g.Release);
    // After what is still to be read, as typed keys queue.
    std::string queued((std::istreambuf_iterator<char>(program.key_stream)), {});
    queued.append(keys.begin(), keys.end());
    // Setting a new text does not reset the stream's state, so an end of input met earlier would
    // otherwise block further reads.
    program.key_stream.clear();
    program.key_stream.str(queued);
  };
  // Enough transient iterations that the orbits near the window's edges have settled.
  program.SetKeys(" N=3000\rV=64\rI\r");
  EXPECT_EQ(RunZor(program.zor), 255);
  // The first diagram, three zooms and three steps back.
  ASSERT_EQ(views.size(), 7u);
  // The third box was dragged from column 440 to 200, and BoxIn gets its corners in ascending
  // order.
  EXPECT_EQ(windows[3], BoxIn(BoxIn(BoxIn({0, 3, 1.5, 0}, 596, 0, 639, 479), 98, 0, 134, 479), 200, 0, 440, 479));
  // An orbit of period 3 visits three values, so each column has three pixels of colour 7. Column
  // 639 is not checked.
  for (int col = 0; col < 639; ++col) ASSERT_EQ(CountPixels(views[3], col, 0, col, 479, 7), 3) << "column " << col;
  for (int back = 1; back <= 3; ++back) {
    // The views mirror around the deepest zoom: 4 must equal 2, 5 must equal 1 and 6 must equal 0.
    EXPECT_EQ(windows[3 + back], windows[3 - back]) << back << " back";
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole screens.
    EXPECT_TRUE(views[3 + back] == views[3 - back]) << back << " back";
  }
}

// Only the diagram view, not the window warning, the title or the command screen.
TEST(DiagramOnView, HoldsOnlyWhileTheDiagramWaitsForItsKey) {
  TestMachine program;
  LoadDefaults(program.zor.Params);
  std::string on_view;
  // Adds one digit for each key read, 14 in all for the 14 keys below.
  program.on_key_read = [&](int, const Surface&) { on_view += program.zor.DiagramOnView ? '1' : '0'; };
  // The title, I and its diagram, T=0, I and its warning, QUIT, the title.
  program.SetKeys(" I\rxT=0\rI\rxQ\rq");
  // The final q is read at the title and ends the program with 0, unlike the runs that end in 255
  // because their keys run out.
  EXPECT_EQ(RunZor(program.zor), 0);
  // The groups follow the keys: space; I, Enter, x; T=0 and Enter; I, Enter; x; Q, Enter; q. Only
  // the first x is read with a diagram on view. T=0 makes the top equal the default bottom, so the
  // second x answers the warning.
  EXPECT_EQ(on_view,
            "0"
            "001"
            "0000"
            "00"
            "0"
            "00"
            "0");
}

}  // namespace
