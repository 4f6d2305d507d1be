// The desktop program in a virtual X display, as the window tests start and read it: keys
// typed as a user would, the window read back as the screen it shows.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "Deadline.h"
#include "NeededTools.h"
#include "TestSupport.h"
#include "XwdImage.h"
#include "hosts/keys/ExploredWindow.h"
#include "hosts/png/IndexedPng.h"
#include "platform/Surface.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

inline constexpr const char* NoVga = "Graphics initialization failed.  This program requires VGA.\n";
inline constexpr uint8_t NotInPalette = 0xFF;
// The window's 16 colours, written out here so that a changed colour shows.
inline constexpr std::array<Rgb, 16> WindowPalette{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};
// How long a window test waits for a screen, a title, a window or a file before it gives
// up: ample for the heaviest diagram on a busy machine, short enough that one wrong
// zoom costs seconds and not the whole test's bound.
inline constexpr std::chrono::seconds WindowWait = 5s;
// Lines mode at the largest counts: the heaviest diagram, done within a few milliseconds.
inline constexpr const char* HeaviestDiagram = " M\rV=32767\rN=32767\rI\r";

// The program as the tests start it. SDL loads libdbus, whose global allocations
// stay until the process ends and cannot be told apart from leaks in a sanitized
// build; memory errors are still caught there. Its session bus is one that is not
// there, unless the test gives one: with none set, libdbus would start a bus daemon
// that outlives the test. The launcher it would start for that is one that only
// notes that it was started (see BusLaunched).
inline ChildSettings DesktopProgram(std::vector<std::string> arguments, std::optional<std::string> display,
                                    const std::string& dir,
                                    std::vector<std::pair<std::string, std::string>> environment = {}) {
  arguments.insert(arguments.begin(), ZOR_DESKTOP_PATH);
  const fs::path launcher = fs::path(dir) / "bus-launcher";
  fs::create_directories(launcher);
  std::ofstream(launcher / "dbus-launch") << "#!/bin/sh\ntouch '" << dir << "/bus-launched'\nexit 1\n";
  fs::permissions(launcher / "dbus-launch", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  // No settings file of the user's counts, unless the test writes one there.
  environment.insert(environment.begin(), {"XDG_CONFIG_HOME", dir + "/config"});
  environment.insert(environment.begin(), {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir + "/no-session-bus"},
                                           {"PATH", launcher.string() + ":" + (path ? path : "")}});
  // Beeps sound into nothing, as on a machine with a sound device: what the program
  // says without one is checked where it is asked for. The caller's settings come later.
  environment.insert(environment.begin(), {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/dev/null"}});
  environment.emplace_back("ASAN_OPTIONS", "detect_leaks=0");
  return {.Argv = std::move(arguments),
          .Display = std::move(display),
          .OutFile = dir + "/zor.out",
          .ErrFile = dir + "/zor.err",
          .Environment = std::move(environment)};
}

// What the window shows: the screen scaled by the largest whole factor that fits,
// centred, and black around it. A screen pixel whose block is not all one palette
// colour reads as NotInPalette.
struct WindowPicture {
  Surface::Pixels Screen{};
  int LitBorderPixels = 0;
};

inline WindowPicture PictureIn(const RgbImage& shot) {
  const int scale = std::min(shot.Width / Surface::Width, shot.Height / Surface::Height);
  const int left = (shot.Width - Surface::Width * scale) / 2;
  const int top = (shot.Height - Surface::Height * scale) / 2;
  const auto pixel = [&](int x, int y) { return shot.Pixels[y * shot.Width + x]; };
  WindowPicture picture;
  for (int y = 0; y < shot.Height; ++y)
    for (int x = 0; x < shot.Width; ++x) {
      const int sx = (x - left) / scale, sy = (y - top) / scale;
      if (x < left || y < top || sx >= Surface::Width || sy >= Surface::Height) {
        picture.LitBorderPixels += pixel(x, y) != Rgb{0, 0, 0};
        continue;
      }
      // A block's first pixel comes first in this order; it names the colour, the rest must match it.
      const int bx = left + sx * scale, by = top + sy * scale;
      uint8_t& index = picture.Screen[sy * Surface::Width + sx];
      if (x == bx && y == by) {
        const auto found = std::find(WindowPalette.begin(), WindowPalette.end(), pixel(x, y));
        index = found != WindowPalette.end() ? static_cast<uint8_t>(found - WindowPalette.begin()) : NotInPalette;
      } else if (pixel(x, y) != pixel(bx, by)) {
        index = NotInPalette;
      }
    }
  return picture;
}

// The screen in a picture the program saved at its size; nothing when there is none that size.
inline std::optional<Surface::Pixels> ScreenInPng(const fs::path& file) {
  const std::optional<IndexedImage> picture = ReadIndexedPng(file);
  if (!picture || picture->Pixels.size() != Surface::Width * Surface::Height) return std::nullopt;
  Surface::Pixels pixels;
  std::copy(picture->Pixels.begin(), picture->Pixels.end(), pixels.begin());
  return pixels;
}

// Where the output shows the screen, each of its pixels `scale` x `scale` output pixels
// of one palette colour: the screen's top left corner on the output, looked for in the
// whole output, since a compositor places the window as it likes.
inline std::optional<std::pair<int, int>> ScreenOnOutput(const RgbImage& output, const Surface::Pixels& screen,
                                                         int scale) {
  const auto lit = [](uint8_t colour) { return colour != 0; };
  const int first_lit = static_cast<int>(std::find_if(screen.begin(), screen.end(), lit) - screen.begin());
  const int last_lit = static_cast<int>(screen.rend() - std::find_if(screen.rbegin(), screen.rend(), lit)) - 1;
  const int width = Surface::Width * scale, height = Surface::Height * scale;
  const auto at = [&](int x, int y) { return output.Pixels[static_cast<size_t>(y) * output.Width + x]; };
  const auto shows = [&](int left, int top, int pixel) {
    return at(left + pixel % Surface::Width * scale, top + pixel / Surface::Width * scale) ==
           WindowPalette[screen[pixel]];
  };
  for (int top = 0; top + height <= output.Height; ++top)
    for (int left = 0; left + width <= output.Width; ++left) {
      // The screen's first and last lit pixels, then the whole screen.
      if (!shows(left, top, first_lit) || !shows(left, top, last_lit)) continue;
      RgbImage window{width, height, {}};
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) window.Pixels.push_back(at(left + x, top + y));
      if (PictureIn(window).Screen == screen) return std::pair(left, top);
    }
  return std::nullopt;
}

class DesktopWindow : public testing::Test {
 protected:
  void SetUp() override {
    // scripts/test installs the tools; in CI a missing one fails, so that these tests never stop running unseen.
    const char* ci = std::getenv("CI");
    for (const char* tool : {"Xvfb", "xdotool", "xwd", "xlogo", "weston"}) {
      if (ProgramOnPath(tool)) continue;
      if (ci && std::string_view(ci) == "true") FAIL() << tool << " is not installed, and CI=true needs it";
      GTEST_SKIP() << tool << " is not installed";
    }
    dir = TempDir("desktop");
    bound = std::make_unique<Deadline>(300s, "the window test");
    StartXvfb();
  }

  void TearDown() override {
    EXPECT_FALSE(fs::exists(dir + "/bus-launched")) << "the program started a session bus of its own";
    if (HasFailure() && zor) std::cerr << "zor's standard error:\n" << ReadFile(dir + "/zor.err");
  }

  // A display of the size given, in place of any started before.
  void StartXvfb(const std::string& screen = "1600x1200x24") {
    zor.reset();
    xvfb.reset();
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    // Xvfb picks a free display number and writes it to the descriptor. Without
    // -noreset it resets when its last client goes, and a program started in that
    // moment finds no display: tests that start the program more than once met that.
    std::vector<std::string> argv{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", screen, "-nolisten",
                                  "tcp",  "-noreset"};
    xvfb = std::make_unique<ChildProcess>(
        ChildSettings{.Argv = std::move(argv), .ErrFile = dir + "/xvfb.err", .KeepFd = ends[1]});
    close(ends[1]);
    std::string number;
    pollfd ready{ends[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 20000) == 1 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start: " << ReadFile(dir + "/xvfb.err");
    display = ":" + number;
  }

  void StartZor(const std::vector<std::string>& arguments,
                std::vector<std::pair<std::string, std::string>> environment = {}) {
    StartProgram(DesktopProgram(arguments, display, dir, std::move(environment)));
  }

  // A wait that came to nothing: the test fails and stops there, since every later
  // screen would be waited for in vain too. What was waited for and what was seen
  // last are said while the test's traces are still there to name the case.
  [[noreturn]] void GiveUp(std::chrono::seconds waited, const std::string& waited_for, const std::string& seen) {
    ADD_FAILURE() << "waited " << waited.count() << " s in vain for " << waited_for << "; " << seen;
    throw std::runtime_error("the test stops at the wait that came to nothing");
  }

  // Starts the program as the settings say and waits for its window.
  void StartProgram(const ChildSettings& settings) {
    zor = std::make_unique<ChildProcess>(settings);
    const auto end = Clock::now() + WindowWait;
    while (Clock::now() < end && zor->Running()) {
      // Its name, and perhaps a notice after it.
      const ToolRun search = RunTool({"xdotool", "search", "--onlyvisible", "--name", "^ZOR 1\\.0( - .*)?$"}, display);
      if (search.ExitCode == 0 && !search.Out.empty()) {
        window = std::stoul(search.Out);
        RunTool({"xdotool", "windowfocus", "--sync", std::to_string(window)}, display);
        return;
      }
      std::this_thread::sleep_for(100ms);
    }
    const std::optional<int> code = zor->Wait(0s);
    GiveUp(WindowWait, "a window titled \"ZOR 1.0\"",
           code ? "the program ended with " + std::to_string(*code) : std::string("the program runs without it"));
  }

  std::string WindowTitle() {
    std::string title = RunTool({"xdotool", "getwindowname", std::to_string(window)}, display).Out;
    if (title.ends_with('\n')) title.pop_back();
    return title;
  }

  // Reads the window's title until it is what is wanted, and returns it; gives up
  // after the timeout, longer only where a notice must first go away.
  std::string TitleUntil(const std::function<bool(const std::string&)>& wanted,
                         std::chrono::seconds timeout = WindowWait) {
    std::string title;
    const auto end = Clock::now() + timeout;
    while (!wanted(title = WindowTitle())) {
      if (Clock::now() >= end) GiveUp(timeout, "the title wanted", "the last title read: \"" + title + "\"");
      std::this_thread::sleep_for(50ms);
    }
    return title;
  }

  // The pointer moved inside the pixel's block of the window at scale 2.
  std::vector<std::string> At(ScreenPixel pixel) const {
    return {"mousemove", "--window", std::to_string(window), std::to_string(2 * pixel.X + 1),
            std::to_string(2 * pixel.Y + 1)};
  }

  void Xdotool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    ASSERT_EQ(RunTool(arguments, display).ExitCode, 0) << arguments[1] << ' ' << arguments.back();
  }

  // Types what the headless host reads as keys: Enter and Escape as keys, the rest as text.
  void TypeKeys(const std::string& keys) {
    std::string text;
    const auto flush = [&] {
      if (!text.empty()) Xdotool({"type", "--delay", "20", text});
      text.clear();
    };
    for (const char key : keys) {
      if (key == '\r' || key == '\x1b') {
        flush();
        Xdotool({"key", key == '\r' ? "Return" : "Escape"});
      } else {
        text += key;
      }
    }
    flush();
  }

  // Waits for the window's title to become the one given; gives up as TitleUntil does.
  bool TitleBecomes(const std::string& title, std::chrono::seconds timeout = WindowWait) {
    return TitleUntil([&](const std::string& now) { return now == title; }, timeout) == title;
  }

  // Screenshots are of the program's main window unless another of its windows is named.
  std::optional<RgbImage> WindowShot(std::optional<unsigned long> of = std::nullopt) {
    const std::string file = dir + "/shot.xwd";
    if (RunTool({"xwd", "-silent", "-id", std::to_string(of.value_or(window)), "-out", file}, display).ExitCode != 0)
      return std::nullopt;
    return DecodeXwd(ReadFile(file));
  }

  std::optional<WindowPicture> Screenshot(std::optional<unsigned long> of = std::nullopt) {
    const std::optional<RgbImage> shot = WindowShot(of);
    if (!shot || shot->Width < Surface::Width || shot->Height < Surface::Height) return std::nullopt;
    return PictureIn(*shot);
  }

  // Takes screenshots until one shows what is wanted; the last one taken, if any.
  std::optional<WindowPicture> ShotUntil(const std::function<bool(const WindowPicture&)>& wanted,
                                         std::chrono::seconds timeout = WindowWait,
                                         std::optional<unsigned long> of = std::nullopt) {
    std::optional<WindowPicture> shot;
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
      shot = Screenshot(of);
      if (shot && wanted(*shot)) break;
    }
    return shot;
  }

  // Waits for the window to show the screen with a black border; gives up, saying how
  // the last screenshot differs, when it does not come (later only where a notice must
  // first go away).
  void ExpectScreen(const Surface::Pixels& expected, const char* what, std::chrono::seconds timeout = WindowWait,
                    std::optional<unsigned long> of = std::nullopt) {
    const std::optional<WindowPicture> shot =
        ShotUntil([&](const WindowPicture& p) { return p.Screen == expected && p.LitBorderPixels == 0; }, timeout, of);
    if (!shot) GiveUp(timeout, what, "no screenshot of the window could be taken");
    int differing = 0, first = -1;
    for (size_t i = 0; i < expected.size(); ++i)
      if (shot->Screen[i] != expected[i]) {
        if (first < 0) first = static_cast<int>(i);
        ++differing;
      }
    if (differing == 0 && shot->LitBorderPixels == 0) return;
    // What the window showed, beside the test's other files.
    const fs::path actual = fs::path(dir) / "screen-ACTUAL.png";
    WriteIndexedPng(actual, {Surface::Width,
                             Surface::Height,
                             {shot->Screen.begin(), shot->Screen.end()},
                             {WindowPalette.begin(), WindowPalette.end()},
                             {}});
    std::string seen =
        "the last screenshot (" + actual.string() + ") has " + std::to_string(differing) + " pixels unlike it";
    if (first >= 0)
      seen += ", the first at (" + std::to_string(first % Surface::Width) + ", " +
              std::to_string(first / Surface::Width) + "): colour " + std::to_string(shot->Screen[first]) + " for " +
              std::to_string(expected[first]);
    GiveUp(timeout, what, seen + ", and " + std::to_string(shot->LitBorderPixels) + " lit pixels around the screen");
  }

  // A Wayland compositor (weston) whose output, width x height of its units at `scale`
  // output pixels each, is drawn into the X display; the program reaches it with
  // WaylandEnvironment() and without an X display.
  void StartWeston(int width, int height, int scale) {
    const std::string runtime = dir + "/runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const std::string socket = "zor-wayland";
    weston = std::make_unique<ChildProcess>(
        ChildSettings{.Argv = {"weston", "--no-config", "--backend=x11-backend.so", "--width=" + std::to_string(width),
                               "--height=" + std::to_string(height), "--scale=" + std::to_string(scale),
                               "--idle-time=0", "--socket=" + socket},
                      .Display = display,
                      .ErrFile = dir + "/weston.err",
                      .Environment = {{"XDG_RUNTIME_DIR", runtime}}});
    const auto started = Clock::now();
    while (!fs::exists(runtime + "/" + socket) && weston->Running() && Clock::now() - started < WindowWait)
      std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(fs::exists(runtime + "/" + socket)) << "weston did not start: " << ReadFile(dir + "/weston.err");
    wayland_environment = {{"WAYLAND_DISPLAY", socket}, {"XDG_RUNTIME_DIR", runtime}};
  }

  // The whole X display as one picture; nothing when it cannot be taken.
  std::optional<RgbImage> DisplayShot() {
    const std::string file = dir + "/output.xwd";
    if (RunTool({"xwd", "-silent", "-root", "-out", file}, display).ExitCode != 0) return std::nullopt;
    return DecodeXwd(ReadFile(file));
  }

  std::unique_ptr<Deadline> bound;  // first made, last gone: it covers the end of the programs
  std::string dir;
  std::string display;
  std::unique_ptr<ChildProcess> xvfb;
  std::unique_ptr<ChildProcess> weston;
  std::vector<std::pair<std::string, std::string>> wayland_environment;
  std::unique_ptr<ChildProcess> zor;
  unsigned long window = 0;
};
