// The orbit in the window: the title's values gain the reading of the column under the
// pointer, and F2 shows the orbit panel in a second window, the very pixels that
// zor --orbit saves as a picture, following the pointer until a click holds a column.
#include <gtest/gtest.h>

#include "DesktopWindow.h"
#include "ValuesLine.h"
#include "XCloseRequest.h"
#include "XWindowProperties.h"
#include "ZoomKeys.h"
#include "hosts/keys/LinkFragment.h"
#include "hosts/movie/MovieWay.h"
#include "state/ParameterSet.h"

namespace {

constexpr const char* OrbitTitle = "^ZOR 1\\.0 - orbit$";

class DesktopWindowOrbit : public DesktopWindow {
 protected:
  // Room for both windows at scale 2, side by side.
  void SetUp() override {
    DesktopWindow::SetUp();
    if (!IsSkipped() && !HasFatalFailure()) StartXvfb("3900x1100x24");
  }

  // The orbit's window while it is shown.
  std::optional<unsigned long> OrbitWindow() {
    const ToolRun search = RunTool({"xdotool", "search", "--onlyvisible", "--name", OrbitTitle}, display);
    if (search.ExitCode != 0 || search.Out.empty()) return std::nullopt;
    return std::stoul(search.Out);
  }

  unsigned long OrbitWindowShown() {
    const auto end = Clock::now() + WindowWait;
    while (Clock::now() < end) {
      if (const std::optional<unsigned long> orbit = OrbitWindow()) return *orbit;
      std::this_thread::sleep_for(50ms);
    }
    GiveUp(WindowWait, "the orbit's window", "none is shown");
  }

  void ExpectOrbitHidden() {
    const auto end = Clock::now() + WindowWait;
    while (OrbitWindow())
      if (Clock::now() >= end) GiveUp(WindowWait, "the orbit's window to go", "it is still shown");
  }

  // The panel that zor --orbit saves for the column of the fragment's diagram.
  Surface::Pixels PanelPicture(int column, const std::string& fragment) {
    const std::string file = dir + "/panel-" + std::to_string(++pictures) + ".png";
    const ToolRun run = RunTool({ZOR_DESKTOP_PATH, "--orbit", std::to_string(column), "--picture", file, fragment}, {});
    EXPECT_EQ(run.ExitCode, 0) << "zor --orbit " << column << ' ' << fragment;
    const std::optional<Surface::Pixels> pixels = ScreenInPng(file);
    if (!pixels) ADD_FAILURE() << "no 640 x 480 picture in " << file;
    return pixels.value_or(Surface::Pixels{});
  }

  // "ZOR 1.0 - k=… y=…  period 3  λ=…" for the pixel of the diagram drawn by these lines.
  static std::string TitleAt(ScreenPixel pixel, const std::vector<std::string>& lines) {
    return "ZOR 1.0 - " + ValuesLine(ValuesOf(lines), pixel);
  }

  int pictures = 0;
};

TEST_F(DesktopWindowOrbit, F2ShowsThePanelOfThePointersColumnUntilAClickHoldsOneAndAZoomLetsItGo) {
  const std::vector<std::string> lines{"L=2.8", "V=64", "N=300"};
  const std::string fragment = "L=2.8;V=64;N=300";
  const std::string keys = " L=2.8\rV=64\rN=300\rI\r";
  const Session headless = RunSession(keys);
  StartZor({"--scale", "2", "--print-dir", dir + "/prints"});
  TypeKeys(keys);
  ExpectScreen(headless.Screens[keys.size()], "the diagram");

  const ScreenPixel first{150, 200}, second{400, 120};
  Xdotool(At(first));
  EXPECT_TRUE(TitleBecomes(TitleAt(first, lines))) << WindowTitle();
  Xdotool({"key", "F2"});
  const unsigned long orbit = OrbitWindowShown();
  ExpectScreen(PanelPicture(first.X, fragment), "the panel of the pointer's column", WindowWait, orbit);
  const std::optional<WindowIconImage> icon = WindowIcon(display, orbit), main_icon = WindowIcon(display, window);
  ASSERT_TRUE(icon && main_icon);
  EXPECT_TRUE(icon->Colours.Pixels == main_icon->Colours.Pixels && icon->Alpha == main_icon->Alpha)
      << "the program's icon";
  // The program never saw F2: its diagram is still on view and waits for its key.
  ExpectScreen(headless.Screens[keys.size()], "the diagram after F2");

  // A click holds the column: the panel stays while the title follows the pointer.
  Xdotool({"click", "1"});
  Xdotool(At(second));
  EXPECT_TRUE(TitleBecomes(TitleAt(second, lines))) << WindowTitle();
  ExpectScreen(PanelPicture(first.X, fragment), "the held column's panel", WindowWait, orbit);
  // A click on the held column lets the panel follow again; another holds it there.
  Xdotool(At(first));
  Xdotool({"click", "1"});
  Xdotool(At(second));
  ExpectScreen(PanelPicture(second.X, fragment), "the panel following the pointer again", WindowWait, orbit);
  Xdotool({"click", "1"});
  Xdotool(At(first));
  EXPECT_TRUE(TitleBecomes(TitleAt(first, lines))) << WindowTitle();
  ExpectScreen(PanelPicture(second.X, fragment), "the panel held at the second column", WindowWait, orbit);

  // A notch in about the pointer: the held column lets go, and the panel follows the
  // pointer over the new diagram.
  const DiagramWindow zoomed = ZoomedBy({2.8, 3, 1.5, 0}, first.X, first.Y, 1.25);
  std::vector<std::string> zoomed_lines = lines;
  for (const std::string& line : LinesOfFragment(WindowLine(zoomed))) zoomed_lines.push_back(line);
  Xdotool({"click", "4"});
  EXPECT_TRUE(TitleBecomes(TitleAt(first, zoomed_lines), 20s)) << WindowTitle();
  const std::string zoomed_fragment = fragment + ";" + WindowLine(zoomed);
  ExpectScreen(PanelPicture(first.X, zoomed_fragment), "the panel after the zoom", WindowWait, orbit);

  // Closing the orbit's window hides it; F2 shows it again, and F2 hides it.
  ASSERT_TRUE(RequestWindowClose(display, orbit));
  ExpectOrbitHidden();
  EXPECT_TRUE(zor->Running());
  Xdotool({"key", "F2"});
  ExpectScreen(PanelPicture(first.X, zoomed_fragment), "the panel shown again", WindowWait, OrbitWindowShown());
  Xdotool({"key", "F2"});
  ExpectOrbitHidden();
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
}

// Shown and hidden while the heaviest diagram draws: the program never sees F2, and the
// panel follows the pointer once the diagram is on view.
TEST_F(DesktopWindowOrbit, ShownAndHiddenWhileADiagramDraws) {
  const std::string keys = HeaviestDiagram;
  const Session headless = RunSession(keys);
  StartZor({"--scale", "2", "--print-dir", dir + "/prints"});
  TypeKeys(" ");
  Xdotool({"key", "F2"});
  const unsigned long orbit = OrbitWindowShown();
  TypeKeys(keys.substr(1));
  Xdotool({"key", "F2"});
  ExpectOrbitHidden();
  Xdotool({"key", "F2"});
  EXPECT_EQ(OrbitWindowShown(), orbit);
  ExpectScreen(headless.Screens[keys.size()], "the heaviest diagram", 20s);
  const ScreenPixel at{320, 240};
  Xdotool(At(at));
  ExpectScreen(PanelPicture(at.X, "M;V=32767;N=32767"), "the heaviest diagram's panel", WindowWait, orbit);
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
}

}  // namespace
