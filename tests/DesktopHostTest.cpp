// The desktop program in a virtual X display: keys typed as a user would, the
// window read back and compared with what the headless host shows for the same keys.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "FifoPrinter.h"
#include "TestSupport.h"
#include "XCloseRequest.h"
#include "XWindowProperties.h"
#include "XwdImage.h"
#include "hosts/png/IndexedPng.h"
#include "hosts/printer/PagePreview.h"
#include "platform/Surface.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* NoVga = "Graphics initialization failed.  This program requires VGA.\n";
constexpr uint8_t NotInPalette = 0xFF;
// The window's 16 colours, written out here so that a changed colour shows.
constexpr std::array<Rgb, 16> WindowPalette{{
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
// Lines mode at the largest counts: the heaviest diagram, done within a few milliseconds.
constexpr const char* HeaviestDiagram = " M\rV=32767\rN=32767\rI\r";

// The program as the tests start it. SDL loads libdbus, whose global allocations
// stay until the process ends and cannot be told apart from leaks in a sanitized
// build; memory errors are still caught there.
ChildSettings DesktopProgram(std::vector<std::string> arguments, std::optional<std::string> display,
                             const std::string& dir,
                             std::vector<std::pair<std::string, std::string>> environment = {}) {
  arguments.insert(arguments.begin(), ZOR_DESKTOP_PATH);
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

WindowPicture PictureIn(const RgbImage& shot) {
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
    StartXvfb();
  }

  void TearDown() override {
    if (HasFailure() && zor) std::cerr << "zor's standard error:\n" << ReadFile(dir + "/zor.err");
  }

  // A display of the given size (WIDTHxHEIGHTxDEPTH); one started before is stopped.
  void StartXvfb(const std::string& screen = "1600x1200x24") {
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

  // Starts the program as the settings say and waits for its window.
  void StartProgram(const ChildSettings& settings) {
    zor = std::make_unique<ChildProcess>(settings);
    const auto end = Clock::now() + 30s;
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
    FAIL() << "no window titled \"ZOR 1.0\" appeared";
  }

  std::string WindowTitle() {
    std::string title = RunTool({"xdotool", "getwindowname", std::to_string(window)}, display).Out;
    if (title.ends_with('\n')) title.pop_back();
    return title;
  }

  // Reads the window's title until it is what is wanted; the last title read.
  std::string TitleUntil(const std::function<bool(const std::string&)>& wanted, std::chrono::seconds timeout = 20s) {
    std::string title;
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end && !wanted(title = WindowTitle())) std::this_thread::sleep_for(50ms);
    return title;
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

  // Waits for the window's title to become the one given.
  bool TitleBecomes(const std::string& title, std::chrono::seconds timeout = 10s) {
    return TitleUntil([&](const std::string& now) { return now == title; }, timeout) == title;
  }

  std::optional<RgbImage> WindowShot() {
    const std::string file = dir + "/shot.xwd";
    if (RunTool({"xwd", "-silent", "-id", std::to_string(window), "-out", file}, display).ExitCode != 0)
      return std::nullopt;
    return DecodeXwd(ReadFile(file));
  }

  std::optional<WindowPicture> Screenshot() {
    const std::optional<RgbImage> shot = WindowShot();
    if (!shot || shot->Width < Surface::Width || shot->Height < Surface::Height) return std::nullopt;
    return PictureIn(*shot);
  }

  // Takes screenshots until one shows what is wanted; the last one taken, if any.
  std::optional<WindowPicture> ShotUntil(const std::function<bool(const WindowPicture&)>& wanted,
                                         std::chrono::seconds timeout = 30s) {
    std::optional<WindowPicture> shot;
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
      shot = Screenshot();
      if (shot && wanted(*shot)) break;
    }
    return shot;
  }

  // Waits for the window to show the screen with a black border; on a timeout, says how it differs.
  void ExpectScreen(const Surface::Pixels& expected, const char* what) {
    const std::optional<WindowPicture> shot =
        ShotUntil([&](const WindowPicture& p) { return p.Screen == expected && p.LitBorderPixels == 0; });
    ASSERT_TRUE(shot) << "no screenshot of the window for " << what;
    int differing = 0, first = -1;
    for (size_t i = 0; i < expected.size(); ++i)
      if (shot->Screen[i] != expected[i]) {
        if (first < 0) first = static_cast<int>(i);
        ++differing;
      }
    EXPECT_EQ(differing, 0) << what << ": the first differing pixel is at (" << first % Surface::Width << ", "
                            << first / Surface::Width << ")";
    EXPECT_EQ(shot->LitBorderPixels, 0) << what << ": the border around the screen is not black";
  }

  std::string dir;
  std::string display;
  std::unique_ptr<ChildProcess> xvfb;
  std::unique_ptr<ChildProcess> zor;
  unsigned long window = 0;
};

TEST_F(DesktopWindow, ShowsWhatTheHeadlessHostShowsAndPrintsIt) {
  const std::string to_diagram = " L=2.8\rV=64\rC\rI\r";
  const std::string after = "P\x1bQ\rq";
  const Session headless = RunSession(to_diagram + after);
  ASSERT_EQ(headless.ExitCode, 0);
  ASSERT_GT(headless.Screens.size(), to_diagram.size() + 1);
  ASSERT_FALSE(headless.Printer.empty());
  const struct {
    const char* destination;
    const char* option;  // with the folder for the printouts, or a file in it
    const char* device;
  } cases[] = {{"spool", "--print-dir", ""}, {"device", "--printer", "lp0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination);
    const fs::path printouts = TempDir(std::string("printouts-") + c.destination);
    // Twice the size, so that the picture is scaled back down to be compared.
    StartZor({"--scale", "2", c.option, printouts / c.device});
    TypeKeys(to_diagram);
    ExpectScreen(headless.Screens[to_diagram.size()], "the diagram");
    TypeKeys("P");
    // The command screen comes back when the printout has ended.
    ExpectScreen(headless.Screens[to_diagram.size() + 1], "the command screen after printing");
    TypeKeys("\x1bQ\rq");
    EXPECT_EQ(zor->Wait(20s), 0);
    EXPECT_EQ(ReadFile(dir + "/zor.out"), "");

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(printouts)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (*c.device) {
      ASSERT_EQ(files, std::vector<fs::path>{printouts / c.device});
      EXPECT_EQ(ReadFile(files[0]), headless.Printer);
      EXPECT_EQ(ReadFile(dir + "/zor.err"), "zor: printout sent to " + files[0].string() + "\n");
      continue;
    }
    ASSERT_EQ(files.size(), 2u);
    const fs::path& page = files[0];
    const fs::path& raw = files[1];
    EXPECT_EQ(raw.extension(), ".prn");
    EXPECT_TRUE(raw.filename().string().starts_with("zor-print-")) << raw;
    EXPECT_EQ(page, fs::path(raw).replace_extension(".png"));
    EXPECT_EQ(ReadFile(raw), headless.Printer);
    const std::optional<IndexedImage> preview = ReadIndexedPng(page);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->Width, 1530);
    EXPECT_EQ(ReadFile(dir + "/zor.err"), "zor: printout saved as " + raw.string() + " and " + page.string() + "\n");
  }
}

TEST_F(DesktopWindow, RepaintsWhenUncoveredAndLetterboxesWhenResized) {
  const Session headless = RunSession("");
  StartZor({"--scale", "1"});
  ExpectScreen(headless.Screens[0], "the title screen");

  {
    ChildProcess cover({.Argv = {"xlogo", "-geometry", "300x300+500+400"}, .Display = display});
    const std::optional<WindowPicture> covered =
        ShotUntil([&](const WindowPicture& p) { return p.Screen != headless.Screens[0]; });
    ASSERT_TRUE(covered && covered->Screen != headless.Screens[0]) << "the window was never covered";
  }
  ExpectScreen(headless.Screens[0], "the title screen uncovered");

  // Twice the screen fits, with a border on every side.
  Xdotool({"windowmove", std::to_string(window), "0", "0"});
  Xdotool({"windowsize", std::to_string(window), "1400", "1000"});
  ExpectScreen(headless.Screens[0], "the title screen in the resized window");
}

// The 16-bit samples that SDL's disk audio driver wrote; none when no tone was played.
std::vector<int16_t> Samples(const std::string& file) {
  const std::string bytes = fs::exists(file) ? ReadFile(file) : std::string();
  std::vector<int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// A tone is a run of samples that are not silence.
int Tones(const std::vector<int16_t>& samples) {
  int tones = 0;
  for (size_t i = 0; i < samples.size(); ++i) tones += samples[i] != 0 && (i == 0 || samples[i - 1] == 0);
  return tones;
}

// A printer on a FIFO that takes nothing for a while: the window answers all the
// while, and after the timeout the printout ends as for a printer fault, with the
// bytes sent so far, one beep, and the session going on.
TEST_F(DesktopWindow, APrinterThatDoesNotAnswerNeverFreezesTheWindow) {
  const std::string to_diagram = " L=2.8\rV=64\rC\rI\r";
  const std::string meanwhile = "L=2.9\r";  // typed while the program waits for the printer
  const std::string after = "\x1bQ\rq";
  const Session headless = RunSession(to_diagram + "P" + meanwhile + after);
  ASSERT_EQ(headless.ExitCode, 0);
  const std::string& stream = headless.Printer;
  const std::string waiting = "ZOR 1.0 - waiting for the printer";
  const struct {
    const char* name;
    std::optional<ReadPlan> reader;
    bool sent;
  } cases[] = {
      {"nobody reads", std::nullopt, false},
      {"the reader takes half and stops", ReadPlan{.FirstBytes = stream.size() / 2}, false},
      // About 90 kB beyond what the FIFO holds, 8 kB every 0.4 s: longer than the timeout in all.
      {"a slow but steady reader", ReadPlan{.PieceBytes = 8192, .Pause = 400ms, .StopAfter = stream.size()}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // Long enough that only the close request can end the wait in time.
      FifoPrinter printer(c.reader);
      StartZor({"--scale", "1", "--printer", printer.Path, "--printer-timeout", "10"});
      TypeKeys(to_diagram);
      ExpectScreen(headless.Screens[to_diagram.size()], "the diagram");
      TypeKeys("P");
      ASSERT_TRUE(TitleBecomes(waiting)) << "the title never said that the program waits for the printer";
      ASSERT_TRUE(RequestWindowClose(display, window));
      const auto asked = Clock::now();
      EXPECT_EQ(zor->Wait(5s), 0);
      EXPECT_LT(Clock::now() - asked, 2s) << "closing the window while it waits for the printer";
    }
    FifoPrinter printer(c.reader);
    const std::string samples_file = dir + "/samples.raw";
    fs::remove(samples_file);
    StartZor({"--scale", "1", "--printer", printer.Path, "--printer-timeout", "3"},
             {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", samples_file}});
    TypeKeys(to_diagram);
    ExpectScreen(headless.Screens[to_diagram.size()], "the diagram");
    TypeKeys("P");
    ASSERT_TRUE(TitleBecomes(waiting));
    TypeKeys(meanwhile);
    ExpectScreen(headless.Screens[to_diagram.size() + 1 + meanwhile.size()],
                 "the command screen after the keys typed while the program waited");
    EXPECT_TRUE(TitleBecomes("ZOR 1.0"));
    TypeKeys(after);
    EXPECT_EQ(zor->Wait(20s), 0);
    const std::string& taken = printer.Finish();
    // Only the program's own lines: SDL's disk audio driver announces itself there too.
    std::istringstream err_lines(ReadFile(dir + "/zor.err"));
    std::string err;
    for (std::string line; std::getline(err_lines, line);)
      if (line.starts_with("zor: ")) err += line + "\n";
    if (c.sent) {
      EXPECT_TRUE(taken == stream) << taken.size() << " of " << stream.size() << " bytes";
      EXPECT_EQ(err, "zor: printout sent to " + printer.Path + "\n");
      EXPECT_EQ(Tones(Samples(samples_file)), 0);
      continue;
    }
    EXPECT_LT(taken.size(), stream.size());
    EXPECT_TRUE(stream.starts_with(taken)) << "what the printer took is the beginning of the printout";
    EXPECT_EQ(err, "zor: could not send the printout to " + printer.Path + ": the printer did not answer for 3 s\n");
    EXPECT_EQ(Tones(Samples(samples_file)), 1);
  }
}

// An entry error beeps before it shows: 200 ms of a 200 Hz square wave, or of
// silence when there is no audio device, which the program tells once in a line of
// its own, the sound library saying nothing.
TEST_F(DesktopWindow, BeepsForTheirTimeWithOrWithoutAnAudioDevice) {
  const std::string keys = " X\r";
  const Session headless = RunSession(keys);
  const Surface::Pixels& entry_error = headless.Screens[keys.size()];
  const std::string no_alsa_config = dir + "/no-alsa.conf";  // ALSA finds no device in it and complains
  std::ofstream{no_alsa_config};
  const std::string silent = "no sound device: the beeps are silent";
  const struct {
    const char* audio_driver;  // disk: SDL writes the samples to a file
    bool heard;
  } cases[] = {{"disk", true}, {"no-such-driver", false}, {"alsa", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.audio_driver);
    const std::string samples_file = dir + "/samples.raw";
    fs::remove(samples_file);
    StartZor({"--scale", "1"}, {{"SDL_AUDIODRIVER", c.audio_driver},
                                {"SDL_DISKAUDIOFILE", samples_file},
                                {"ALSA_CONFIG_PATH", no_alsa_config}});
    TypeKeys(" X");
    ExpectScreen(headless.Screens[keys.size() - 1], "the typed line");
    const auto pressed = Clock::now();
    TypeKeys("\r");
    ExpectScreen(entry_error, "the entry error");
    EXPECT_GE(Clock::now() - pressed, 200ms);
    if (!c.heard) {
      EXPECT_EQ(TitleUntil([&](const std::string& t) { return t.ends_with(silent); }), "ZOR 1.0 - " + silent);
      TypeKeys(" X\r");
      ExpectScreen(entry_error, "the second entry error");
    }
    ASSERT_TRUE(RequestWindowClose(display, window));
    EXPECT_EQ(zor->Wait(20s), 0);
    EXPECT_EQ(ReadFile(dir + "/zor.err"), c.heard ? "" : "zor: " + silent + "\n");
    if (!c.heard) {
      EXPECT_FALSE(fs::exists(samples_file));
      continue;
    }
    // 16-bit samples at 48 kHz: 120 high, 120 low, and silence after the tone.
    const std::vector<int16_t> samples = Samples(samples_file);
    const auto first = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
    const auto after = std::find(first, samples.end(), 0);
    ASSERT_NE(after, samples.end()) << "the tone did not stop";
    EXPECT_TRUE(std::all_of(after, samples.end(), [](int16_t s) { return s == 0; }));
    std::vector<long> half_periods;
    for (auto at = first; at != after;) {
      const int16_t level = *at;
      const auto next = std::find_if(at, after, [&](int16_t s) { return s != level; });
      ASSERT_TRUE(next == after || *next == -level) << "not a square wave at sample " << next - samples.begin();
      half_periods.push_back(next - at);
      at = next;
    }
    ASSERT_GE(half_periods.size(), 4u);
    half_periods.pop_back();  // the tone stops in the middle of one
    EXPECT_TRUE(std::all_of(half_periods.begin(), half_periods.end(), [](long n) { return n == 120; }));
  }
}

TEST_F(DesktopWindow, CtrlBreakInTheWindowEndsTheProgramWith255) {
  for (const char* keys : {"ctrl+c", "ctrl+Pause"}) {
    SCOPED_TRACE(keys);
    StartZor({"--scale", "1"});
    Xdotool({"key", keys});
    EXPECT_EQ(zor->Wait(20s), 255);
    EXPECT_EQ(ReadFile(dir + "/zor.out"), "^C\n");
  }
}

TEST_F(DesktopWindow, KeepsTheKeysTypedAfterTheHeaviestDiagramInOrder) {
  // A key to leave the diagram, then a line for the command screen.
  const std::string meanwhile = " L=2.9\r";
  const std::string keys = HeaviestDiagram + meanwhile;
  const Session headless = RunSession(keys);
  StartZor({"--scale", "1"});
  TypeKeys(keys);
  ExpectScreen(headless.Screens[keys.size()], "the command screen");
}

TEST_F(DesktopWindow, ClosesAtOnceAfterTheHeaviestDiagram) {
  StartZor({"--scale", "1"});
  TypeKeys(HeaviestDiagram);
  ASSERT_TRUE(RequestWindowClose(display, window));
  const auto asked = Clock::now();
  EXPECT_EQ(zor->Wait(5s), 0);
  EXPECT_LT(Clock::now() - asked, 2s);
}

// Where a smaller window cannot show each screen pixel whole, each of its pixels must
// still show one of the screen pixels around the place it samples.
int PixelsNotFromTheScreen(const RgbImage& shot, const Surface::Pixels& screen) {
  int wrong = 0;
  for (int y = 0; y < shot.Height; ++y)
    for (int x = 0; x < shot.Width; ++x) {
      bool found = false;
      for (int sy = std::max(y * Surface::Height / shot.Height - 1, 0);
           !found && sy <= std::min((y + 1) * Surface::Height / shot.Height, Surface::Height - 1); ++sy)
        for (int sx = std::max(x * Surface::Width / shot.Width - 1, 0);
             !found && sx <= std::min((x + 1) * Surface::Width / shot.Width, Surface::Width - 1); ++sx)
          found = VgaPalette[PixelAt(screen, sx, sy)] == shot.Pixels[y * shot.Width + x];
      wrong += !found;
    }
  return wrong;
}

TEST_F(DesktopWindow, HasTheIconAndShowsTheWholeScreenInASmallerWindow) {
  const Session headless = RunSession("");
  StartZor({"--scale", "1"});
  ExpectScreen(headless.Screens[0], "the title screen");

  const std::optional<RgbImage> icon = WindowIcon(display, window);
  const std::optional<IndexedImage> installed = ReadIndexedPng(fs::path(ZOR_SOURCE_DIR) / "data/icons/zor-64.png");
  ASSERT_TRUE(icon && installed);
  ASSERT_EQ(std::pair(icon->Width, icon->Height), std::pair(installed->Width, installed->Height));
  for (size_t i = 0; i < icon->Pixels.size(); ++i)
    ASSERT_EQ(icon->Pixels[i], installed->Palette[installed->Pixels[i]]) << "icon pixel " << i;
  EXPECT_EQ(MinimumWindowSize(display, window), (WindowSize{320, 240}));

  Xdotool({"windowsize", std::to_string(window), "400", "300"});
  std::optional<RgbImage> shot;
  const auto end = Clock::now() + 30s;
  while (Clock::now() < end) {
    shot = WindowShot();
    if (shot && shot->Width == 400 && shot->Height == 300 && PixelsNotFromTheScreen(*shot, headless.Screens[0]) == 0)
      break;
  }
  ASSERT_TRUE(shot);
  ASSERT_EQ(std::pair(shot->Width, shot->Height), std::pair(400, 300));
  EXPECT_EQ(PixelsNotFromTheScreen(*shot, headless.Screens[0]), 0);
}

// A display too small for the screen at its own size gets the largest 4:3 window that
// fits, the whole screen in it, never one whose bottom rows are off the display.
TEST_F(DesktopWindow, FitsADisplaySmallerThanTheScreen) {
  StartXvfb("600x400x24");
  const Session headless = RunSession("q");
  StartZor({});
  std::optional<RgbImage> shot;
  for (const auto end = Clock::now() + 30s; Clock::now() < end;) {
    shot = WindowShot();
    if (shot && PixelsNotFromTheScreen(*shot, headless.Screens[0]) == 0) break;
  }
  ASSERT_TRUE(shot);
  EXPECT_EQ(std::pair(shot->Width, shot->Height), std::pair(532, 399));
  EXPECT_EQ(PixelsNotFromTheScreen(*shot, headless.Screens[0]), 0);
}

// scripts/run builds the release tree and starts its program. Here its build tool
// does nothing, so that it starts the program as built and no test waits for a build.
TEST_F(DesktopWindow, StartedByScriptsRunPrintsIntoTheCallersFolder) {
  const fs::path program = fs::path(ZOR_SOURCE_DIR) / "build" / "release" / "zor";
  if (!fs::exists(program)) GTEST_SKIP() << "scripts/run starts " << program << ", which is not built";
  const fs::path tools = TempDir("no-build");
  std::ofstream(tools / "cmake") << "#!/bin/sh\n";
  fs::permissions(tools / "cmake", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  const std::string keys = " I\r";
  const Session headless = RunSession(keys + "P");
  const fs::path caller = TempDir("caller");
  ChildSettings settings =
      DesktopProgram({"--scale", "1"}, display, dir, {{"PATH", tools.string() + ":" + (path ? path : "")}});
  settings.Argv[0] = fs::path(ZOR_SOURCE_DIR) / "scripts" / "run";
  settings.WorkDir = caller;
  StartProgram(settings);
  TypeKeys(keys + "P");
  ExpectScreen(headless.Screens.back(), "the command screen after printing");
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(caller)) names.push_back(entry.path().extension());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".png", ".prn"}));
}

// A program started from a menu has no terminal: what printing did shows in the title.
TEST_F(DesktopWindow, SaysInTheTitleWhyNothingWasPrintedAndWhereAPrintoutWasSaved) {
  const std::string keys = " I\r";
  const Session headless = RunSession(keys + "P");
  const std::string plain = "ZOR 1.0";
  const auto showing = [](const std::string& part) {
    return [part](const std::string& title) { return title.find(part) != std::string::npos; };
  };

  // Told once at start-up, and again when a printout finds the folder missing.
  const fs::path missing = fs::path(dir) / "no-such-folder";
  StartZor({"--scale", "1", "--print-dir", missing});
  const std::string reason = missing.string() + ": the folder does not exist";
  EXPECT_EQ(TitleUntil(showing(reason)), plain + " - printouts cannot be saved in " + reason) << "at start-up";
  EXPECT_EQ(TitleUntil([&](const std::string& title) { return title == plain; }), plain) << "a few seconds later";
  TypeKeys(keys + "P");
  ExpectScreen(headless.Screens.back(), "the command screen after the printer was found not ready");
  EXPECT_EQ(TitleUntil(showing(reason)), plain + " - could not save the printout in " + reason) << "after P";
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
  // The program's own lines; the sound system may add its own.
  std::vector<std::string> said;
  std::istringstream err(ReadFile(dir + "/zor.err"));
  for (std::string line; std::getline(err, line);)
    if (line.starts_with("zor: ")) said.push_back(line);
  ASSERT_GE(said.size(), 2u) << "nothing said after P";
  EXPECT_EQ(said[0], "zor: printouts cannot be saved in " + reason) << "once, at start-up";
  for (size_t i = 1; i < said.size(); ++i) EXPECT_EQ(said[i], "zor: could not save the printout in " + reason);

  // A relative folder, named in full.
  const fs::path printouts = TempDir("printouts-title");
  StartProgram([&] {
    ChildSettings settings = DesktopProgram({"--scale", "1", "--print-dir", "."}, display, dir);
    settings.WorkDir = printouts;
    return settings;
  }());
  EXPECT_EQ(WindowTitle(), plain) << "a folder that can be written is not reported";
  TypeKeys(keys + "P");
  ExpectScreen(headless.Screens.back(), "the command screen after printing");
  const std::string saved = TitleUntil(showing(" saved as "));
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(printouts)) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(saved, plain + " - printout saved as " + files[1] + " and " + files[0]);
  EXPECT_EQ(ReadFile(dir + "/zor.err"), "zor: printout saved as " + files[1] + " and " + files[0] + "\n");
}

// zor-screen-YYYYMMDD-HHMMSS.png, or with -N before .png.
bool NamedLikeAScreenshot(const std::string& name) {
  const std::string prefix = "zor-screen-", png = ".png";
  if (!name.starts_with(prefix) || !name.ends_with(png)) return false;
  const std::string stamp = name.substr(prefix.size(), name.size() - prefix.size() - png.size());
  const auto digits = [](const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (stamp.size() < 15 || stamp[8] != '-' || !digits(stamp.substr(0, 8)) || !digits(stamp.substr(9, 6))) return false;
  return stamp.size() == 15 || (stamp[15] == '-' && digits(stamp.substr(16)));
}

// F12 is the host's: the program never sees it, and the screen is saved as it is.
TEST_F(DesktopWindow, F12SavesTheScreenAsItIsBesideThePrintouts) {
  const std::string keys = " L=2.8\rV=64\rC\rI\r";
  const Session headless = RunSession(keys + "P");
  ASSERT_FALSE(headless.Printer.empty());
  PagePreview page;
  for (const char byte : headless.Printer) page.Put(static_cast<uint8_t>(byte));
  const std::vector<PngText> summary = page.Image().Texts;
  ASSERT_EQ(summary.size(), 1u);

  const fs::path printouts = TempDir("screenshots");
  StartZor({"--scale", "1", "--print-dir", printouts});
  TypeKeys(keys);
  ExpectScreen(headless.Screens[keys.size()], "the diagram");
  Xdotool({"key", "F12"});
  Xdotool({"key", "F12"});
  const std::string title = TitleUntil([](const std::string& t) { return t.find(" saved as ") != std::string::npos; });
  // The diagram still waits for its key: the program saw neither F12.
  TypeKeys("P");
  ExpectScreen(headless.Screens[keys.size() + 1], "the command screen after printing");
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);

  std::vector<fs::path> shots;
  for (const auto& entry : fs::directory_iterator(printouts)) {
    const std::string file = entry.path().filename().string();
    EXPECT_TRUE(file.starts_with("zor-screen-") || file.starts_with("zor-print-")) << "left behind: " << file;
    if (file.starts_with("zor-screen-")) shots.push_back(entry.path());
  }
  std::sort(shots.begin(), shots.end());
  ASSERT_EQ(shots.size(), 2u) << "two screenshots, neither overwriting the other";
  for (const fs::path& shot : shots) {
    SCOPED_TRACE(shot);
    EXPECT_TRUE(NamedLikeAScreenshot(shot.filename().string()));
    const std::optional<IndexedImage> image = ReadIndexedPng(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(std::pair(image->Width, image->Height), std::pair(Surface::Width, Surface::Height));
    EXPECT_EQ(image->Palette, std::vector<Rgb>(VgaPalette.begin(), VgaPalette.end()));
    EXPECT_TRUE(std::equal(image->Pixels.begin(), image->Pixels.end(), headless.Screens[keys.size()].begin()));
    ASSERT_EQ(image->Texts.size(), 1u);
    EXPECT_EQ(image->Texts[0].Key, summary[0].Key);
    EXPECT_EQ(image->Texts[0].Text, summary[0].Text);
  }
  EXPECT_THAT(title, testing::AnyOf(testing::EndsWith(" - screenshot saved as " + shots[0].string()),
                                    testing::EndsWith(" - screenshot saved as " + shots[1].string())));

  // A folder that is not there: the title says so, and nothing is made.
  const fs::path missing = printouts / "gone";
  StartZor({"--scale", "1", "--print-dir", missing});
  Xdotool({"key", "F12"});
  const std::string refused =
      "ZOR 1.0 - could not save the screenshot in " + missing.string() + ": the folder does not exist";
  EXPECT_EQ(TitleUntil([&](const std::string& t) { return t == refused; }), refused);
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
  EXPECT_FALSE(fs::exists(missing));
}

// On a Wayland output that doubles everything (weston, drawing into the X server), the
// window is drawn in the output's own pixels: two by two of them for each screen pixel,
// each block one palette colour, not a blurred enlargement by the compositor.
TEST_F(DesktopWindow, IsSharpOnAWaylandOutputThatDoublesEverything) {
  const std::string runtime = dir + "/runtime";
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  const std::string socket = "zor-wayland";
  // 800 x 600 of the compositor's units: the X server's 1600 x 1200 pixels.
  ChildProcess weston({.Argv = {"weston", "--no-config", "--backend=x11-backend.so", "--width=800", "--height=600",
                                "--scale=2", "--idle-time=0", "--socket=" + socket},
                       .Display = display,
                       .ErrFile = dir + "/weston.err",
                       .Environment = {{"XDG_RUNTIME_DIR", runtime}}});
  const auto started = Clock::now();
  while (!fs::exists(runtime + "/" + socket) && weston.Running() && Clock::now() - started < 20s)
    std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(fs::exists(runtime + "/" + socket)) << "weston did not start: " << ReadFile(dir + "/weston.err");
  ChildProcess program(DesktopProgram(
      {}, display, dir, {{"SDL_VIDEODRIVER", "wayland"}, {"WAYLAND_DISPLAY", socket}, {"XDG_RUNTIME_DIR", runtime}}));
  // The pointer out of the way, in the output's corner.
  RunTool({"xdotool", "mousemove", "1599", "1199"}, display);
  const Surface::Pixels title = RunSession("q").Screens.at(0);
  // Where the window is, the compositor decides: it is looked for in the whole output.
  constexpr int Scale = 2;
  const auto lit = [](uint8_t colour) { return colour != 0; };
  const int first_lit = static_cast<int>(std::find_if(title.begin(), title.end(), lit) - title.begin());
  const int last_lit = static_cast<int>(title.rend() - std::find_if(title.rbegin(), title.rend(), lit)) - 1;
  const auto found_in = [&](const RgbImage& output) -> std::optional<Surface::Pixels> {
    const int width = Surface::Width * Scale, height = Surface::Height * Scale;
    const auto at = [&](int x, int y) { return output.Pixels[static_cast<size_t>(y) * output.Width + x]; };
    const auto shows = [&](int left, int top, int pixel) {
      return at(left + pixel % Surface::Width * Scale, top + pixel / Surface::Width * Scale) ==
             WindowPalette[title[pixel]];
    };
    for (int top = 0; top + height <= output.Height; ++top)
      for (int left = 0; left + width <= output.Width; ++left) {
        // The title's first and last lit pixels, then the whole screen.
        if (!shows(left, top, first_lit) || !shows(left, top, last_lit)) continue;
        RgbImage window{width, height, {}};
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x) window.Pixels.push_back(at(left + x, top + y));
        const WindowPicture picture = PictureIn(window);
        if (picture.Screen == title) return picture.Screen;
      }
    return std::nullopt;
  };
  std::optional<Surface::Pixels> shown;
  const std::string file = dir + "/output.xwd";
  for (const auto end = Clock::now() + 30s; !shown && Clock::now() < end && program.Running();) {
    if (RunTool({"xwd", "-silent", "-root", "-out", file}, display).ExitCode != 0) continue;
    if (const std::optional<RgbImage> output = DecodeXwd(ReadFile(file))) shown = found_in(*output);
  }
  EXPECT_TRUE(shown) << "the title screen, 2 x 2 output pixels to each of its own, is nowhere on the output\n"
                     << ReadFile(dir + "/zor.err");
}

TEST(DesktopWithoutDisplay, SaysThatItNeedsVgaAndWhyThereIsNone) {
  const std::string dir = TempDir("no-display");
  ChildProcess zor(DesktopProgram({}, std::nullopt, dir));
  EXPECT_EQ(zor.Wait(20s), 1);
  EXPECT_EQ(ReadFile(dir + "/zor.out"), NoVga);
  const std::string err = ReadFile(dir + "/zor.err");
  EXPECT_TRUE(err.starts_with("zor: no display: ")) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_TRUE(err.ends_with("\n")) << err;
}

}  // namespace
