#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TestMachine.h"
#include "TestSupport.h"
#include "ZoomKeys.h"
#include "hosts/keys/DeepestZoom.h"
#include "hosts/keys/TypedText.h"
#include "hosts/keys/ZoomTypist.h"
#include "interaction/CommandLine.h"
#include "interaction/CommandLoop.h"
#include "interaction/Startup.h"

namespace {

std::string Text(const std::vector<uint8_t>& keys) { return {keys.begin(), keys.end()}; }

struct Pointing : testing::Test {
  Pointing() {
    machine.StartGraphics();
    machine.zor.DiagramOnView = true;
  }
  void Show(const DiagramWindow& w) { machine.zor.Params = WithWindow(machine.zor.Params, w); }
  // What the typist types now, and the program taking it: its diagram on view.
  std::string TypeAndShow() {
    const std::string typed = Text(typist.Type(0));
    if (!typed.empty()) Show(typist_window);
    return typed;
  }
  TestMachine machine;
  ZoomTypist typist{machine.zor};
  DiagramWindow typist_window;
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
    ScreenPixel press, release;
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.drawn);
    ZoomTypist fresh(machine.zor);
    fresh.Zoom(c.press, c.release);
    // A box that is the window on view has nothing to draw anew.
    EXPECT_EQ(Text(fresh.Type(0)), c.typed == c.drawn ? "" : TypedFor(c.typed));
    for (const double value : {c.typed.Left, c.typed.Right, c.typed.Top, c.typed.Bottom}) {
      const std::optional<double> read = ConvertValue(RealText(value));
      ASSERT_TRUE(read) << RealText(value);
      EXPECT_EQ(*read, value) << RealText(value);
    }
  }
  EXPECT_GT(ColumnK(near_limit, 639), 3.1) << "the case beyond the limits is no longer beyond them";
}

