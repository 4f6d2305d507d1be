// The window's title while exploring: the values under the pointer go from one
// diagram's to the next in one change, with no bare name between, and say when the
// gestures are at the deepest zoom.
#include <gtest/gtest.h>

#include "DesktopWindow.h"
#include "ValuesLine.h"
#include "XCloseRequest.h"
#include "XWindowProperties.h"
#include "ZoomKeys.h"

namespace {

// The values and the orbit's reading at the pixel, on the test's diagram (V=2000, N=2000).
std::string TitleOver(const DiagramWindow& w, ScreenPixel at) {
  ParameterSet p{};
  LoadDefaults(p);
  p.Visible = p.Invis = 2000;
  return "ZOR 1.0 - " + ValuesLine(WithWindow(p, w), at);
}

TEST_F(DesktopWindow, TheTitleGoesToTheNextDiagramsValuesInOneChange) {
  // Each notch jumps: a glide would change the title with each of its frames.
  StartZor({"--scale", "2", "--motion", "off"});
  TypeKeys(" L=2.8\rV=2000\rN=2000\rI\r");
  const ScreenPixel at{320, 120};
  Xdotool(At(at));
  DiagramWindow shown{2.8, 3, 1.5, 0};
  ASSERT_TRUE(TitleBecomes(TitleOver(shown, at)));
  const DiagramWindow first = shown;
  const struct {
    const char* button;
    DiagramWindow next;
  } cases[] = {{"4", ZoomedBy(first, at.X, at.Y, 1.25)},
               {"5", ZoomedBy(ZoomedBy(first, at.X, at.Y, 1.25), at.X, at.Y, 0.8)},
               {"3", ZoomedBy(first, at.X, at.Y, 1.25)}};  // back: before the notch out
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    const std::string before = WindowTitle(), after = TitleOver(c.next, at);
    TitleChanges changes(display, window);
    Xdotool({"click", c.button});
    ASSERT_TRUE(TitleBecomes(after));
    // Long enough for the diagram to be shown, had the title not waited for it, and
    // for the next notch to start a run of its own, which Back undoes alone.
    std::this_thread::sleep_for(WheelRunPause_ms * 1ms + 100ms);
    EXPECT_EQ(changes.Count(), before == after ? 0 : 1)
        << "from \"" << before << "\" to \"" << after << "\" the title went through another text";
  }
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
}

// Wheel notches in a window near the deepest zoom: the title says where they stopped,
// until a notch out.
TEST_F(DesktopWindow, TheTitleSaysWhenTheWheelIsAtTheDeepestZoom) {
  StartZor({"--scale", "2"});
  TypeKeys(" L=2.8291079812206603\rR=2.8291079812216603\rT=0.6\rB=0.5\rI\r");
  Xdotool(At({320, 240}));
  ASSERT_TRUE(TitleUntil([](const std::string& t) { return t.starts_with("ZOR 1.0 - k=2.82910798122"); }).size());
  Xdotool({"click", "--repeat", "12", "--delay", "100", "4"});
  const auto deepest = [](const std::string& t) { return t.ends_with(" - deepest zoom"); };
  EXPECT_TRUE(TitleUntil(deepest).starts_with("ZOR 1.0 - k=2.82910798122"));
  Xdotool({"click", "5"});
  EXPECT_TRUE(TitleUntil([&](const std::string& t) { return t.starts_with("ZOR 1.0 - k=") && !deepest(t); }).size());
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
}

}  // namespace
