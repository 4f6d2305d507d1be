// The desktop program in a virtual X display: keys typed as a user would, the
// window read back and compared with what the headless host shows for the same keys.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "TestSupport.h"
#include "XCloseRequest.h"
#include "XwdImage.h"
#include "hosts/png/IndexedPng.h"
#include "platform/Surface.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* NoVga = "Graphics initialization failed.  This program requires VGA.\n";
constexpr uint8_t NotInPalette = 0xFF;

// The program as the tests start it. SDL loads libdbus, whose global allocations
// stay until the process ends and cannot be told apart from leaks in a sanitized
// build; memory errors are still caught there.
ChildSettings DesktopProgram(std::vector<std::string> arguments, std::optional<std::string> display,
                             const std::string& dir) {
  arguments.insert(arguments.begin(), ZOR_DESKTOP_PATH);
  return {.Argv = std::move(arguments),
          .Display = std::move(display),
          .OutFile = dir + "/zor.out",
          .ErrFile = dir + "/zor.err",
          .Environment = {{"ASAN_OPTIONS", "detect_leaks=0"}}};
}

Surface::Pixels ToIndices(const RgbImage& shot) {
  Surface::Pixels indices{};
  for (size_t i = 0; i < indices.size(); ++i) {
    const auto found = std::find(VgaPalette.begin(), VgaPalette.end(), shot.Pixels[i]);
    indices[i] = found == VgaPalette.end() ? NotInPalette : static_cast<uint8_t>(found - VgaPalette.begin());
  }
  return indices;
}

// How far a Lines-mode diagram has come: its polyline lights every column from the
// left up to the one being drawn, and nothing of the inside beyond it. Nothing when
// the screen is not such a diagram.
std::optional<int> ColumnsDrawn(const Surface::Pixels& screen) {
  const auto lit = [&](int x) { return CountPixels(screen, x, 1, x, Surface::Height - 2, 0) < Surface::Height - 2; };
  int drawn = 1;
  while (drawn < Surface::Width - 1 && lit(drawn)) ++drawn;
  for (int x = drawn; x < Surface::Width - 1; ++x)
    if (lit(x)) return std::nullopt;
  return drawn > 1 ? std::optional<int>(drawn - 1) : std::nullopt;
}