// One gesture or several gathered before the program next waits: the one window typed for them.
TEST_F(Pointing, WheelPinchAndPanTypeTheWindowTheyMoveTo) {
  const DiagramWindow typical{2.8, 3, 1.5, 0};
  const DiagramWindow full{-1, 3.1, 10, -1};
  struct Gesture {
    enum { Wheel, Pan, Box } Kind;
    ScreenPixel A, B;
    double Notches = 0;
  };
  const auto wheel = [](int x, int y, double n) { return Gesture{Gesture::Wheel, {x, y}, {}, n}; };
  const auto pan = [](ScreenPixel from, ScreenPixel to) { return Gesture{Gesture::Pan, from, to}; };
  const DiagramWindow out_left = ZoomedBy({-0.95, 0.5, 1, 0}, 320, 240, 0.8);
  const DiagramWindow out_right = ZoomedBy({2.5, 3.05, 1, 0}, 320, 240, 0.8);
  const DiagramWindow out_top = ZoomedBy({2.8, 3, 9.9, 9}, 320, 240, 0.8);
  const DiagramWindow out_bottom = ZoomedBy({2.8, 3, 0, -0.95}, 320, 240, 0.8);
  const struct {
    const char* name;
    DiagramWindow drawn;
    std::vector<Gesture> gestures;
    std::optional<DiagramWindow> typed;
  } cases[] = {
      {"a notch in", typical, {wheel(320, 240, 1)}, ZoomedBy(typical, 320, 240, 1.25)},
      {"a notch out", typical, {wheel(100, 400, -1)}, ZoomedBy(typical, 100, 400, 0.8)},
      {"at the screen's corners", typical, {wheel(639, 479, 1)}, ZoomedBy(typical, 639, 479, 1.25)},
      {"three notches at once", typical, {wheel(10, 20, 3)}, Notches(typical, 10, 20, 3)},
      {"notches gathered",
       typical,
       {wheel(10, 20, 1), wheel(10, 20, 1), wheel(10, 20, -1), wheel(10, 20, 1)},
       Notches(Notches(Notches(typical, 10, 20, 2), 10, 20, -1), 10, 20, 1)},
      {"fractions add up to a notch",
       typical,
       {wheel(5, 6, 0.4), wheel(5, 6, 0.4), wheel(5, 6, 0.4)},
       ZoomedBy(typical, 5, 6, 1.25)},
      {"fractions short of a notch", typical, {wheel(5, 6, 0.4), wheel(5, 6, 0.4)}, std::nullopt},
      {"a pinch's notches, out",
       typical,
       {wheel(200, 100, -0.7), wheel(200, 100, -0.7)},
       ZoomedBy(typical, 200, 100, 0.8)},
      {"out, held at Left",
       {-0.95, 0.5, 1, 0},
       {wheel(320, 240, -1)},
       DiagramWindow{-1, out_left.Right, out_left.Top, out_left.Bottom}},
      {"out, held at Right",
       {2.5, 3.05, 1, 0},
       {wheel(320, 240, -1)},
       DiagramWindow{out_right.Left, 3.1, out_right.Top, out_right.Bottom}},
      {"out, held at Top",
       {2.8, 3, 9.9, 9},
       {wheel(320, 240, -1)},
       DiagramWindow{out_top.Left, out_top.Right, 10, out_top.Bottom}},
      {"out, held at Bottom",
       {2.8, 3, 0, -0.95},
       {wheel(320, 240, -1)},
       DiagramWindow{out_bottom.Left, out_bottom.Right, out_bottom.Top, -1}},
      {"out at every limit: nothing", full, {wheel(100, 100, -1)}, std::nullopt},
      {"a pan", typical, {pan({300, 200}, {340, 220})}, DraggedBy(typical, 40, 20)},
      {"a pan up and left", typical, {pan({300, 200}, {10, 5})}, DraggedBy(typical, -290, -195)},
      {"a pan as it goes on",
       typical,
       {pan({300, 200}, {340, 220}), pan({300, 200}, {250, 210})},
       DraggedBy(typical, -50, 10)},
      {"a pan back where it began: nothing",
       typical,
       {pan({300, 200}, {340, 220}), pan({300, 200}, {300, 200})},
       std::nullopt},
      {"a pan that would pass Left", {-0.75, 0.25, 1.5, 0}, {pan({0, 0}, {300, 0})}, DiagramWindow{-1, 0, 1.5, 0}},
      {"a pan that would pass Right", {2.5, 2.85, 1.5, 0}, {pan({639, 0}, {0, 0})}, DiagramWindow{2.75, 3.1, 1.5, 0}},
      {"a pan that would pass Top", {2.8, 3, 9.5, 8.5}, {pan({0, 0}, {0, 400})}, DiagramWindow{2.8, 3, 10, 9}},
      {"a pan that would pass Bottom", {2.8, 3, 0.5, -0.5}, {pan({0, 400}, {0, 0})}, DiagramWindow{2.8, 3, 0, -1}},
      {"a box, then a notch inside it",
       typical,
       {{Gesture::Box, {100, 50}, {400, 300}}, wheel(30, 40, 1)},
       ZoomedBy(BoxIn(typical, 100, 50, 400, 300), 30, 40, 1.25)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZoomTypist fresh(machine.zor);
    Show(c.drawn);
    for (const Gesture& g : c.gestures) {
      if (g.Kind == Gesture::Wheel) fresh.Wheel(g.A, g.Notches, 0);
      if (g.Kind == Gesture::Pan) fresh.Pan(g.A, g.B);
      if (g.Kind == Gesture::Box) fresh.Zoom(g.A, g.B);
    }
    fresh.PanEnd();
    EXPECT_EQ(Text(fresh.Type(0)), c.typed ? TypedFor(*c.typed) : "");
    EXPECT_EQ(Text(fresh.Type(0)), "") << "typed once";
  }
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
    program.on_key_read = [&](int, const Surface&) { views += program.zor.DiagramOnView; };
    program.SetKeys(" I\r" + TypedFor(c.typed));
    EXPECT_EQ(RunZor(program.zor), 255) << "the keys run out";
    const ParameterSet& p = program.zor.Params;
    EXPECT_EQ(WindowOf(p), c.stored);
    EXPECT_EQ(views, 2) << "the first diagram, then the one the keys asked for";
    ParameterSet defaults;
    LoadDefaults(defaults);
    EXPECT_EQ(std::pair(p.Seed, p.FM), std::pair(defaults.Seed, defaults.FM));
    EXPECT_EQ(std::pair(p.Visible, p.Invis), std::pair(defaults.Visible, defaults.Invis));
  }
}

