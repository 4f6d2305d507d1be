// Ctrl+F12 in the window: the way from where exploring began to the diagram on view,
// as an animated PNG in the print folder.
#include <gmock/gmock.h>

#include "DesktopWindow.h"
#include "NeededTools.h"
#include "XCloseRequest.h"
#include "ZoomKeys.h"
#include "diagram/DiagramPicture.h"
#include "diagram/Sweep.h"
#include "state/ParameterSet.h"

namespace {

// The length of this string is also an index: Screens[n] of a headless session is the screen after
// n keys, so Screens[ToDiagram.size()] is the first diagram even when more keys follow.
const std::string ToDiagram = " L=2.8\rV=64\rN=300\rC\rI\r";
// Has to be the window those keys lead to, since the notches are reckoned from it and the movie's
// first frame is compared with it.
const DiagramWindow First{2.8, 3, 1.5, 0};

// Draws the expected frame in this process, with the values ToDiagram types and only the window
// swapped; the scale passed has to equal --movie-scale.
std::string RgbOfPicture(const DiagramWindow& window, int scale) {
  return RgbOf(DrawPicture(WithWindow(ValuesOf({"V=64", "N=300", "C"}), window), scale, MachinePlan()).Pixels());
}

// The finished title also carries the movie's name but ends with ": saved", so the percent sign is
// what tells a movie still being made.
bool Progressing(const std::string& title) {
  return title.find("zor-movie-") != std::string::npos && title.ends_with(" %");
}

TEST_F(DesktopWindow, CtrlF12SavesTheWayFromWhereExploringBeganToTheDiagramOnView) {
  NEEDS_TOOLS("python3");
  // Same point and count as the mousemove and the two clicks below; TypedFor turns the window into
  // keys, so the headless session ends on the diagram the wheel should reach.
  const DiagramWindow zoomed = Notches(First, 320, 120, 2);
  const Session headless = RunSession(ToDiagram + TypedFor(zoomed));
  const fs::path folder = TempDir("movies");
  StartZor({"--scale", "1", "--print-dir", folder, "--movie-scale", "2"});
  TypeKeys(ToDiagram);
  ExpectScreen(headless.Screens[ToDiagram.size()], "the first diagram");
  Xdotool({"key", "ctrl+F12"});
  EXPECT_THAT(TitleUntil([](const std::string& t) { return t.find("a movie") != std::string::npos; }),
              testing::EndsWith(" - a movie goes from where exploring began to here: zoom or move first"));
  // The notice goes before the movie's progress can show.
  TitleUntil([](const std::string& t) { return t.find("a movie") == std::string::npos; }, 30s);
  Xdotool({"mousemove", "--window", std::to_string(window), "320", "120"});
  // Button 4 is the wheel turned up in X, one notch a click.
  Xdotool({"click", "--repeat", "2", "--delay", "60", "4"});
  ExpectScreen(headless.Screens.back(), "two notches in");
  Xdotool({"key", "ctrl+F12"});
  TitleUntil(Progressing);
  // Meanwhile the window answers, and the key starts no second movie.
  Xdotool({"key", "ctrl+F12"});
  const std::string title = TitleUntil([](const std::string& t) { return t.ends_with(": saved"); }, 60s);
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);

  // One file shows that neither the refused press nor the one during the making left a movie of
  // its own.
  const std::vector<fs::path> files = FilesIn(folder);
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files[0].filename().string();
  EXPECT_THAT(name, testing::MatchesRegex("zor-movie-[0-9]{8}-[0-9]{6}\\.png"));
  EXPECT_THAT(title, testing::EndsWith(" - " + files[0].stem().string() + ": saved"));
  EXPECT_THAT(ReadFile(dir + "/zor.err"), testing::HasSubstr("zor: movie saved as " + files[0].string() + "\n"));
  const std::string frames = TempDir("movie-frames");
  const ToolRun decoded = DecodeApng(files[0].string(), frames);
  ASSERT_EQ(decoded.ExitCode, 0);
  EXPECT_EQ(decoded.Out, "240 frames, loop 1, 33.333 ms each\n") << "8 s at 30 frames a second";
  EXPECT_TRUE(ReadFile(frames + "/0000.rgb") == RgbOfPicture(First, 2)) << "the first frame: where exploring began";
  // Frames count from 0, so the last of 240 is 0239.
  EXPECT_TRUE(ReadFile(frames + "/0239.rgb") == RgbOfPicture(zoomed, 2)) << "the last: the diagram on view";
}

// A close while the movie is made ends the program as usual and leaves nothing.
TEST_F(DesktopWindow, ClosingTheWindowWhileAMovieIsMadeLeavesNoFile) {
  const DiagramWindow zoomed = Notches(First, 320, 120, 1);
  const Session headless = RunSession(ToDiagram + TypedFor(zoomed));
  const fs::path folder = TempDir("movies-closed");
  StartZor({"--scale", "1", "--print-dir", folder, "--movie-scale", "8"});
  TypeKeys(ToDiagram);
  ExpectScreen(headless.Screens[ToDiagram.size()], "the first diagram");
  Xdotool({"mousemove", "--window", std::to_string(window), "320", "120"});
  Xdotool({"click", "4"});
  ExpectScreen(headless.Screens.back(), "a notch in");
  Xdotool({"key", "ctrl+F12"});
  // The close has to come after the making has begun, else an empty folder would prove nothing.
  TitleUntil(Progressing);
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
  EXPECT_TRUE(FilesIn(folder).empty()) << testing::PrintToString(FilesIn(folder));
}

}  // namespace
