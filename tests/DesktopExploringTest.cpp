// Exploring in the window with the wheel, a middle or Shift drag and Back: each
// gesture ends on the very diagram that typing its window draws, and no screen the
// program draws on its way there (the command screen and its typed lines) is ever
// presented. The window says each screen it presents (ZOR_PRESENTED_LOG).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopWindow.h"
#include "TestSupport.h"
#include "XCloseRequest.h"
#include "ZoomKeys.h"
#include "hosts/desktop/PresentedLog.h"
#include "hosts/keys/ExploredWindow.h"

namespace {

TEST_F(DesktopWindow, TheWheelAndDragsExploreWithNoCommandScreenBetweenTwoDiagrams) {
  const std::string to_diagram = " L=2.8\rV=64\rN=300\rI\r";
  const DiagramWindow first{2.8, 3, 1.5, 0};
  const ScreenPixel wheel_at{320, 120};
  const DiagramWindow zoomed = ZoomedBy(first, wheel_at.X, wheel_at.Y, 1.25);
  const DiagramWindow out = Notches(zoomed, 100, 400, -2);
  const DiagramWindow middle = DraggedBy(out, 40, 30);
  const DiagramWindow shifted = DraggedBy(middle, -50, -20);
  // Back: before the Shift drag, before the middle drag, before the run of two notches out, before the first.
  const std::vector<DiagramWindow> windows{zoomed, out, middle, shifted, middle, out, zoomed, first};
  std::string keys = to_diagram;
  std::vector<size_t> diagram_reads{to_diagram.size()};
  for (const DiagramWindow& w : windows) {
    keys += TypedFor(w);
    diagram_reads.push_back(keys.size());
  }
  const Session headless = RunSession(keys);
  std::set<uint64_t> diagrams, on_the_way;
  for (size_t read = to_diagram.size(); read < headless.Screens.size(); ++read)
    (std::find(diagram_reads.begin(), diagram_reads.end(), read) != diagram_reads.end() ? diagrams : on_the_way)
        .insert(ScreenHash(headless.Screens[read]));
  for (const uint64_t hash : diagrams) on_the_way.erase(hash);
  ASSERT_GT(on_the_way.size(), 50u);

  const std::string log = dir + "/presented";
  StartZor({"--scale", "2", "--print-dir", dir + "/prints"}, {{"ZOR_PRESENTED_LOG", log}});
  TypeKeys(to_diagram);
  ExpectScreen(headless.Screens[diagram_reads[0]], "the first diagram");
  const auto screen = [&](size_t gesture) -> const Surface::Pixels& {
    return headless.Screens[diagram_reads[gesture + 1]];
  };

  Xdotool(At(wheel_at));
  // The orbit's reading after them is checked where the orbit is.
  const std::string values = "ZOR 1.0 - " + ValuesAt({first, 639, 479}, wheel_at) + "  ";
  const auto shows_values = [&](const std::string& title) { return title.starts_with(values); };
  EXPECT_TRUE(shows_values(TitleUntil(shows_values))) << "the values under the pointer; the title is " << WindowTitle();
  // Out of the window (1280 x 960 in the middle of 1600 x 1200) by its last pixel.
  Xdotool(At({639, 479}));
  Xdotool({"mousemove", "1500", "1100"});
  EXPECT_TRUE(TitleBecomes("ZOR 1.0")) << "the values once the pointer left; the title is " << WindowTitle();
  Xdotool(At(wheel_at));
  EXPECT_TRUE(shows_values(TitleUntil(shows_values)))
      << "the values with the pointer back; the title is " << WindowTitle();
  Xdotool({"click", "4"});
  ExpectScreen(screen(0), "a notch in");
  // A pause, so that the notches out are a run of their own.
  std::this_thread::sleep_for(700ms);
  Xdotool(At({100, 400}));
  Xdotool({"click", "--repeat", "2", "--delay", "60", "5"});
  ExpectScreen(screen(1), "two notches out");
  const std::string out_values = "ZOR 1.0 - " + ValuesAt({out, 639, 479}, {100, 400}) + "  ";
  EXPECT_TRUE(
      TitleUntil([&](const std::string& title) { return title.starts_with(out_values); }).starts_with(out_values))
      << "the values under the pointer on the new diagram; the title is " << WindowTitle();
  Xdotool(At({300, 200}));
  Xdotool({"mousedown", "2"});
  Xdotool(At({320, 215}));
  Xdotool(At({340, 230}));
  Xdotool({"mouseup", "2"});
  ExpectScreen(screen(2), "a middle drag");
  Xdotool(At({200, 200}));
  Xdotool({"keydown", "shift"});
  Xdotool({"mousedown", "1"});
  Xdotool(At({150, 180}));
  Xdotool({"mouseup", "1"});
  Xdotool({"keyup", "shift"});
  ExpectScreen(screen(3), "a Shift drag");
  for (size_t back = 4; back < windows.size(); ++back) {
    Xdotool({"click", "3"});
    SCOPED_TRACE(back);
    ExpectScreen(screen(back), "back");
  }
  // A notice takes the place of the values while it lasts.
  Xdotool({"key", "F12"});
  const std::string noticed =
      TitleUntil([](const std::string& title) { return title.starts_with("ZOR 1.0 - zor-screen-"); });
  EXPECT_TRUE(noticed.ends_with(": saved")) << noticed;
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);

