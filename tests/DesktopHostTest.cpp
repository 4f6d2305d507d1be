// The desktop program in a virtual X display: keys typed as a user would, the
// window read back and compared with what the headless host shows for the same keys.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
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
#include "CupsScheduler.h"
#include "Deadline.h"
#include "DesktopWindow.h"
#include "FifoPrinter.h"
#include "NeededTools.h"
#include "NotificationBus.h"
#include "PdfRendering.h"
#include "SilentService.h"
#include "TestSupport.h"
#include "XCloseRequest.h"
#include "XWindowProperties.h"
#include "XwdImage.h"
#include "ZoomKeys.h"
#include "hosts/desktop/NoticeBar.h"
#include "hosts/png/IndexedPng.h"
#include "hosts/printer/PagePreview.h"
#include "platform/Surface.h"

namespace {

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
    ASSERT_EQ(files.size(), 3u);
    const fs::path& document = files[0];
    const fs::path& page = files[1];
    const fs::path& raw = files[2];
    EXPECT_EQ(raw.extension(), ".prn");
    EXPECT_TRUE(raw.filename().string().starts_with("zor-print-")) << raw;
    EXPECT_EQ(page, fs::path(raw).replace_extension(".png"));
    EXPECT_EQ(document, fs::path(raw).replace_extension(".pdf"));
    EXPECT_EQ(ReadFile(raw), headless.Printer);
    const std::optional<IndexedImage> preview = ReadIndexedPng(page);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->Width, 1530);
    EXPECT_EQ(ReadFile(dir + "/zor.err"),
              "zor: printout saved as " + raw.string() + ", " + page.string() + " and " + document.string() + "\n");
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

// A beep is 200 ms of tone at 48 kHz: a run of samples that are not silence, as many
// beeps as its length holds, so that beeps back to back count one by one.
int Beeps(const std::vector<int16_t>& samples) {
  constexpr double BeepSamples = 48000 * 0.2;
  int beeps = 0;
  for (size_t i = 0; i < samples.size();) {
    const auto sound = std::find_if(samples.begin() + i, samples.end(), [](int16_t s) { return s != 0; });
    const auto silence = std::find(sound, samples.end(), 0);
    if (sound != silence) beeps += std::max(1, static_cast<int>(std::lround((silence - sound) / BeepSamples)));
    i = silence - samples.begin();
  }
  return beeps;
}

