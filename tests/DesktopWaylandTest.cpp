// The window under a Wayland compositor without X: a title bar (the decoration plugin
// the package brings), the whole window on the output whose panel and frame the
// compositor does not tell, and no word at a normal quit about drivers tried first.
#include <gtest/gtest.h>

#include "DesktopWindow.h"

namespace {

TEST_F(DesktopWindow, UnderWaylandHasATitleBarFitsTheOutputAndQuitsSilently) {
  // A whole factor of 2 would fit the output's 1280 x 1000, but not with a frame and a panel.
  StartWeston(1280, 1000, 1);
  const Surface::Pixels title = RunSession("q").Screens.at(0);
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> environment;
  } cases[] = {{"the drivers in SDL's order, X first", {}},
               {"SDL_VIDEODRIVER=wayland", {{"SDL_VIDEODRIVER", "wayland"}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> environment = wayland_environment;
    environment.insert(environment.end(), c.environment.begin(), c.environment.end());
    // The pointer off the output, so that no cursor is drawn over the window.
    Xdotool({"mousemove", "1599", "1199"});
    ChildProcess program(DesktopProgram({}, std::nullopt, dir, environment));
    std::optional<std::pair<int, int>> corner;
    std::optional<RgbImage> output;
    for (const auto end = Clock::now() + WindowWait; !corner && Clock::now() < end && program.Running();)
      if ((output = DisplayShot())) corner = ScreenOnOutput(*output, title, 1);
    ASSERT_TRUE(corner) << "the title screen is not wholly on the output\n" << ReadFile(dir + "/zor.err");
    const auto [left, top] = *corner;
    // A title bar: a band of one colour above the screen, where the desktop's background is patterned.
    ASSERT_GE(top, 8);
    const Rgb bar = output->Pixels[static_cast<size_t>(top - 8) * output->Width + left + 8];
    bool one_colour = bar != Rgb{0, 0, 0};
    for (int y = top - 12; y < top - 4; ++y)
      for (int x = left + 8; x < left + 160; ++x)
        one_colour = one_colour && output->Pixels[static_cast<size_t>(y) * output->Width + x] == bar;
    EXPECT_TRUE(one_colour) << "no title bar above the screen";
    // q on the title screen, into the window the pointer gives the keyboard to.
    Xdotool({"mousemove", std::to_string(left + 320), std::to_string(top + 240)});
    Xdotool({"click", "1"});
    Xdotool({"key", "q"});
    EXPECT_EQ(program.Wait(20s), 0);
    EXPECT_EQ(ReadFile(dir + "/zor.err"), "");
  }
}

}  // namespace
