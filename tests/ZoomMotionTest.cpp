// The typist in motion: a press held still becomes a zoom by 2 a second of the time
// held, about the pointer, that the pointer steers; a shorter still press is a click;
// gestures that glide end exactly on the window they jump to without motion.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "TestMachine.h"
#include "ZoomKeys.h"
#include "hosts/keys/DeepestZoom.h"
#include "hosts/keys/ExploredWindow.h"
#include "hosts/keys/ZoomTypist.h"
#include "state/ParameterSet.h"

namespace {

std::string Text(const std::vector<uint8_t>& keys) { return {keys.begin(), keys.end()}; }

const DiagramWindow Typical{2.8, 3, 1.5, 0};

struct Moving : testing::Test {
  Moving() {
    machine.StartGraphics();
    machine.zor.DiagramOnView = true;
    LoadDefaults(machine.zor.Params);
    Show(Typical);
  }
  void Show(const DiagramWindow& w) { machine.zor.Params = WithWindow(machine.zor.Params, w); }
  DiagramWindow Shown() const { return WindowOf(machine.zor.Params); }
  // The window typed at `now_ms`, which the program then shows; none when nothing is typed.
  std::optional<DiagramWindow> Frame(ZoomTypist& typist, uint64_t now_ms) {
    const std::string typed = Text(typist.Type(now_ms));
    if (typed.empty()) return std::nullopt;
    for (const DiagramWindow& w : candidates)
      if (typed == TypedFor(w)) return Show(w), w;
    // Read back from its keys as the program reads them.
    DiagramWindow w{};
    double* values[] = {&w.Left, &w.Right, &w.Top, &w.Bottom};
    size_t at = 0;
    for (double* value : values) {
      at = typed.find('=', at) + 1;
      *value = std::stod(typed.substr(at, typed.find('\r', at) - at));
    }
    EXPECT_EQ(typed, TypedFor(w));
    Show(w);
    return w;
  }
  TestMachine machine;
  std::vector<DiagramWindow> candidates;
};

double Width(const DiagramWindow& w) { return w.Right - w.Left; }

TEST_F(Moving, APressIsAClickAHoldOrNeitherByHowLongAndHowFarItGoes) {
  const struct {
    const char* name;
    HoldWay pressed, released;
    ScreenPixel moved_to;
    uint64_t released_ms;
    PressEnd end;
  } cases[] = {
      {"still and short", HoldWay::In, HoldWay::In, {100, 100}, 299, PressEnd::Click},
      {"still and short, right", HoldWay::Out, HoldWay::Out, {100, 100}, 10, PressEnd::Click},
      {"moved less than the smallest box", HoldWay::In, HoldWay::In, {102, 98}, 200, PressEnd::Click},
      {"held still", HoldWay::In, HoldWay::In, {100, 100}, 300, PressEnd::Hold},
      {"moved as far as the smallest box", HoldWay::In, HoldWay::In, {103, 100}, 100, PressEnd::Other},
      {"moved, then held", HoldWay::In, HoldWay::In, {100, 97}, 900, PressEnd::Other},
      {"another button's release", HoldWay::In, HoldWay::Out, {100, 100}, 100, PressEnd::Other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZoomTypist typist(machine.zor);
    typist.Press({100, 100}, c.pressed, 0);
    typist.PressMoved(c.moved_to);
    EXPECT_EQ(typist.Release(c.released, c.released_ms), c.end);
  }
}

// Escape, before the press is held or while it zooms: nothing more of it.
TEST_F(Moving, EscapeEndsAPressAndAHeldZoom) {
  for (const uint64_t escaped_ms : {100u, 700u}) {
    SCOPED_TRACE(escaped_ms);
    Show(Typical);
    ZoomTypist typist(machine.zor, ViewChange::Glide);
    typist.Press({100, 100}, HoldWay::In, 0);
    if (escaped_ms > HoldStill_ms) {
      EXPECT_TRUE(Frame(typist, escaped_ms)) << "zooming";
    }
    typist.CancelPress();
    EXPECT_FALSE(typist.Moving());
    EXPECT_FALSE(typist.HoldDue_ms());
    EXPECT_EQ(Frame(typist, escaped_ms + 500), std::nullopt);
    EXPECT_EQ(typist.Release(HoldWay::In, escaped_ms + 600), PressEnd::Other);
  }
}

TEST_F(Moving, AHeldPressZoomsByTwoASecondOfTheTimeHeldAboutThePointerItFollows) {
  for (const HoldWay way : {HoldWay::In, HoldWay::Out}) {
    SCOPED_TRACE(way == HoldWay::In ? "in" : "out");
    // Far enough from the limits that zooming out by 2 meets none.
    const DiagramWindow start{2.9, 2.95, 1, 0.5};
    Show(start);
    ZoomTypist typist(machine.zor, ViewChange::Glide);
    const ScreenPixel first{200, 150}, steered{500, 400};
    typist.Press(first, way, 1000);
    EXPECT_EQ(typist.HoldDue_ms(), 1300u);
    EXPECT_EQ(Frame(typist, 1299), std::nullopt) << "not yet held";
    EXPECT_FALSE(typist.Moving());
    EXPECT_EQ(Frame(typist, 1300), std::nullopt) << "held, not yet zoomed";
    EXPECT_TRUE(typist.Holding());
    const double grows = way == HoldWay::In ? 1 : -1;
    // A frame of 16 ms, then one that took a whole second.
    for (const uint64_t now_ms : {1316u, 2316u}) {
      const DiagramWindow before = Shown();
      const std::optional<DiagramWindow> w = Frame(typist, now_ms);
      ASSERT_TRUE(w);
      const double seconds = now_ms == 1316 ? 0.016 : 1;
      EXPECT_NEAR(Width(before) / Width(*w), std::pow(2, grows * seconds), 1e-12);
      EXPECT_NEAR(ColumnK(*w, first.X), ColumnK(before, first.X), 1e-14);
      EXPECT_NEAR(RowY(*w, first.Y), RowY(before, first.Y), 1e-14);
    }
    typist.PressMoved(steered);
    const DiagramWindow before = Shown();
    const std::optional<DiagramWindow> w = Frame(typist, 2416);
    ASSERT_TRUE(w);
    EXPECT_NEAR(ColumnK(*w, steered.X), ColumnK(before, steered.X), 1e-14) << "steered";
    EXPECT_NEAR(RowY(*w, steered.Y), RowY(before, steered.Y), 1e-14);
    EXPECT_EQ(typist.Release(way, 2500), PressEnd::Hold);
    EXPECT_EQ(Frame(typist, 2600), std::nullopt) << "released: the view stays";
    EXPECT_FALSE(typist.Moving());
    // Back: the whole held zoom is one step.
    typist.Back();
    candidates = {start};
    EXPECT_EQ(Frame(typist, 2700), std::nullopt) << "the glide back starts";
    std::optional<DiagramWindow> last;
    for (uint64_t now_ms = 2716; typist.Moving(); now_ms += 16) last = Frame(typist, now_ms);
    EXPECT_EQ(last, start);
  }
}

// As the wheel's, a held zoom out stops at the limits: at all four, nothing is typed.
TEST_F(Moving, AHeldZoomOutIsHeldAtTheLimits) {
  const DiagramWindow limits{-1, 3.1, 10, -1};
  Show(limits);
  ZoomTypist typist(machine.zor, ViewChange::Glide);
  typist.Press({100, 400}, HoldWay::Out, 0);
  for (const uint64_t now_ms : {300u, 316u, 1316u}) EXPECT_EQ(Frame(typist, now_ms), std::nullopt) << now_ms;
  EXPECT_TRUE(typist.Holding());
}

// Nor does a held zoom in go past the deepest zoom, where neighbouring columns or rows
// would draw the same k or y: it stays there, the point under the pointer in its place,
// and the values say so.
TEST_F(Moving, AHeldZoomInStopsAtTheDeepestZoom) {
  Show({2.9, 2.9 + 1e-11, 1, 1 - 1e-11});
  ZoomTypist typist(machine.zor, ViewChange::Glide);
  const ScreenPixel pointer{100, 400};
  typist.Press(pointer, HoldWay::In, 0);
  Frame(typist, 300);
  for (uint64_t now_ms = 1300; now_ms <= 10300; now_ms += 1000) {
    const DiagramWindow before = Shown();
    Frame(typist, now_ms);
    EXPECT_TRUE(Resolvable({Shown(), 639, 479})) << now_ms;
    EXPECT_NEAR(ColumnK(Shown(), pointer.X), ColumnK(before, pointer.X), 1e-13);
  }
  const DiagramWindow deepest = Shown();
  EXPECT_EQ(Frame(typist, 11300), std::nullopt) << "held there";
  EXPECT_EQ(Shown(), deepest);
  EXPECT_TRUE(typist.AtDeepestZoom());
}

// Each gesture that glides: its frames lead there, in the path's time, and its last
// frame is exactly the window it types without motion.
TEST_F(Moving, GlidesEndExactlyOnTheWindowTheyJumpTo) {
  const DiagramWindow box = BoxIn(Typical, 100, 50, 300, 200);
  const DiagramWindow two_notches = Notches(Typical, 400, 100, 2);
  const struct {
    const char* name;
    void (*gesture)(ZoomTypist&);
    DiagramWindow to;
    double glide_ms;
  } cases[] = {
      {"a box",
       [](ZoomTypist& t) {
         t.Zoom({100, 50}, {300, 200});
       },
       box, ZoomPath(Typical, box, 639, 479).Duration_ms()},
      {"a run of two notches",
       [](ZoomTypist& t) {
         t.Wheel({400, 100}, 1, 0), t.Wheel({400, 100}, 1, 40);
       },
       two_notches, NotchGlide_ms},
      {"a link's window",
       [](ZoomTypist& t) {
         t.ChangeTo({2.82, 2.86, 1.3, 0.15});
       },
       {2.82, 2.86, 1.3, 0.15},
       ZoomPath(Typical, {2.82, 2.86, 1.3, 0.15}, 639, 479).Duration_ms()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const ViewChange change : {ViewChange::Jump, ViewChange::Glide}) {
      Show(Typical);
      ZoomTypist typist(machine.zor, change);
      c.gesture(typist);
      candidates = {c.to};
      if (change == ViewChange::Jump) {
        EXPECT_EQ(Frame(typist, 5000), c.to) << "at once";
        continue;
      }
      EXPECT_EQ(Frame(typist, 5000), std::nullopt) << "the first frame is the window on view";
      std::vector<DiagramWindow> way;
      uint64_t now_ms = 5000;
      while (typist.Moving()) {
        now_ms += 16;
        if (const std::optional<DiagramWindow> w = Frame(typist, now_ms)) way.push_back(*w);
      }
      ASSERT_FALSE(way.empty());
      EXPECT_EQ(way.back(), c.to);
      EXPECT_GE(static_cast<double>(now_ms - 5000), c.glide_ms);
      EXPECT_LT(static_cast<double>(now_ms - 5000), c.glide_ms + 16);
      EXPECT_GE(way.size(), static_cast<size_t>(c.glide_ms / 16) - 1);
      for (size_t i = 1; i < way.size(); ++i) EXPECT_LT(Width(way[i]), Width(way[i - 1])) << "a zoom in throughout";
    }
  }
}

// A box marked during a glide is a box on the diagram on view, wherever the glide has got to.
TEST_F(Moving, AGestureDuringAGlideStartsFromTheWindowOnView) {
  ZoomTypist typist(machine.zor, ViewChange::Glide);
  typist.Zoom({0, 0}, {319, 239});
  Frame(typist, 0);
  const std::optional<DiagramWindow> halfway = Frame(typist, 150);
  ASSERT_TRUE(halfway);
  // The next frame is typed and drawn; meanwhile the one halfway stays on view.
  ASSERT_FALSE(typist.Type(166).empty());
  machine.WhileDrawing([&] { typist.Zoom({320, 240}, {639, 479}); });
  const DiagramWindow box = BoxIn(*halfway, 320, 240, 639, 479);
  candidates = {box};
  std::optional<DiagramWindow> last;
  for (uint64_t now_ms = 182; typist.Moving(); now_ms += 16) last = Frame(typist, now_ms);
  EXPECT_EQ(last, box);
  typist.Back();
  for (uint64_t now_ms = 2000; typist.Moving(); now_ms += 16) last = Frame(typist, now_ms);
  EXPECT_EQ(last, *halfway) << "back to the window the box was marked on";
}

// Less motion asked for during a glide: the glide's window comes at once.
TEST_F(Moving, AskingForLessMotionEndsAGlideOnItsWindow) {
  ZoomTypist typist(machine.zor, ViewChange::Glide);
  typist.Zoom({100, 50}, {300, 200});
  Frame(typist, 0);
  ASSERT_TRUE(Frame(typist, 50));
  typist.SetViewChange(ViewChange::Jump);
  EXPECT_FALSE(typist.Moving());
  candidates = {BoxIn(Typical, 100, 50, 300, 200)};
  EXPECT_EQ(Frame(typist, 66), candidates[0]);
}

// A new address on the diagram view glides only where it changes the window alone,
// and only with motion; else its lines are typed as they are.
TEST_F(Moving, ALinkGlidesWhereItChangesTheWindowAlone) {
  const struct {
    const char* fragment;
    ViewChange change;
    std::optional<DiagramWindow> to;
  } cases[] = {
      {"R=2.86;T=1.3;L=2.82;B=0.15;I", ViewChange::Glide, DiagramWindow{2.82, 2.86, 1.3, 0.15}},
      {"#L=2.9", ViewChange::Glide, DiagramWindow{2.9, 3, 1.5, 0}},
      {"L=2.82;V=100", ViewChange::Glide, std::nullopt},
      {"L=2.82;C", ViewChange::Glide, std::nullopt},
      {"L=3.5", ViewChange::Glide, std::nullopt},
      {"L=2.82;X", ViewChange::Glide, std::nullopt},
      {"R=2.86;T=1.3;L=2.82;B=0.15", ViewChange::Jump, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fragment);
    Show(Typical);
    ZoomTypist typist(machine.zor, c.change);
    EXPECT_EQ(typist.ChangeToFragment(c.fragment), c.to.has_value());
    EXPECT_EQ(typist.Moving(), c.to.has_value());
    if (!c.to) continue;
    candidates = {*c.to};
    std::optional<DiagramWindow> last;
    for (uint64_t now_ms = 0; typist.Moving(); now_ms += 16) last = Frame(typist, now_ms);
    EXPECT_EQ(last, c.to);
  }
}

}  // namespace
