// The window under a window manager (openbox): the first window fits the usable area
// with its frame, full screen gives back the window the scale rule gives, and full
// screen fills a display only where that shows the screen much larger.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "DesktopWindow.h"
#include "NeededTools.h"
#include "TestSupport.h"
#include "XCloseRequest.h"
#include "XDesktop.h"

namespace {

// openbox on the test's display, with a panel of the height given along its top.
struct ManagedDesktop {
  std::unique_ptr<ChildProcess> Manager;
  std::unique_ptr<XPanel> Panel;
};

void StartDesktop(ManagedDesktop& desktop, const std::string& display, const std::string& dir, int panel_height = 0) {
  desktop.Manager = std::make_unique<ChildProcess>(ChildSettings{.Argv = {"openbox", "--sm-disable"},
                                                                 .Display = display,
                                                                 .ErrFile = dir + "/openbox.err",
                                                                 .Environment = {{"HOME", dir}}});
  const auto end = Clock::now() + 20s;
  while (Clock::now() < end && !WindowManagerRuns(display)) std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(WindowManagerRuns(display)) << "openbox did not start: " << ReadFile(dir + "/openbox.err");
  if (panel_height == 0) return;
  desktop.Panel = std::make_unique<XPanel>(display, panel_height);
  ASSERT_TRUE(desktop.Panel->Shown());
  std::optional<XRect> area;
  while (Clock::now() < end && (!(area = WorkArea(display)) || area->Y != panel_height))
    std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(area && area->Y == panel_height) << "the panel is not kept out of the usable area";
}

// The window's own size (inside its frame).
std::optional<std::pair<int, int>> InsideSize(const std::string& display, unsigned long window) {
  const ToolRun run = RunTool({"xdotool", "getwindowgeometry", std::to_string(window)}, display);
  const size_t at = run.Out.find("Geometry: ");
  int width = 0, height = 0;
  if (run.ExitCode != 0 || at == std::string::npos ||
      std::sscanf(run.Out.c_str() + at, "Geometry: %dx%d", &width, &height) != 2)
    return std::nullopt;
  return std::pair(width, height);
}

// Waits for the window's inside to be of the size given; the last size seen.
std::optional<std::pair<int, int>> SizeUntil(const std::string& display, unsigned long window,
                                             std::pair<int, int> wanted) {
  std::optional<std::pair<int, int>> size;
  const auto end = Clock::now() + 10s;
  while (Clock::now() < end && (size = InsideSize(display, window)) != wanted) std::this_thread::sleep_for(50ms);
  return size;
}

TEST_F(DesktopWindow, FirstWindowFitsTheUsableAreaWithItsFrame) {
  NEEDS_TOOLS("openbox");
  const struct {
    const char* name;
    const char* screen;
    int panel_height;
    std::pair<int, int> size;  // inside the frame
  } cases[] = {
      // 960 rows and a title bar are more than 980: the screen once.
      {"a display a little lower than twice the screen and a frame", "1400x980x24", 0, {640, 480}},
      {"a panel over a display that leaves room for twice the screen", "1400x1124x24", 120, {1280, 960}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartXvfb(c.screen);
    ManagedDesktop desktop;
    ASSERT_NO_FATAL_FAILURE(StartDesktop(desktop, display, dir, c.panel_height));
    StartZor({});
    EXPECT_EQ(SizeUntil(display, window, c.size), c.size);
    const std::optional<XRect> area = WorkArea(display);
    ASSERT_TRUE(area);
    std::optional<XRect> framed;
    const auto end = Clock::now() + 10s;
    while (Clock::now() < end && !((framed = FramedWindow(display, window)) && framed->Inside(*area)))
      std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(framed) << "the window's frame is not known";
    EXPECT_TRUE(framed->Inside(*area)) << "framed at " << framed->X << "," << framed->Y << " " << framed->Width << "x"
                                       << framed->Height << ", usable " << area->X << "," << area->Y << " "
                                       << area->Width << "x" << area->Height;
    EXPECT_GT(framed->Height, c.size.second) << "a frame with a title bar";
    ASSERT_TRUE(RequestWindowClose(display, window));
    EXPECT_EQ(zor->Wait(20s), 0);
  }
}

// Started in full screen, Alt+Enter gives the window the size that a start without
// --fullscreen gives.
TEST_F(DesktopWindow, AltEnterAfterAFullScreenStartGivesTheWindowTheScaleRuleGives) {
  NEEDS_TOOLS("openbox");
  StartXvfb("1600x1200x24");
  ManagedDesktop desktop;
  ASSERT_NO_FATAL_FAILURE(StartDesktop(desktop, display, dir));
  StartZor({"--fullscreen"});
  EXPECT_EQ(SizeUntil(display, window, {1600, 1200}), std::pair(1600, 1200)) << "full screen";
  Xdotool({"key", "alt+Return"});
  EXPECT_EQ(SizeUntil(display, window, {1280, 960}), std::pair(1280, 960)) << "the window after full screen";
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
}

// Full screen fills a display (in 4:3, smoothed, black at the sides) where that shows
// the screen more than a quarter larger than the largest whole factor, and keeps that
// factor's sharp pixels elsewhere.
TEST_F(DesktopWindow, FullScreenFillsOnlyWhereFillingShowsTheScreenMuchLarger) {
  NEEDS_TOOLS("openbox");
  const struct {
    const char* screen;
    int width, height;
    int sharp;  // the whole factor, or 0 where the display is filled
  } cases[] = {
      {"1366x768x24", 1366, 768, 0},    // a laptop: 1.6 against 1
      {"1280x720x24", 1280, 720, 0},    // 1.5 against 1
      {"2560x1080x24", 2560, 1080, 2},  // 2.25 against a sharp 2
  };
  const std::string keys = " L=2.8\rV=64\rC\rI\r";
  const Session headless = RunSession(keys);
  const Surface::Pixels& diagram = headless.Screens[keys.size()];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    StartXvfb(c.screen);
    ManagedDesktop desktop;
    ASSERT_NO_FATAL_FAILURE(StartDesktop(desktop, display, dir));
    StartZor({"--fullscreen"});
    ASSERT_EQ(SizeUntil(display, window, {c.width, c.height}), std::pair(c.width, c.height));
    TypeKeys(keys);
    const double scale =
        c.sharp > 0 ? c.sharp : std::min(double(c.width) / Surface::Width, double(c.height) / Surface::Height);
    const int shown_width = static_cast<int>(std::lround(Surface::Width * scale));
    const int shown_height = static_cast<int>(std::lround(Surface::Height * scale));
    const int left = (c.width - shown_width) / 2, top = (c.height - shown_height) / 2;
    // Sharp: every display pixel has its screen pixel's colour. Filled: a screen pixel
    // whose neighbours all have its colour shows in that colour at its middle.
    const auto differing = [&](const RgbImage& shot, int& checked) {
      int wrong = 0;
      checked = 0;
      for (int y = 1; y + 1 < Surface::Height; ++y)
        for (int x = 1; x + 1 < Surface::Width; ++x) {
          const uint8_t index = diagram[y * Surface::Width + x];
          const auto at = [&](int wx, int wy) { return shot.Pixels[(top + wy) * shot.Width + left + wx]; };
          if (c.sharp > 0) {
            for (int dy = 0; dy < c.sharp; ++dy)
              for (int dx = 0; dx < c.sharp; ++dx)
                wrong += at(x * c.sharp + dx, y * c.sharp + dy) != WindowPalette[index];
            ++checked;
            continue;
          }
          bool flat = true;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) flat = flat && diagram[(y + dy) * Surface::Width + x + dx] == index;
          if (!flat) continue;
          ++checked;
          wrong += at(static_cast<int>((x + 0.5) * scale), static_cast<int>((y + 0.5) * scale)) != WindowPalette[index];
        }
      return wrong;
    };
    std::optional<RgbImage> shot;
    int wrong = -1, checked = 0;
    const auto end = Clock::now() + 20s;
    while (Clock::now() < end && wrong != 0) {
      shot = WindowShot();
      if (shot && shot->Width == c.width && shot->Height == c.height) wrong = differing(*shot, checked);
    }
    ASSERT_TRUE(shot && shot->Width == c.width && shot->Height == c.height) << "no shot of the whole display";
    EXPECT_EQ(wrong, 0) << "of " << checked << " pixels";
    EXPECT_GT(checked, Surface::Width * Surface::Height / 2);
    int lit_border = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (x < left || x >= left + shown_width || y < top || y >= top + shown_height)
          lit_border += shot->Pixels[y * c.width + x] != Rgb{0, 0, 0};
    EXPECT_EQ(lit_border, 0);
    ASSERT_TRUE(RequestWindowClose(display, window));
    EXPECT_EQ(zor->Wait(20s), 0);
  }
}

}  // namespace
