/*
 * Checks which screen column OrbitColumn gives for the orbit: the pointer's, or one held by a
 * click or tap. Each table row plays its steps on a fresh machine, asking for the column after
 * each step as a host does per frame, and then compares one last answer. A second test covers
 * clicks made before a diagram is on view.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "TestMachine.h"
#include "hosts/keys/OrbitColumn.h"

namespace {

// Mouse and touch differ on a repeat: two clicks at 100 let go, so the pointer's 300 shows, while
// two taps at 100 still hold 100, since a finger leaves no pointer to follow.
TEST(OrbitColumn, FollowsThePointerUntilAClickHoldsAColumnOfTheWindowOnView) {
  enum class Act { Click, Tap, OtherWindow, SameWindowAgain, LeaveView };
  struct Step {
    Act act;
    int column = 0;
  };
  const std::optional<ScreenPixel> away;  // the pointer outside the window
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::optional<ScreenPixel> pointer;
    // Empty when no column is to be shown.
    std::optional<int> shown;
  } cases[] = {
      {"the pointer's column", {}, ScreenPixel{100, 200}, 100},
      {"the last column", {}, ScreenPixel{639, 479}, 639},
      {"no pointer", {}, away, std::nullopt},
      {"a pointer off the screen", {}, ScreenPixel{640, 10}, std::nullopt},
      {"held by a click", {{Act::Click, 100}}, ScreenPixel{300, 10}, 100},
      {"held while the pointer is away", {{Act::Click, 100}}, away, 100},
      {"moved by a click elsewhere", {{Act::Click, 100}, {Act::Click, 250}}, ScreenPixel{300, 10}, 250},
      {"let go by a click on it", {{Act::Click, 100}, {Act::Click, 100}}, ScreenPixel{300, 10}, 300},
      {"held by a tap", {{Act::Tap, 100}}, away, 100},
      {"still held by a tap on it", {{Act::Tap, 100}, {Act::Tap, 100}}, away, 100},
      {"let go after a zoom", {{Act::Click, 100}, {Act::OtherWindow}}, ScreenPixel{300, 10}, 300},
      {"not held again by going back",
       {{Act::Click, 100}, {Act::OtherWindow}, {Act::SameWindowAgain}},
       ScreenPixel{300, 10},
       300},
      {"none off the diagram view", {{Act::Click, 100}, {Act::LeaveView}}, ScreenPixel{300, 10}, std::nullopt},
  };
  for (const auto& c : cases) {
    TestMachine machine;
    machine.StartGraphics();
    machine.zor.DiagramOnView = true;
    OrbitColumn chosen(machine.zor);
    // Kept so that SameWindowAgain restores the exact window. The Column call between the two
    // steps is what lets the change be noticed; without it the window would seem never to have
    // moved.
    const double left = machine.zor.Params.Left;
    for (const Step& step : c.steps) {
      switch (step.act) {
        case Act::Click: chosen.Click({step.column, 40}, OrbitColumn::Pointer::Mouse); break;
        case Act::Tap: chosen.Click({step.column, 40}, OrbitColumn::Pointer::Touch); break;
        case Act::OtherWindow: machine.zor.Params.Left = 1; break;
        case Act::SameWindowAgain: machine.zor.Params.Left = left; break;
        case Act::LeaveView: machine.zor.DiagramOnView = false; break;
      }
      // The host asks at every frame.
      chosen.Column(c.pointer);
    }
    EXPECT_EQ(chosen.Column(c.pointer), c.shown) << c.name;
  }
}

// The view is switched on only after the click at 100. The answer is the pointer's 300, so the
// earlier click was not remembered.
TEST(OrbitColumn, AClickOffTheDiagramViewHoldsNothing) {
  TestMachine machine;
  machine.StartGraphics();
  OrbitColumn chosen(machine.zor);
  chosen.Click({100, 40}, OrbitColumn::Pointer::Mouse);
  machine.zor.DiagramOnView = true;
  EXPECT_EQ(chosen.Column(ScreenPixel{300, 10}), 300);
}

}  // namespace
