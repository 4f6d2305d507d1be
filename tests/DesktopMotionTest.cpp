// Motion in the window: a held press zooms frame by frame and a box glides, each frame
// presented the exact diagram of the window the presented log names; with motion off
// a box jumps. After a gesture only whole diagrams are presented.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DesktopWindow.h"
#include "PresentedFrames.h"
#include "TestSupport.h"
#include "XCloseRequest.h"
#include "ZoomKeys.h"
#include "hosts/desktop/PresentedLog.h"
#include "hosts/png/IndexedPng.h"

namespace {

constexpr const char* Settings = "V=64;N=300";
constexpr const char* ToDiagram = " L=2.8\rV=64\rN=300\rI\r";
const DiagramWindow First{2.8, 3, 1.5, 0};

struct DesktopWindowMotion : DesktopWindow {
  void Start(std::vector<std::string> arguments, const std::string& to_diagram) {
    arguments.insert(arguments.end(), {"--scale", "2", "--print-dir", dir + "/prints"});
    StartZor(arguments, {{"ZOR_PRESENTED_LOG", Log()}});
    TypeKeys(to_diagram);
    ExpectScreen(RunSession(to_diagram).Screens.at(to_diagram.size()), "the first diagram");
  }
  // Ends the program; the frames presented after its first diagram.
  std::vector<PresentedFrame> Close() {
    EXPECT_TRUE(RequestWindowClose(display, window));
    EXPECT_EQ(zor->Wait(20s), 0);
    std::vector<PresentedFrame> frames = ReadPresented(Log());
    const auto first = std::find_if(frames.begin(), frames.end(), [](const PresentedFrame& f) { return f.Window; });
    frames.erase(frames.begin(), first);
    return frames;
  }
  // The diagram of a frame's window, through `zor --picture` at the screen's size.
  uint64_t PictureHash(const std::string& link, const std::string& settings) {
    const std::string file = dir + "/frame.png";
    fs::remove(file);
    const ToolRun run = RunTool({ZOR_DESKTOP_PATH, "--picture", file, "--picture-scale", "1", settings + ";" + link},
                                std::nullopt, 60s);
    EXPECT_EQ(run.ExitCode, 0) << link;
    const std::optional<Surface::Pixels> pixels = ScreenInPng(file);
    return pixels ? ScreenHash(*pixels) : 0;
  }
  // Several frames, spread over them, are the exact diagrams of their windows.
  void ExpectExactDiagrams(const std::vector<PresentedFrame>& frames, const std::string& settings) {
    for (size_t i = 0; i < frames.size(); i += std::max<size_t>(1, frames.size() / 4)) {
      SCOPED_TRACE(frames[i].Link);
      EXPECT_EQ(PictureHash(frames[i].Link, settings), frames[i].Hash);
    }
  }
  std::string Log() const { return dir + "/presented"; }
};

// Every frame presented is a whole diagram: none of the screens on the way (the
// command screen, a diagram half drawn).
void ExpectOnlyWholeDiagrams(const std::vector<PresentedFrame>& frames) {
  for (const PresentedFrame& frame : frames) EXPECT_TRUE(frame.Window) << "at " << frame.Ms << " ms";
}

// The frames from the one after `from` to the one that first shows `to`, each window once.
std::vector<PresentedFrame> Between(const std::vector<PresentedFrame>& frames, size_t from, const DiagramWindow& to) {
  std::vector<PresentedFrame> way;
  for (size_t i = from + 1; i < frames.size(); ++i) {
    if (!frames[i].Window || *frames[i].Window == *frames[i - 1].Window) continue;
    way.push_back(frames[i]);
    if (*frames[i].Window == to) break;
  }
  return way;
}

double Width(const DiagramWindow& w) { return w.Right - w.Left; }

TEST_F(DesktopWindowMotion, AHeldPressZoomsFrameByFrameAboutThePointerAndBackUndoesItAtOnce) {
  Start({}, ToDiagram);
  const ScreenPixel pointer{212, 180};
  Xdotool(At(pointer));
  Xdotool({"mousedown", "1"});
  std::this_thread::sleep_for(1500ms);
  Xdotool({"mouseup", "1"});
  std::this_thread::sleep_for(500ms);
  const std::vector<PresentedFrame> in = ReadPresented(Log());
  Xdotool({"mousedown", "3"});
  std::this_thread::sleep_for(800ms);
  Xdotool({"mouseup", "3"});
  std::this_thread::sleep_for(500ms);
  const size_t after_in = ReadPresented(Log()).size();
  // Back: to before the zoom out, then before the zoom in.
  Xdotool({"click", "3"});
  std::this_thread::sleep_for(1000ms);
  const size_t after_back = ReadPresented(Log()).size();
  Xdotool({"click", "3"});
  ExpectScreen(RunSession(ToDiagram).Screens.at(std::string(ToDiagram).size()), "back at the first diagram");
  const std::vector<PresentedFrame> frames = Close();
  ExpectOnlyWholeDiagrams(frames);

  std::vector<PresentedFrame> zooming_in, zooming_out;
  const size_t skipped = ReadPresented(Log()).size() - frames.size();
  for (size_t i = 1; i < frames.size(); ++i) {
    if (!frames[i].Window || *frames[i].Window == *frames[i - 1].Window) continue;
    if (i + skipped < in.size())
      zooming_in.push_back(frames[i]);
    else if (i + skipped < after_in)
      zooming_out.push_back(frames[i]);
  }
  ASSERT_GE(zooming_in.size(), 30u) << "diagrams in about 1.2 s of zooming";
  const double k = ColumnK(First, pointer.X), y = RowY(First, pointer.Y);
  DiagramWindow last = First;
  for (const PresentedFrame& frame : zooming_in) {
    SCOPED_TRACE(frame.Link);
    EXPECT_LT(Width(*frame.Window), Width(last));
    EXPECT_NEAR(ColumnK(*frame.Window, pointer.X), k, 1e-12);
    EXPECT_NEAR(RowY(*frame.Window, pointer.Y), y, 1e-12);
    last = *frame.Window;
  }
  // Two a second, by the time held: 1.2 s give about 2.3; a slow frame does not slow it.
  const double magnified = Width(First) / Width(last);
  EXPECT_GT(magnified, 1.8);
  EXPECT_LT(magnified, 3.2);
  ASSERT_GE(zooming_out.size(), 10u);
  for (const PresentedFrame& frame : zooming_out) {
    EXPECT_GT(Width(*frame.Window), Width(last)) << frame.Link;
    last = *frame.Window;
  }
  // The first Back goes to where the zoom out began, the second to the first diagram.
  EXPECT_EQ(*frames[after_back - skipped - 1].Window, *zooming_in.back().Window);
  EXPECT_EQ(*frames.back().Window, First);
  ExpectExactDiagrams(zooming_in, Settings);
}

TEST_F(DesktopWindowMotion, ABoxGlidesThroughSeveralFramesToItsExactWindowUnlessMotionIsOff) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    const char* settings_file;
    std::string to_diagram, settings;
    DiagramWindow first;
    bool glides;
  } cases[] = {
      {"gliding", {}, "", ToDiagram, Settings, First, true},
      {"motion off", {"--motion", "off"}, "", ToDiagram, Settings, First, false},
      {"motion off in the settings file", {}, "motion = off\n", ToDiagram, Settings, First, false},
      {"the heaviest diagram", {}, "", HeaviestDiagram, "M;V=32767;N=32767", {0, 3, 1.5, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path settings = fs::path(dir) / "config/zor/zor.conf";
    fs::create_directories(settings.parent_path());
    std::ofstream(settings) << c.settings_file;
    Start(c.arguments, c.to_diagram);
    const DiagramWindow box = BoxIn(c.first, 150, 100, 260, 190);
    // One xdotool run, so that the press moves long before it could become a held zoom.
    std::vector<std::string> drag = At({150, 100});
    drag.insert(drag.end(), {"mousedown", "1"});
    const std::vector<std::string> to = At({260, 190});
    drag.insert(drag.end(), to.begin(), to.end());
    drag.insert(drag.end(), {"mouseup", "1"});
    Xdotool(drag);
    ExpectScreen(RunSession(c.to_diagram + TypedFor(box)).Screens.back(), "the box's diagram");
    const std::vector<PresentedFrame> frames = Close();
    ExpectOnlyWholeDiagrams(frames);
    const std::vector<PresentedFrame> way = Between(frames, 0, box);
    ASSERT_FALSE(way.empty());
    EXPECT_EQ(*way.back().Window, box);
    if (c.glides) {
      EXPECT_GE(way.size(), 4u) << "frames on the way";
      for (size_t i = 1; i < way.size(); ++i) EXPECT_LT(Width(*way[i].Window), Width(*way[i - 1].Window));
    } else {
      EXPECT_EQ(way.size(), 1u) << way.front().Link;
    }
    ExpectExactDiagrams(way, c.settings);
  }
}

}  // namespace