// A printer on a FIFO that takes nothing for a while: the window answers all the
// while, and after the timeout the printout ends as for a printer fault, with the
// bytes sent so far, one beep, and the session going on. A printer that goes away
// ends it so at once, and one that keeps taking bytes, however slowly, never does.
TEST_F(DesktopWindow, APrinterThatDoesNotAnswerNeverFreezesTheWindow) {
  const std::string to_diagram = " L=2.8\rV=64\rC\rI\r";
  const std::string meanwhile = "L=2.9\r";  // typed while the program waits for the printer
  const std::string after = "\x1bQ\rq";
  const Session headless = RunSession(to_diagram + "P" + meanwhile + after);
  ASSERT_EQ(headless.ExitCode, 0);
  const std::string& stream = headless.Printer;
  const std::string waiting = "ZOR 1.0 - waiting for the printer";
  const std::string unanswered = ": the printer did not answer for 3 s";
  const struct {
    const char* name;
    std::optional<ReadPlan> reader;
    bool waits;  // the title says so while the program waits
    const char* timeout;
    std::string fault;  // what the program says after "could not send the printout to DEVICE"; none when sent
  } cases[] = {
      {"nobody reads", std::nullopt, true, "3", unanswered},
      {"the reader takes half and stops", ReadPlan{.FirstBytes = stream.size() / 2}, true, "3", unanswered},
      {"the reader takes half and goes away", ReadPlan{.FirstBytes = stream.size() / 2, .CloseAtStop = true}, false,
       "3", ": broken pipe"},
      // The last 40 kB through a FIFO that holds 4 kB, 2 kB every 0.15 s: three times the
      // timeout in all, and longer than it for each piece the program writes.
      {"a slow but steady reader",
       ReadPlan{.FirstBytes = stream.size() - 40960,
                .PieceBytes = 2048,
                .Pause = 150ms,
                .StopAfter = stream.size(),
                .PipeBytes = 4096},
       true, "1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.waits) {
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
    StartZor({"--scale", "1", "--printer", printer.Path, "--printer-timeout", c.timeout},
             {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", samples_file}});
    TypeKeys(to_diagram);
    ExpectScreen(headless.Screens[to_diagram.size()], "the diagram");
    TypeKeys("P");
    if (c.waits) {
      ASSERT_TRUE(TitleBecomes(waiting));
    }
    TypeKeys(meanwhile);
    ExpectScreen(headless.Screens[to_diagram.size() + 1 + meanwhile.size()],
                 "the command screen after the keys typed while the program printed");
    EXPECT_TRUE(TitleBecomes("ZOR 1.0", 10s)) << "once the notice has gone";
    TypeKeys(after);
    EXPECT_EQ(zor->Wait(20s), 0);
    const std::string& taken = printer.Finish();
    // Only the program's own lines: SDL's disk audio driver announces itself there too.
    std::istringstream err_lines(ReadFile(dir + "/zor.err"));
    std::string err;
    for (std::string line; std::getline(err_lines, line);)
      if (line.starts_with("zor: ")) err += line + "\n";
    if (c.fault.empty()) {
      EXPECT_TRUE(taken == stream) << taken.size() << " of " << stream.size() << " bytes";
      EXPECT_EQ(err, "zor: printout sent to " + printer.Path + "\n");
      EXPECT_EQ(Beeps(Samples(samples_file)), 0);
      continue;
    }
    EXPECT_LT(taken.size(), stream.size());
    if (c.reader) {
      EXPECT_GE(taken.size(), c.reader->FirstBytes);
    }
    EXPECT_TRUE(stream.starts_with(taken)) << "what the printer took is the beginning of the printout";
    EXPECT_EQ(err, "zor: could not send the printout to " + printer.Path + c.fault + "\n");
    EXPECT_EQ(Beeps(Samples(samples_file)), 1);
  }
}

// An entry error beeps before it shows: 200 ms of a 200 Hz square wave, or of
// silence when there is no audio device, which the program tells once as the window
// opens, in a line of its own, the sound library saying nothing.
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
    // Said as the window opens, before any beep.
    if (!c.heard) {
      EXPECT_TRUE(TitleBecomes("ZOR 1.0 - " + silent));
    }
    TypeKeys(" X");
    ExpectScreen(headless.Screens[keys.size() - 1], "the typed line");
    const auto pressed = Clock::now();
    TypeKeys("\r");
    ExpectScreen(entry_error, "the entry error");
    EXPECT_GE(Clock::now() - pressed, 200ms);
    if (!c.heard) {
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

// Without --scale the window is the screen at the largest whole scale that fits the
// display, at most 3.
TEST_F(DesktopWindow, WithoutAScaleTakesTheLargestThatFitsTheDisplay) {
  const struct {
    const char* display;
    int scale;
  } cases[] = {{"1600x1200x24", 2}, {"1000x1300x24", 1}, {"2600x2000x24", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    StartXvfb(c.display);
    StartZor({});
    const std::optional<RgbImage> shot = WindowShot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(std::pair(shot->Width, shot->Height), std::pair(Surface::Width * c.scale, Surface::Height * c.scale));
    ASSERT_TRUE(RequestWindowClose(display, window));
    EXPECT_EQ(zor->Wait(20s), 0);
  }
}

// Where a smaller window cannot show each screen pixel whole, the screen keeps its
// 4:3 shape, as large as fits and centred, with black beside it; each pixel there
// must still show one of the screen pixels around the place it samples. Pixels on the
// edge of the screen's place may be either.
int PixelsNotFromTheScreen(const RgbImage& shot, const Surface::Pixels& screen) {
  const int width = std::min(shot.Width, shot.Height * Surface::Width / Surface::Height);
  const int height = std::min(shot.Height, shot.Width * Surface::Height / Surface::Width);
  const int left = (shot.Width - width) / 2, top = (shot.Height - height) / 2;
  int wrong = 0;
  for (int y = 0; y < shot.Height; ++y)
    for (int x = 0; x < shot.Width; ++x) {
      const Rgb& pixel = shot.Pixels[y * shot.Width + x];
      const int wx = x - left, wy = y - top;
      if (wx < -1 || wy < -1 || wx > width || wy > height) {
        wrong += pixel != Rgb{0, 0, 0};
        continue;
      }
      if (wx <= 0 || wy <= 0 || wx >= width - 1 || wy >= height - 1) continue;
      bool found = false;
      for (int sy = std::max(wy * Surface::Height / height - 1, 0);
           !found && sy <= std::min((wy + 1) * Surface::Height / height, Surface::Height - 1); ++sy)
        for (int sx = std::max(wx * Surface::Width / width - 1, 0);
             !found && sx <= std::min((wx + 1) * Surface::Width / width, Surface::Width - 1); ++sx)
          found = VgaPalette[PixelAt(screen, sx, sy)] == pixel;
      wrong += !found;
    }
  return wrong;
}

TEST_F(DesktopWindow, HasTheIconAndShowsTheWholeScreenInASmallerWindow) {
  const Session headless = RunSession("");
  StartZor({"--scale", "1"});
  ExpectScreen(headless.Screens[0], "the title screen");

  // The installed icon, its transparent background too: no black block on a dark panel.
  const std::optional<WindowIconImage> icon = WindowIcon(display, window);
  const std::optional<IndexedImage> installed = ReadIndexedPng(fs::path(ZOR_SOURCE_DIR) / "data/icons/zor-64.png");
  ASSERT_TRUE(icon && installed);
  ASSERT_EQ(std::pair(icon->Colours.Width, icon->Colours.Height), std::pair(installed->Width, installed->Height));
  for (size_t i = 0; i < icon->Colours.Pixels.size(); ++i) {
    const uint8_t index = installed->Pixels[i];
    ASSERT_EQ(icon->Colours.Pixels[i], installed->Palette[index]) << "icon pixel " << i;
    ASSERT_EQ(icon->Alpha[i], index < installed->Alpha.size() ? installed->Alpha[index] : 255) << "icon pixel " << i;
  }
  EXPECT_EQ(icon->Alpha[0], 0) << "the corner is transparent";
  EXPECT_EQ(MinimumWindowSize(display, window), (WindowSize{320, 240}));

  // As wide as 4:3, wider and taller; the last one would hold the screen whole, were it as wide as it is tall.
  for (const auto& [width, height] :
       {std::pair(400, 300), std::pair(500, 300), std::pair(300, 500), std::pair(500, 700)}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    Xdotool({"windowsize", std::to_string(window), std::to_string(width), std::to_string(height)});
    std::optional<RgbImage> shot;
    const auto end = Clock::now() + WindowWait;
    while (Clock::now() < end) {
      shot = WindowShot();
      if (shot && shot->Width == width && shot->Height == height &&
          PixelsNotFromTheScreen(*shot, headless.Screens[0]) == 0)
        break;
    }
    ASSERT_TRUE(shot);
    ASSERT_EQ(std::pair(shot->Width, shot->Height), std::pair(width, height));
    EXPECT_EQ(PixelsNotFromTheScreen(*shot, headless.Screens[0]), 0);
  }
}

// A display too small for the screen at its own size gets the largest 4:3 window that
// fits, the whole screen in it, never one whose bottom rows are off the display.
TEST_F(DesktopWindow, FitsADisplaySmallerThanTheScreen) {
  StartXvfb("600x400x24");
  const Session headless = RunSession("q");
  StartZor({});
  std::optional<RgbImage> shot;
  for (const auto end = Clock::now() + WindowWait; Clock::now() < end;) {
    shot = WindowShot();
    if (shot && PixelsNotFromTheScreen(*shot, headless.Screens[0]) == 0) break;
  }
  ASSERT_TRUE(shot);
  EXPECT_EQ(std::pair(shot->Width, shot->Height), std::pair(532, 399));
  EXPECT_EQ(PixelsNotFromTheScreen(*shot, headless.Screens[0]), 0);
}

// scripts/run builds the release tree and starts its program. Here its build tool
// does nothing, so that it starts the program as built and no test waits for a build.
// The printouts go where they go from a menu: into the pictures folder, not the caller's.
TEST_F(DesktopWindow, StartedByScriptsRunPrintsIntoThePicturesFolder) {
  const fs::path program = fs::path(ZOR_SOURCE_DIR) / "build" / "release" / "zor";
  if (!fs::exists(program)) GTEST_SKIP() << "scripts/run starts " << program << ", which is not built";
  const fs::path tools = TempDir("no-build");
  std::ofstream(tools / "cmake") << "#!/bin/sh\n";
  fs::permissions(tools / "cmake", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  const std::string keys = " I\r";
  const Session headless = RunSession(keys + "P");
  const fs::path caller = TempDir("caller");
  const fs::path home = TempDir("home");
  ChildSettings settings = DesktopProgram(
      {"--scale", "1"}, display, dir,
      {{"PATH", tools.string() + ":" + (path ? path : "")}, {"HOME", home}, {"XDG_CONFIG_HOME", home / ".config"}});
  settings.Argv[0] = fs::path(ZOR_SOURCE_DIR) / "scripts" / "run";
  settings.WorkDir = caller;
  StartProgram(settings);
  TypeKeys(keys + "P");
  ExpectScreen(headless.Screens.back(), "the command screen after printing");
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
  EXPECT_TRUE(fs::is_empty(caller));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(home / "Pictures" / "ZOR")) names.push_back(entry.path().extension());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".pdf", ".png", ".prn"}));
}

// Without --print-dir the printouts go into ZOR in the pictures folder that the XDG
// configuration names, or in ~/Pictures; a folder named with --print-dir is made too,
// and so is the folder for a screenshot taken before any printout.
TEST_F(DesktopWindow, MakesThePrintFolderWhenTheFirstPrintoutNeedsIt) {
  const std::string keys = " I\r";
  const Session headless = RunSession(keys + "P");
  const fs::path home = TempDir("home");
  const struct {
    const char* name;
    std::string user_dirs;  // $XDG_CONFIG_HOME/user-dirs.dirs; none when empty
    std::vector<std::string> options;
    fs::path folder;
    bool screenshot = false;  // F12 on the diagram, in place of P
  } cases[] = {
      {"the configured pictures folder",
       "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       {},
       home / "Bilder" / "ZOR"},
      {"an absolute pictures folder",
       "XDG_PICTURES_DIR=\"" + (home / "photos").string() + "\"\n",
       {},
       home / "photos" / "ZOR"},
      {"no configuration", "", {}, home / "Pictures" / "ZOR"},
      {"a folder named on the command line",
       "",
       {"--print-dir", home / "new" / "deep" / "prints"},
       home / "new" / "deep" / "prints"},
      {"a screenshot first", "", {}, home / "Pictures" / "ZOR", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    if (!c.user_dirs.empty()) std::ofstream(home / ".config" / "user-dirs.dirs") << c.user_dirs;
    std::vector<std::string> options{"--scale", "1"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    StartZor(options, {{"HOME", home}, {"XDG_CONFIG_HOME", home / ".config"}});
    EXPECT_EQ(WindowTitle(), "ZOR 1.0") << "a folder that can be made is not reported";
    EXPECT_FALSE(fs::exists(c.folder)) << "made only when needed";
    TypeKeys(keys);
    ExpectScreen(headless.Screens[keys.size()], "the diagram");
    if (c.screenshot) {
      Xdotool({"key", "F12"});
    } else {
      TypeKeys("P");
      ExpectScreen(headless.Screens.back(), "the command screen after printing");
    }
    const std::string title = TitleUntil([](const std::string& t) { return t.ends_with(": saved"); });
    ASSERT_TRUE(RequestWindowClose(display, window));
    EXPECT_EQ(zor->Wait(20s), 0);
    const std::string name = c.screenshot ? "zor-screen-" : "zor-print-";
    EXPECT_TRUE(title.starts_with("ZOR 1.0 - " + name)) << title;
    const std::string said = ReadFile(dir + "/zor.err");
    EXPECT_TRUE(said.starts_with(std::string("zor: ") + (c.screenshot ? "screenshot" : "printout") + " saved as " +
                                 (c.folder / name).string()))
        << said;
    ASSERT_TRUE(fs::is_directory(c.folder));
    EXPECT_EQ(std::distance(fs::directory_iterator(c.folder), fs::directory_iterator()), c.screenshot ? 1 : 3);
  }
}

// A program started from a menu has no terminal: what printing did shows in the title.
TEST_F(DesktopWindow, SaysInTheTitleWhyNothingWasPrintedAndWhereAPrintoutWasSaved) {
  const std::string keys = " I\r";
  const Session headless = RunSession(keys + "P");
  const std::string plain = "ZOR 1.0";
  const auto showing = [](const std::string& part) {
    return [part](const std::string& title) { return title.find(part) != std::string::npos; };
  };

  // Told once at start-up, and again when a printout finds that the folder cannot be made.
  std::ofstream(fs::path(dir) / "plain-file") << "x";
  const fs::path missing = fs::path(dir) / "plain-file" / "prints";
  StartZor({"--scale", "1", "--print-dir", missing});
  const std::string reason = missing.string() + ": the folder cannot be created";
  EXPECT_EQ(TitleUntil(showing(reason)), plain + " - printouts cannot be saved in " + reason) << "at start-up";
  EXPECT_EQ(TitleUntil([&](const std::string& title) { return title == plain; }, 10s), plain) << "a few seconds later";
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
  const std::string saved = TitleUntil(showing(": saved"));
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(printouts)) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 3u);
  const std::string saved_line = "printout saved as " + files[2] + ", " + files[1] + " and " + files[0];
  EXPECT_EQ(saved, plain + " - " + fs::path(files[2]).stem().string() + ": saved") << "named by its name";
  EXPECT_EQ(ReadFile(dir + "/zor.err"), "zor: " + saved_line + "\n");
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
  const std::string title = TitleUntil([](const std::string& t) { return t.ends_with(": saved"); });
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
  EXPECT_THAT(title, testing::AnyOf(testing::EndsWith(" - " + shots[0].stem().string() + ": saved"),
                                    testing::EndsWith(" - " + shots[1].stem().string() + ": saved")));

  // A folder that cannot be made: the title says so, and nothing is made.
  std::ofstream(printouts / "plain-file") << "x";
  const fs::path missing = printouts / "plain-file" / "gone";
  StartZor({"--scale", "1", "--print-dir", missing});
  Xdotool({"key", "F12"});
  const std::string refused =
      "ZOR 1.0 - could not save the screenshot in " + missing.string() + ": the folder cannot be created";
  EXPECT_EQ(TitleUntil([&](const std::string& t) { return t == refused; }), refused);
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
  EXPECT_FALSE(fs::exists(missing));
}

// Where the pointer goes in the window to be over a screen pixel: the screen scaled
// by a whole factor where it fits, scaled down where it does not, centred.
struct ScreenPlace {
  double Scale = 1;
  int Left = 0;
  int Top = 0;
  std::vector<std::string> At(ScreenPixel pixel, unsigned long window) const {
    // Inside the pixel's block; for a window scaled down, its first window pixel.
    const auto to = [&](int p, int offset) {
      return std::to_string(offset + static_cast<int>(std::ceil((p + 0.5) * Scale - 0.5)));
    };
    return {"mousemove", "--window", std::to_string(window), to(pixel.X, Left), to(pixel.Y, Top)};
  }
};

ScreenPlace PlaceIn(int width, int height) {
  double scale = std::min(static_cast<double>(width) / Surface::Width, static_cast<double>(height) / Surface::Height);
  if (scale >= 1) scale = std::floor(scale);
  return {scale, (width - static_cast<int>(Surface::Width * scale)) / 2,
          (height - static_cast<int>(Surface::Height * scale)) / 2};
}

// The screen with a box's outline in white and black dashes, as the window shows a box being marked.
Surface::Pixels WithBox(Surface::Pixels screen, int left, int top, int right, int bottom) {
  const auto dash = [&](int x, int y) { screen[y * Surface::Width + x] = (x + y) / 4 % 2 == 0 ? 15 : 0; };
  for (int x = left; x <= right; ++x) dash(x, top), dash(x, bottom);
  for (int y = top + 1; y < bottom; ++y) dash(left, y), dash(right, y);
  return screen;
}

// Pointing types for the user: a box dragged over the diagram gives the very screens
// that typing its window gives, and a right click the window before. A click, Escape
// while dragging and a drag on the command screen type nothing.
TEST_F(DesktopWindow, ABoxDraggedOverTheDiagramZoomsAsTypingItsWindowDoes) {
  const std::string to_diagram = " L=2.8\rV=64\rC\rI\r";
  // Corners on multiples of 8, which a window scaled to 5/8 can point at.
  const ScreenPixel from{400, 304}, to{104, 48};
  const std::string zoom = TypedFor(BoxIn({2.8, 3.0, 1.5, 0.0}, 104, 48, 400, 304));
  const std::string back = TypedFor({2.8, 3.0, 1.5, 0.0});
  const std::string again = "xI\r";
  const Session headless = RunSession(to_diagram + zoom + back + again);
  const Surface::Pixels& first = headless.Screens[to_diagram.size()];
  const Surface::Pixels& zoomed = headless.Screens[to_diagram.size() + zoom.size()];
  const Surface::Pixels& backed = headless.Screens[to_diagram.size() + zoom.size() + back.size()];
  const Surface::Pixels& command = headless.Screens[to_diagram.size() + zoom.size() + back.size() + 1];
  ASSERT_NE(first, zoomed);
  ASSERT_EQ(first, backed);
  const struct {
    const char* name;
    std::vector<std::string> options;
    std::optional<std::pair<int, int>> resized;
  } cases[] = {
      {"scale 1", {"--scale", "1"}, std::nullopt},
      {"scale 2", {"--scale", "2"}, std::nullopt},
      // As full screen shows it: a whole factor and a black border around.
      {"letterboxed", {"--scale", "1"}, std::pair(1400, 1000)},
      {"scaled down", {"--scale", "1"}, std::pair(400, 300)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartZor(c.options);
    TypeKeys(to_diagram);
    ExpectScreen(first, "the diagram");
    const auto resize = [&](std::pair<int, int> size) {
      Xdotool({"windowmove", std::to_string(window), "0", "0"});
      Xdotool({"windowsize", std::to_string(window), std::to_string(size.first), std::to_string(size.second)});
    };
    if (c.resized) resize(*c.resized);
    std::optional<RgbImage> shot;
    const auto end = Clock::now() + WindowWait;
    while (Clock::now() < end &&
           (!(shot = WindowShot()) || (c.resized && std::pair(shot->Width, shot->Height) != *c.resized)))
      std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(shot);
    const ScreenPlace place = PlaceIn(shot->Width, shot->Height);
    const bool small = shot->Width < Surface::Width;

    Xdotool(place.At(from, window));
    Xdotool({"mousedown", "1"});
    Xdotool(place.At({250, 200}, window));
    Xdotool(place.At(to, window));
    if (!small) ExpectScreen(WithBox(first, 104, 48, 400, 304), "the box while it is dragged");
    Xdotool({"mouseup", "1"});
    if (small) resize({Surface::Width, Surface::Height});
    ExpectScreen(zoomed, "the diagram of the box");
    const ScreenPlace shown = small ? PlaceIn(Surface::Width, Surface::Height) : place;

    Xdotool(shown.At({300, 200}, window));
    Xdotool({"click", "1"});
    Xdotool({"mousedown", "1"});
    Xdotool(shown.At({302, 202}, window));
    Xdotool({"mouseup", "1"});
    Xdotool(shown.At({300, 200}, window));
    Xdotool({"mousedown", "1"});
    Xdotool(shown.At({500, 400}, window));
    ExpectScreen(WithBox(zoomed, 300, 200, 500, 400), "the box before Escape");
    Xdotool({"key", "Escape"});
    ExpectScreen(zoomed, "the diagram after Escape");
    Xdotool({"mouseup", "1"});
    Xdotool({"click", "3"});
    ExpectScreen(backed, "the diagram before the zoom");
    Xdotool({"click", "3"});  // no zoom before that one: nothing
    TypeKeys("x");
    ExpectScreen(command, "the command screen");
    Xdotool(shown.At(to, window));
    Xdotool({"mousedown", "1"});
    Xdotool(shown.At(from, window));
    Xdotool({"mouseup", "1"});
    Xdotool({"click", "3"});
    TypeKeys("I\r");
    ExpectScreen(headless.Screens.back(), "the diagram typed on the command screen");
    ASSERT_TRUE(RequestWindowClose(display, window));
    EXPECT_EQ(zor->Wait(20s), 0);
  }
}

// On a Wayland output that doubles everything (weston, drawing into the X server), the
// window is drawn in the output's own pixels: two by two of them for each screen pixel,
// each block one palette colour, not a blurred enlargement by the compositor; with
// --scale N, N x N of them.
TEST_F(DesktopWindow, IsSharpOnAWaylandOutputThatDoublesEverything) {
  // 800 x 600 of the compositor's units: the X server's 1600 x 1200 pixels.
  StartWeston(800, 600, 2);
  // The pointer out of the way, in the output's corner.
  RunTool({"xdotool", "mousemove", "1599", "1199"}, display);
  const Surface::Pixels title = RunSession("q").Screens.at(0);
  const struct {
    const char* name;
    std::vector<std::string> options;
    int scale;  // output pixels across each screen pixel
  } cases[] = {{"the largest scale that fits", {}, 2}, {"--scale 1", {"--scale", "1"}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> environment = wayland_environment;
    environment.emplace_back("SDL_VIDEODRIVER", "wayland");
    ChildProcess program(DesktopProgram(c.options, std::nullopt, dir, environment));
    std::optional<std::pair<int, int>> shown;
    for (const auto end = Clock::now() + WindowWait; !shown && Clock::now() < end && program.Running();)
      if (const std::optional<RgbImage> output = DisplayShot()) shown = ScreenOnOutput(*output, title, c.scale);
    EXPECT_TRUE(shown) << "the title screen, " << c.scale << " x " << c.scale
                       << " output pixels to each of its own, is nowhere on the output\n"
                       << ReadFile(dir + "/zor.err");
  }
}

// The files of the one printout saved in a folder, in the order the notice names them.
std::vector<fs::path> SavedPrintout(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  if (files.size() == 3) std::swap(files[0], files[2]);  // .prn, .png, .pdf
  return files;
}

// A printer queue of the system's printing service: a scheduler of the test's own,
// whose queue writes what it is sent into a file.
TEST_F(DesktopWindow, PrintsOnAPrinterQueueAsThePagesPdf) {
  NEEDS_TOOLS("cupsd", "lpstat", "pdftoppm");
  const std::string to_diagram = " L=2.8\rV=64\rC\rI\r";
  const Session headless = RunSession(to_diagram + "P");
  CupsScheduler cups;
  std::string why;
  ASSERT_TRUE(cups.Started(why)) << why;
  // The scheduler's queue is its default; no configuration of this machine's CUPS client counts.
  const fs::path client = TempDir("cups-client");
  const struct {
    const char* queue;
    int job;
  } cases[] = {{CupsScheduler::Queue, 1}, {"default", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queue);
    fs::remove(cups.Dir + "/printed");
    const fs::path printouts = TempDir(std::string("queued-") + c.queue);
    StartZor({"--scale", "1", "--print-dir", printouts, "--print-to", c.queue, "--printer-timeout", "10"},
             {{"CUPS_SERVER", cups.Socket}, {"CUPS_SERVERROOT", client}, {"HOME", client}});
    TypeKeys(to_diagram);
    ExpectScreen(headless.Screens[to_diagram.size()], "the diagram");
    TypeKeys("P");
    ExpectScreen(headless.Screens[to_diagram.size() + 1], "the command screen after printing");
    const std::string title = TitleUntil([](const std::string& t) { return t.find(" as job ") != std::string::npos; });
    const std::string printed = cups.Printed(20s);
    ASSERT_TRUE(RequestWindowClose(display, window));
    EXPECT_EQ(zor->Wait(20s), 0);

    const std::vector<fs::path> files = SavedPrintout(printouts);
    ASSERT_EQ(files.size(), 3u);
    const std::string said = "printout saved as " + files[0].string() + ", " + files[1].string() + " and " +
                             files[2].string() + "; sent to " + CupsScheduler::Queue + " as job " +
                             std::to_string(c.job);
    EXPECT_EQ(title, "ZOR 1.0 - " + files[0].stem().string() + ": saved, sent to " + CupsScheduler::Queue + " as job " +
                         std::to_string(c.job));
    EXPECT_EQ(ReadFile(dir + "/zor.err"), "zor: " + said + "\n");
    ASSERT_FALSE(printed.empty()) << "nothing reached the queue's device";
    EXPECT_TRUE(printed == ReadFile(files[2])) << "the queue was sent the saved PDF";
    const fs::path arrived = fs::path(dir) / "arrived.pdf";
    std::ofstream(arrived, std::ios::binary) << printed;
    const std::optional<IndexedImage> page = ReadIndexedPng(files[1]);
    ASSERT_TRUE(page);
    EXPECT_EQ(DotsUnlikeThePage(arrived, *page), 0);
  }
}

// Each way a printout can fail to reach the queue is told, within the timeout, while
// the window lives on; the files are saved all the same.
TEST_F(DesktopWindow, SaysWhyAPrinterQueueDidNotTakeThePrintout) {
  NEEDS_TOOLS("cupsd", "lpstat");
  const std::string to_diagram = " L=2.8\rV=64\rC\rI\r";
  const std::string meanwhile = "L=2.9\r";  // typed while the job is handed over
  const Session headless = RunSession(to_diagram + "P" + meanwhile);
  CupsScheduler cups;
  CupsScheduler stopped("stopped-cups");
  std::string why;
  ASSERT_TRUE(cups.Started(why)) << why;
  ASSERT_TRUE(stopped.Started(why)) << why;
  stopped.Stop();
  const SilentService silent(dir + "/silent.sock");
  ASSERT_TRUE(silent.Listening);
  const struct {
    const char* name;
    std::string server;
    std::string queue;
    std::string notice;  // after the files' names
  } cases[] = {
      {"unknown queue", cups.Socket, "no-such-queue", ": saved, could not send it to no-such-queue: no such printer"},
      {"stopped scheduler", stopped.Socket, CupsScheduler::Queue,
       std::string(": saved, could not send it to ") + CupsScheduler::Queue + ": the printing service at " +
           stopped.Socket + " does not answer"},
      {"scheduler that never answers", silent.Path, CupsScheduler::Queue,
       std::string(": saved, could not send it to ") + CupsScheduler::Queue +
           ": the printing service did not answer for 3 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path printouts = TempDir("not-queued");
    StartZor({"--scale", "1", "--print-dir", printouts, "--print-to", c.queue, "--printer-timeout", "3"},
             {{"CUPS_SERVER", c.server}});
    TypeKeys(to_diagram);
    ExpectScreen(headless.Screens[to_diagram.size()], "the diagram");
    TypeKeys("P");
    const auto printed = Clock::now();
    TypeKeys(meanwhile);
    ExpectScreen(headless.Screens.back(), "the command screen after the keys typed meanwhile");
    const std::string title =
        TitleUntil([&](const std::string& t) { return t.find(c.notice) != std::string::npos; }, 10s);
    EXPECT_LT(Clock::now() - printed, 8s) << "told within the timeout";
    EXPECT_NE(title.find(c.notice), std::string::npos) << title;
    EXPECT_TRUE(title.starts_with("ZOR 1.0 - zor-print-")) << title;
    ASSERT_TRUE(RequestWindowClose(display, window));
    EXPECT_EQ(zor->Wait(5s), 0);
    EXPECT_EQ(SavedPrintout(printouts).size(), 3u);
  }
}

// What the program said on standard error, without its name: its notices.
std::vector<std::string> NoticesIn(const std::string& err) {
  std::vector<std::string> notices;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("zor: ")) notices.push_back(line.substr(5));
  return notices;
}

// Every notice also goes to the desktop's notification service: a saved screenshot
// and printout, a folder found unusable at start-up and a printout that failed.
TEST_F(DesktopWindow, TellsTheDesktopsNotificationServiceEachNotice) {
  NEEDS_TOOLS("dbus-daemon");
  NotificationBus bus;
  std::string why;
  ASSERT_TRUE(bus.Started(why)) << why;
  const std::string keys = " L=2.8\rV=64\rC\rI\r";
  const Session headless = RunSession(keys + "P");
  const fs::path printouts = TempDir("notified");
  std::ofstream(printouts / "plain-file") << "x";
  std::vector<std::string> told;
  for (const fs::path& folder : {printouts, printouts / "plain-file" / "prints"}) {
    SCOPED_TRACE(folder);
    StartZor({"--scale", "1", "--print-dir", folder}, {{"DBUS_SESSION_BUS_ADDRESS", bus.Address}});
    TypeKeys(keys);
    ExpectScreen(headless.Screens[keys.size()], "the diagram");
    Xdotool({"key", "F12"});
    TitleUntil([](const std::string& t) {
      return t.find(" the screenshot") != std::string::npos || t.find("zor-screen-") != std::string::npos;
    });
    TypeKeys("P");
    ExpectScreen(headless.Screens[keys.size() + 1], "the command screen after printing");
    TitleUntil([](const std::string& t) {
      return t.find("the printout") != std::string::npos || t.find("zor-print-") != std::string::npos;
    });
    ASSERT_TRUE(RequestWindowClose(display, window));
    EXPECT_EQ(zor->Wait(20s), 0);
    const std::vector<std::string> notices = NoticesIn(ReadFile(dir + "/zor.err"));
    told.insert(told.end(), notices.begin(), notices.end());
  }
  ASSERT_EQ(told.size(), 5u) << "a screenshot and a printout saved; unusable at start-up, neither saved";
  EXPECT_TRUE(told[1].starts_with("printout saved as " + (printouts / "zor-print-").string())) << told[1];
  EXPECT_TRUE(told[2].starts_with("printouts cannot be saved in ")) << told[2];
  EXPECT_EQ(bus.Bodies(told.size(), 10s), told);
}

// A session bus that is not there: the program goes on as without notifications,
// and closes at once. (A bus that never answers is met in DesktopNotifications' own
// test: SDL itself waits for such a bus as the window is made.)
TEST_F(DesktopWindow, GoesOnAsBeforeWithoutASessionBus) {
  const std::string keys = " I\r";
  const Session headless = RunSession(keys + "P");
  {
    const fs::path printouts = TempDir("unnotified");
    StartZor({"--scale", "1", "--print-dir", printouts},
             {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir + "/no-bus"}});
    TypeKeys(keys + "P");
    ExpectScreen(headless.Screens.back(), "the command screen after printing");
    const std::string title =
        TitleUntil([](const std::string& t) { return t.find("zor-print-") != std::string::npos; }, 10s);
    EXPECT_TRUE(title.starts_with("ZOR 1.0 - zor-print-")) << title;
    Xdotool({"key", "F12"});
    EXPECT_NE(TitleUntil([](const std::string& t) { return t.find("zor-screen-") != std::string::npos; }, 10s)
                  .find("zor-screen-"),
              std::string::npos);
    ASSERT_TRUE(RequestWindowClose(display, window));
    const auto asked = Clock::now();
    EXPECT_EQ(zor->Wait(5s), 0);
    EXPECT_LT(Clock::now() - asked, 2s) << "closing the window";
    EXPECT_EQ(NoticesIn(ReadFile(dir + "/zor.err")).size(), 2u);
  }
}

// In full screen no title is seen: the notice shows over the screen's bottom rows for
// its few seconds, and then the window shows the program's screen alone again. A
// notice about a screen that does not change (a screenshot of a diagram) shows at once too.
TEST_F(DesktopWindow, DrawsTheNoticeOverTheScreenInFullScreenForItsTime) {
  const std::string keys = " I\r";
  const Session headless = RunSession(keys + "P");
  const struct {
    const char* name;
    bool screenshot;  // F12, or else P
    const char* told;
    const Surface::Pixels& under;  // the screen under the notice
  } cases[] = {
      {"a printout", false, "zor-print-", headless.Screens.back()},
      {"a screenshot of the diagram", true, "zor-screen-", headless.Screens[keys.size()]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path printouts = TempDir("full-screen");
    StartZor({"--fullscreen", "--print-dir", printouts});
    // What a window manager does with a full-screen window; the test's X server has none.
    Xdotool({"windowmove", std::to_string(window), "0", "0"});
    Xdotool({"windowsize", std::to_string(window), "1600", "1200"});
    TypeKeys(keys);
    ExpectScreen(headless.Screens[keys.size()], "the diagram in full screen");
    if (c.screenshot)
      Xdotool({"key", "F12"});
    else
      TypeKeys("P");
    const std::string title = TitleUntil([&](const std::string& t) { return t.find(c.told) != std::string::npos; });
    const auto told = Clock::now();
    const std::string prefix = "ZOR 1.0 - ";
    ASSERT_TRUE(title.starts_with(prefix + c.told)) << title;
    Surface::Pixels with_notice = c.under;
    DrawNoticeBar(with_notice, title.substr(prefix.size()));
    ExpectScreen(with_notice, "the notice over the screen");
    EXPECT_LT(Clock::now() - told, 4s) << "the notice was seen in time";
    ExpectScreen(c.under, "the screen once the notice has gone", 10s);
    EXPECT_GE(Clock::now() - told, 4s) << "the notice stays for its time";
    ASSERT_TRUE(RequestWindowClose(display, window));
    EXPECT_EQ(zor->Wait(20s), 0);
  }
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