TEST_F(Pointing, NothingIsTypedForAClickOrAwayFromTheDiagramView) {
  Show({2.8, 3, 1.5, 0});
  const auto zoom = [&](ScreenPixel a, ScreenPixel b) {
    typist.Zoom(a, b);
    return Text(typist.Type(0));
  };
  EXPECT_EQ(zoom({10, 10}, {10, 10}), "") << "a click";
  EXPECT_EQ(zoom({10, 10}, {12, 200}), "") << "3 pixels wide";
  EXPECT_EQ(zoom({10, 200}, {200, 202}), "") << "3 pixels high";
  EXPECT_EQ(zoom({-30, 10}, {0, 200}), "") << "3 pixels wide once on the screen";
  EXPECT_NE(zoom({10, 10}, {13, 13}), "") << "4 by 4";
  // The diagram it typed has come, and gone.
  machine.zor.DiagramOnView = false;
  typist.Type(0);
  typist.Zoom({10, 10}, {300, 300});
  typist.Wheel({10, 10}, 1, 0);
  typist.Pan({10, 10}, {300, 300});
  typist.Back();
  machine.zor.DiagramOnView = true;
  EXPECT_EQ(Text(typist.Type(0)), "") << "gestures away from the diagram view";
  // Gathered for a diagram that never came (the window warning, or a key left it).
  typist.Wheel({10, 10}, 1, 0);
  machine.zor.DiagramOnView = false;
  EXPECT_EQ(Text(typist.Type(0)), "");
  machine.zor.DiagramOnView = true;
  EXPECT_EQ(Text(typist.Type(0)), "") << "what was gathered for a diagram that went";
}