  std::ifstream presented(log);
  std::set<uint64_t> seen;
  int frames = 0, between = 0;
  bool explored = false;
  for (std::string line; std::getline(presented, line); ++frames) {
    const uint64_t hash = std::stoull(line, nullptr, 16);
    seen.insert(hash);
    // The command screens typed on the way to the first diagram come again, typed by the host.
    if (hash == ScreenHash(headless.Screens[diagram_reads[0]])) explored = true;
    between += explored && on_the_way.count(hash) != 0;
  }
  EXPECT_EQ(between, 0) << "of " << frames << " presented screens, " << between
                        << " were drawn on the way from one diagram to the next";
  for (size_t gesture = 0; gesture < windows.size(); ++gesture)
    EXPECT_TRUE(seen.count(ScreenHash(screen(gesture)))) << "the log has the diagram of gesture " << gesture;
}

// A long run of notches, each after a pause, over diagrams heavy enough to be presented
// while they draw: after the first diagram the window presents whole diagrams only,
// never one partly drawn nor a command screen typed on the way to the next.
TEST_F(DesktopWindow, ALongRunOfNotchesPresentsOnlyWholeDiagrams) {
  const std::string to_diagram = " V=32767\rN=32767\rI\r";
  constexpr int Notches = 48;
  DiagramWindow w{0, 3, 1.5, 0};
  std::string keys = to_diagram;
  std::vector<size_t> diagram_reads{to_diagram.size()};
  std::vector<std::pair<ScreenPixel, bool>> notches;
  for (int i = 0; i < Notches; ++i) {
    // In on the way there, out on the way back, about pixels that wander over the screen.
    const ScreenPixel at{80 + (i * 97) % 480, 60 + (i * 61) % 360};
    const bool in = i < Notches / 2;
    notches.emplace_back(at, in);
    w = ZoomedBy(w, at.X, at.Y, in ? 1.25 : 0.8);
    keys += TypedFor(w);
    diagram_reads.push_back(keys.size());
  }
  const Session headless = RunSession(keys);
  std::set<uint64_t> diagrams;
  for (const size_t read : diagram_reads) diagrams.insert(ScreenHash(headless.Screens[read]));

  const std::string log = dir + "/presented";
  // Each notch jumps, so that every diagram presented is one of the headless session's.
  StartZor({"--scale", "2", "--print-dir", dir + "/prints", "--motion", "off"}, {{"ZOR_PRESENTED_LOG", log}});
  TypeKeys(to_diagram);
  ExpectScreen(headless.Screens[diagram_reads[0]], "the first diagram");
  for (int i = 0; i < Notches; ++i) {
    SCOPED_TRACE("notch " + std::to_string(i));
    Xdotool(At(notches[i].first));
    Xdotool({"click", notches[i].second ? "4" : "5"});
    ExpectScreen(headless.Screens[diagram_reads[i + 1]], "the notch's diagram");
  }
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);

  const uint64_t first = ScreenHash(headless.Screens[diagram_reads[0]]);
  std::ifstream presented(log);
  int frames = 0, others = 0;
  bool explored = false;
  for (std::string line; std::getline(presented, line);) {
    const uint64_t hash = std::stoull(line, nullptr, 16);
    explored = explored || hash == first;
    if (!explored) continue;
    ++frames;
    others += diagrams.count(hash) == 0;
  }
  EXPECT_EQ(others, 0) << "of " << frames << " screens presented from the first diagram on, " << others
                       << " were not a whole diagram";
}

}  // namespace