class DesktopWindow : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
      if (!ProgramOnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    dir = TempDir("desktop");
    StartXvfb();
  }

  void TearDown() override {
    if (HasFailure() && zor) std::cerr << "zor's standard error:\n" << ReadFile(dir + "/zor.err");
  }

  void StartXvfb() {
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    // Xvfb picks a free display number and writes it to the descriptor.
    xvfb = std::make_unique<ChildProcess>(ChildSettings{
        .Argv = {"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
        .ErrFile = dir + "/xvfb.err",
        .KeepFd = ends[1]});
    close(ends[1]);
    std::string number;
    pollfd ready{ends[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 20000) == 1 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start: " << ReadFile(dir + "/xvfb.err");
    display = ":" + number;
  }

  void StartZor(const std::vector<std::string>& arguments) {
    zor = std::make_unique<ChildProcess>(DesktopProgram(arguments, display, dir));
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end && zor->Running()) {
      const ToolRun search = RunTool({"xdotool", "search", "--onlyvisible", "--name", "^ZOR 1\\.0$"}, display);
      if (search.ExitCode == 0 && !search.Out.empty()) {
        window = std::stoul(search.Out);
        RunTool({"xdotool", "windowfocus", "--sync", std::to_string(window)}, display);
        return;
      }
      std::this_thread::sleep_for(100ms);
    }
    FAIL() << "no window titled \"ZOR 1.0\" appeared";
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

  std::optional<Surface::Pixels> Screenshot() {
    const std::string file = dir + "/shot.xwd";
    if (RunTool({"xwd", "-silent", "-id", std::to_string(window), "-out", file}, display).ExitCode != 0)
      return std::nullopt;
    const std::optional<RgbImage> shot = DecodeXwd(ReadFile(file));
    if (!shot || shot->Width != Surface::Width || shot->Height != Surface::Height) return std::nullopt;
    return ToIndices(*shot);
  }

  // Waits for the window to show the screen; on a timeout, says how it differs.
  void ExpectScreen(const Surface::Pixels& expected, const char* what) {
    std::optional<Surface::Pixels> shot;
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end) {
      shot = Screenshot();
      if (shot == expected) return;
      std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(shot) << "no screenshot of the window for " << what;
    int differing = 0, first = -1;
    for (size_t i = 0; i < expected.size(); ++i)
      if ((*shot)[i] != expected[i]) {
        if (first < 0) first = static_cast<int>(i);
        ++differing;
      }
    FAIL() << what << ": " << differing << " pixels differ, the first at (" << first % Surface::Width << ", "
           << first / Surface::Width << ")";
  }

  std::optional<fs::path> WaitForFile(const std::string& extension) {
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end) {
      for (const auto& entry : fs::directory_iterator(printouts))
        if (entry.path().extension() == extension && entry.path().filename().string().starts_with("zor-print-"))
          return entry.path();
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  std::string dir;
  std::string printouts;
  std::string display;
  std::unique_ptr<ChildProcess> xvfb;
  std::unique_ptr<ChildProcess> zor;
  unsigned long window = 0;
};

TEST_F(DesktopWindow, ShowsWhatTheHeadlessHostShowsAndPrintsItToTheSpool) {
  const std::string to_diagram = " L=2.8\rV=64\rC\rI\r";
  const std::string after = "p\x1bQ\rq";
  const Session headless = RunSession(to_diagram + after);
  ASSERT_EQ(headless.ExitCode, 0);
  ASSERT_GT(headless.Screens.size(), to_diagram.size() + 1);
  ASSERT_FALSE(headless.Printer.empty());
  printouts = TempDir("printouts");

  StartZor({"--scale", "1", "--print-dir", printouts});
  TypeKeys(to_diagram);
  ExpectScreen(headless.Screens[to_diagram.size()], "the diagram");
  TypeKeys("p");
  const std::optional<fs::path> raw = WaitForFile(".prn");
  const std::optional<fs::path> page = WaitForFile(".png");
  ASSERT_TRUE(raw && page) << "no printout in " << printouts;
  ExpectScreen(headless.Screens[to_diagram.size() + 1], "the command screen after printing");
  EXPECT_EQ(ReadFile(*raw), headless.Printer);
  const std::optional<IndexedImage> preview = ReadIndexedPng(*page);
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->Width, 1530);

  TypeKeys("\x1bQ\rq");
  EXPECT_EQ(zor->Wait(20s), 0);
  EXPECT_EQ(ReadFile(dir + "/zor.out"), "");
  EXPECT_EQ(ReadFile(dir + "/zor.err"),
            "zor: printout saved as " + raw->string() + " and " + page->string() + "\n");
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

TEST_F(DesktopWindow, RepaintsDuringALongDiagramAndClosesAtOnce) {
  StartZor({"--scale", "1"});
  TypeKeys(" M\rV=32767\rN=32767\rI\r");
  std::vector<int> progress;
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (progress.size() < 2 && std::chrono::steady_clock::now() < end) {
    const std::optional<Surface::Pixels> shot = Screenshot();
    const std::optional<int> drawn = shot ? ColumnsDrawn(*shot) : std::nullopt;
    if (drawn && *drawn < Surface::Width - 40 && (progress.empty() || *drawn > progress.back()))
      progress.push_back(*drawn);
  }
  ASSERT_EQ(progress.size(), 2u) << "the window never showed the diagram growing";

  ASSERT_TRUE(RequestWindowClose(display, window));
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(zor->Wait(5s), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);
}

TEST(DesktopWithoutDisplay, SaysThatItNeedsVgaAndWhyThereIsNone) {
  const std::string dir = TempDir("no-display");
  ChildProcess zor(DesktopProgram({}, std::nullopt, dir));
  EXPECT_EQ(zor.Wait(20s), 0);
  EXPECT_EQ(ReadFile(dir + "/zor.out"), NoVga);
  const std::string err = ReadFile(dir + "/zor.err");
  EXPECT_NE(err.find("zor: no display: "), std::string::npos) << err;
}

}  // namespace