// The values under the pointer: k and y at the pixel, with the fewest decimals that
// still tell every column, and every row, from its neighbours.
TEST_F(Pointing, TheValuesUnderThePointerTellNeighbouringPixelsApart) {
  const struct {
    DiagramWindow drawn;
    ScreenPixel at;
    const char* shown;
  } cases[] = {
      {{0, 3, 1.5, 0}, {0, 479}, "k=0.000 y=0.000"},
      {{2.8, 3, 1.5, 0}, {320, 240}, "k=2.9002 y=0.748"},
      {{2.8291, 2.8292, 0.5, 0.49999}, {639, 0}, "k=2.8292000 y=0.50000000"},
      {{-1, 3.1, 10, -1}, {1, 478}, "k=-0.994 y=-0.98"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Show(c.drawn);
    EXPECT_EQ(typist.ValuesUnder(c.at), c.shown);
    const WindowOnScreen drawn{c.drawn, 639, 479};
    for (int col = 1; col <= 639; ++col)
      ASSERT_NE(ValuesAt(drawn, {col - 1, 0}), ValuesAt(drawn, {col, 0})) << "column " << col;
    for (int row = 1; row <= 479; ++row)
      ASSERT_NE(ValuesAt(drawn, {0, row - 1}), ValuesAt(drawn, {0, row})) << "row " << row;
  }
  EXPECT_EQ(typist.ValuesUnder({640, 10}), "") << "off the screen";
  machine.zor.DiagramOnView = false;
  EXPECT_EQ(typist.ValuesUnder({10, 10}), "") << "no diagram on view";
}

// Every column (row) reads apart from its neighbours, and with one decimal fewer two of
// them would read the same: for windows of many widths and heights.
TEST(ValuesText, HasTheFewestDecimalsThatTellNeighboursApart) {
  const double sizes[] = {3, 1.5, 0.55, 0.3, 0.2, 0.05, 0.012, 4e-3, 7e-4, 2.5e-4, 3e-5, 3e-7, 11, 4.1};
  const auto decimals_of = [](const std::string& value) {
    const size_t dot = value.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(value.size() - dot - 1);
  };
  const auto some_neighbours_read_alike = [](int decimals, int count, auto value_of) {
    char before[48], now[48];
    std::snprintf(before, sizeof before, "%.*f", decimals, value_of(0));
    for (int i = 1; i < count; ++i) {
      std::snprintf(now, sizeof now, "%.*f", decimals, value_of(i));
      if (std::string(before) == now) return true;
      std::swap(before, now);
    }
    return false;
  };
  for (const double width : sizes)
    for (const double height : sizes) {
      const WindowOnScreen drawn{{2.8, 2.8 + width, 0.25 + height, 0.25}, 639, 479};
      const std::string values = ValuesAt(drawn, {0, 0});
      SCOPED_TRACE(values + " in " + std::to_string(width) + " by " + std::to_string(height));
      const size_t space = values.find(' ');
      const int k_decimals = decimals_of(values.substr(0, space)), y_decimals = decimals_of(values.substr(space));
      const auto k = [&](int col) { return drawn.KOfColumn(col); };
      const auto y = [&](int row) { return drawn.YOfRow(row); };
      EXPECT_FALSE(some_neighbours_read_alike(k_decimals, 640, k));
      EXPECT_FALSE(some_neighbours_read_alike(y_decimals, 480, y));
      EXPECT_TRUE(k_decimals == 0 || some_neighbours_read_alike(k_decimals - 1, 640, k));
      EXPECT_TRUE(y_decimals == 0 || some_neighbours_read_alike(y_decimals - 1, 480, y));
    }
}

// Wheel, box and pan go no deeper than the window whose columns' k and rows' y are
// still distinct, increasing doubles, and say so while held there; a window typed by
// hand is drawn as typed, without a word.
TEST_F(Pointing, GesturesStopAtTheDeepestZoomAndSaySo) {
  const double k = 2.8291079812206603;
  const DiagramWindow deep{k, k + 1e-12, 0.6, 0.5};
  const auto take = [this](const std::vector<uint8_t>& keys) {
    // The program taking the lines typed for it.
    std::string line;
    for (const uint8_t key : keys) {
      if (key != '\r') {
        line += static_cast<char>(key);
        continue;
      }
      const bool entered = line.empty() || EnterCommandLine(machine.zor.Params, line);
      EXPECT_TRUE(entered) << line;
      line.clear();
    }
    return !keys.empty();
  };
  const auto shown = [this] { return WindowOnScreen{WindowOf(machine.zor.Params), 639, 479}; };
  const struct {
    const char* name;
    std::function<void(ZoomTypist&)> gesture;
  } cases[] = {
      {"wheel notches",
       [](ZoomTypist& t) {
         t.Wheel({200, 300}, 1, 0);
       }},
      {"a pinch, fractions of notches",
       [](ZoomTypist& t) {
         t.Wheel({600, 10}, 0.6, 0);
       }},
      {"small boxes",
       [](ZoomTypist& t) {
         t.Zoom({300, 200}, {310, 210});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Show(deep);
    ZoomTypist fresh(machine.zor, ViewChange::Jump);
    int diagrams = 0;
    for (int gesture = 0; gesture < 40; ++gesture) {
      c.gesture(fresh);
      diagrams += take(fresh.Type(0));
      ASSERT_TRUE(Resolvable(shown())) << "after gesture " << gesture;
    }
    EXPECT_LT(diagrams, 20) << "the gestures stopped";
    EXPECT_TRUE(fresh.AtDeepestZoom());
    // A pan at the deepest zoom keeps its size, and is no longer held there.
    fresh.Pan({100, 100}, {140, 100});
    fresh.PanEnd();
    ASSERT_TRUE(take(fresh.Type(0)));
    EXPECT_TRUE(Resolvable(shown()));
    EXPECT_FALSE(fresh.AtDeepestZoom());
  }
  const DiagramWindow by_hand{k, k + 1e-14, 0.6, 0.5};
  Show(by_hand);
  ZoomTypist fresh(machine.zor, ViewChange::Jump);
  EXPECT_EQ(Text(fresh.Type(0)), "");
  EXPECT_FALSE(fresh.AtDeepestZoom());
  fresh.Wheel({320, 240}, -1, 0);
  ASSERT_TRUE(take(fresh.Type(0)));
  EXPECT_TRUE(Resolvable(shown())) << "a notch out of a window typed deeper goes out to the deepest zoom";
}

// Gestures while a diagram draws (typed by the user) are about that diagram and are
// typed once it is on view.
TEST_F(Pointing, GesturesWhileADiagramDrawsAreTypedOnceItIsOnView) {
  const DiagramWindow first{2.8, 3, 1.5, 0};
  const DiagramWindow drawing = ZoomedBy(first, 300, 200, 1.25);
  const struct {
    const char* name;
    std::function<void(ZoomTypist&)> gesture;
    DiagramWindow typed;
  } cases[] = {
      {"three notches",
       [](ZoomTypist& t) {
         for (int notch = 0; notch < 3; ++notch) t.Wheel({600, 20}, 1, 10 * notch);
       },
       Notches(drawing, 600, 20, 3)},
      {"a right click", [](ZoomTypist& t) { t.Back(); }, first},
      {"a drag",
       [](ZoomTypist& t) {
         t.Pan({100, 100}, {130, 80});
         t.PanEnd();
       },
       DraggedBy(drawing, 30, -20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZoomTypist fresh(machine.zor);
    Show(first);
    machine.zor.DiagramOnView = true;
    fresh.Wheel({300, 200}, 1, 0);
    ASSERT_EQ(Text(fresh.Type(0)), TypedFor(drawing));
    // The program takes the keys and draws.
    Show(drawing);
    machine.WhileDrawing([&] { c.gesture(fresh); });
    EXPECT_EQ(Text(fresh.Type(0)), TypedFor(c.typed));
  }
}

// Back goes to the window before each gesture in turn: a box, a pan, a run of notches
// no more than half a second apart; as far as the gestures go.
TEST_F(Pointing, BackTypesTheWindowBeforeEachGestureInTurn) {
  const DiagramWindow first{2.8, 3, 1.5, 0};
  typist.Back();
  EXPECT_EQ(TypeAndShow(), "") << "no gesture yet";
  Show(first);
  const auto expect = [&](const DiagramWindow& w, const char* what) {
    typist_window = w;
    EXPECT_EQ(TypeAndShow(), TypedFor(w)) << what;
  };
  const auto shown_now = [&] { return WindowOf(machine.zor.Params); };
  // A run of three notches, typed as they come.
  typist.Wheel({100, 100}, 1, 1000);
  expect(ZoomedBy(first, 100, 100, 1.25), "the run's first notch");
  typist.Wheel({100, 100}, 1, 1400);
  expect(ZoomedBy(shown_now(), 100, 100, 1.25), "its second");
  typist.Wheel({200, 100}, -1, 1900);
  expect(ZoomedBy(shown_now(), 200, 100, 0.8), "its third");
  const DiagramWindow after_run = shown_now();
  // Another after a pause.
  typist.Wheel({300, 300}, 1, 2401);
  expect(ZoomedBy(after_run, 300, 300, 1.25), "a notch after a pause");
  const DiagramWindow after_notch = shown_now();
  // A pan typed while it goes on, each window from where it began.
  typist.Pan({50, 50}, {60, 50});
  expect(DraggedBy(after_notch, 10, 0), "the pan so far");
  typist.Pan({50, 50}, {70, 80});
  expect(DraggedBy(after_notch, 20, 30), "the pan further");
  typist.PanEnd();
  const DiagramWindow after_pan = shown_now();
  typist.Zoom({10, 10}, {500, 400});
  expect(BoxIn(after_pan, 10, 10, 500, 400), "a box");
  typist.Back();
  expect(after_pan, "back before the box");
  typist.Back();
  expect(after_notch, "back before the pan");
  typist.Back();
  expect(after_run, "back before the lone notch");
  typist.Back();
  expect(first, "back before the run");
  typist.Back();
  EXPECT_EQ(TypeAndShow(), "") << "back as far as the gestures go";

  // Out to every limit, then, after a pause, a notch that can go no further: Back
  // goes back before the zoom out all the same.
  const DiagramWindow near_full{-0.9, 3, 9.5, -0.9};
  Show(near_full);
  typist.Wheel({320, 240}, -1, 5000);
  expect({-1, 3.1, 10, -1}, "out to every limit");
  typist.Wheel({320, 240}, -1, 6000);
  EXPECT_EQ(TypeAndShow(), "") << "a notch out past every limit";
  typist.Back();
  expect(near_full, "back before the zoom out");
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
  program.on_key_read = [&](int, const Surface& shown) {
    if (!program.zor.DiagramOnView) return;
    views.push_back(shown.Frame());
    windows.push_back(WindowOf(program.zor.Params));
    if (gestures.empty()) return;
    const Gesture g = gestures.front();
    gestures.erase(gestures.begin());
    if (g.Back)
      typist.Back();
    else
      typist.Zoom(g.Press, g.Release);
    const std::vector<uint8_t> keys = typist.Type(0);
    // After what is still to be read, as typed keys queue.
    std::string queued((std::istreambuf_iterator<char>(program.key_stream)), {});
    queued.append(keys.begin(), keys.end());
    program.key_stream.clear();
    program.key_stream.str(queued);
  };
  // Enough transient iterations that the orbits near the window's edges have settled.
  program.SetKeys(" N=3000\rV=64\rI\r");
  EXPECT_EQ(RunZor(program.zor), 255);
  ASSERT_EQ(views.size(), 7u);
  EXPECT_EQ(windows[3], BoxIn(BoxIn(BoxIn({0, 3, 1.5, 0}, 596, 0, 639, 479), 98, 0, 134, 479), 200, 0, 440, 479));
  for (int col = 0; col < 639; ++col) ASSERT_EQ(CountPixels(views[3], col, 0, col, 479, 7), 3) << "column " << col;
  for (int back = 1; back <= 3; ++back) {
    EXPECT_EQ(windows[3 + back], windows[3 - back]) << back << " back";
    EXPECT_TRUE(views[3 + back] == views[3 - back]) << back << " back";
  }
}

// Ten fast notches: the first, on the diagram view, is typed at once; the nine that
// come while the program is on its way to that diagram are typed as one window when
// it is on view. Three diagrams in all, the last the window of all ten.
TEST(Exploring, NotchesThatComeBeforeTheirDiagramIsOnViewAreTypedAsOneWindow) {
  TestMachine program;
  ZoomTypist typist(program.zor);
  const ScreenPixel at{400, 150};
  int notches = 0;
  std::vector<DiagramWindow> windows;
  program.on_key_read = [&](int, const Surface&) {
    if (program.zor.DiagramOnView) {
      windows.push_back(WindowOf(program.zor.Params));
      if (notches == 0) typist.Wheel(at, 1, 0), notches = 1;
    } else if (notches > 0 && notches < 10) {
      typist.Wheel(at, 1, static_cast<uint64_t>(notches));
      ++notches;
    }
    // As a host does: what was gathered is typed when no key is queued.
    std::string queued((std::istreambuf_iterator<char>(program.key_stream)), {});
    if (queued.empty()) {
      const std::vector<uint8_t> keys = typist.Type(0);
      queued.assign(keys.begin(), keys.end());
    }
    program.key_stream.clear();
    program.key_stream.str(queued);
  };
  program.SetKeys(" I\r");
  EXPECT_EQ(RunZor(program.zor), 255);
  EXPECT_EQ(notches, 10);
  ASSERT_EQ(windows.size(), 3u);
  const DiagramWindow defaults{0, 3, 1.5, 0};
  EXPECT_EQ(windows[1], ZoomedBy(defaults, 400, 150, 1.25));
  EXPECT_EQ(windows[2], Notches(defaults, 400, 150, 10));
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
