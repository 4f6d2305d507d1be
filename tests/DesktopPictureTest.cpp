// Shift+F12 in the window: the diagram on view, computed afresh at a larger size.
#include <gmock/gmock.h>

#include "DesktopWindow.h"
#include "XCloseRequest.h"
#include "diagram/Sweep.h"
#include "hosts/printer/PictureImage.h"
#include "interaction/CommandLoop.h"
#include "state/ParameterSet.h"

namespace {

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(DesktopWindow, ShiftF12SavesThePictureOfTheDiagramOnViewBesideTheScreenshots) {
  const std::string keys = " L=2.8\rV=64\rC\rI\r";
  const Session headless = RunSession(keys + "x");
  const fs::path folder = TempDir("pictures");
  StartZor({"--scale", "1", "--print-dir", folder, "--picture-scale", "2"});
  // Not on the command screen: there is no diagram on view.
  TypeKeys(" ");
  Xdotool({"key", "shift+F12"});
  EXPECT_THAT(TitleUntil([](const std::string& t) { return t.find("a picture") != std::string::npos; }),
              testing::EndsWith(" - a picture is made of a diagram on view"));
  TypeKeys(keys.substr(1));
  ExpectScreen(headless.Screens[keys.size()], "the diagram");
  Xdotool({"key", "shift+F12"});
  const std::string title = TitleUntil([](const std::string& t) { return t.ends_with(": saved"); });
  // The diagram still waits for its key: the program never saw Shift+F12.
  TypeKeys("x");
  ExpectScreen(headless.Screens[keys.size() + 1], "the command screen");
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);

  const std::vector<fs::path> files = FilesIn(folder);
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files[0].filename().string();
  EXPECT_TRUE(name.starts_with("zor-picture-") && name.ends_with("-1280x960.png")) << name;
  EXPECT_THAT(title, testing::EndsWith(" - " + files[0].stem().string() + ": saved"));
  EXPECT_THAT(ReadFile(dir + "/zor.err"), testing::HasSubstr("zor: picture saved as " + files[0].string() + "\n"));
  const std::optional<IndexedImage> saved = ReadIndexedPng(files[0]);
  ASSERT_TRUE(saved);
  ParameterSet p{};
  LoadDefaults(p);
  for (const char* line : {"L=2.8", "V=64", "C"}) EnterCommandLine(p, line);
  const IndexedImage expected = PictureImage(p, 2, MachinePlan());
  EXPECT_EQ(std::pair(saved->Width, saved->Height), std::pair(expected.Width, expected.Height));
  EXPECT_TRUE(saved->Pixels == expected.Pixels);
  EXPECT_EQ(saved->DotsPerInch, 144);
  ASSERT_EQ(saved->Texts.size(), 1u);
  EXPECT_EQ(saved->Texts[0].Text, expected.Texts[0].Text);
}

// The largest, heaviest picture: a close while it is made ends the program as usual,
// and leaves the picture whole or not at all.
TEST_F(DesktopWindow, ClosesAsUsualWhileAPictureIsMade) {
  const fs::path folder = TempDir("pictures-closed");
  StartZor({"--scale", "1", "--print-dir", folder, "--picture-scale", "8"});
  const std::string keys = " L=2.9\rR=3\rN=32767\rV=32767\rC\rM\rI\r";
  const Session headless = RunSession(keys + "x");
  TypeKeys(keys);
  ExpectScreen(headless.Screens[keys.size()], "the diagram");
  Xdotool({"key", "shift+F12"});
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
  for (const fs::path& file : FilesIn(folder)) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(file.filename().string().starts_with("zor-picture-")) << "left behind";
    const std::optional<IndexedImage> saved = ReadIndexedPng(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(std::pair(saved->Width, saved->Height), std::pair(5120, 3840));
  }
}

}  // namespace
