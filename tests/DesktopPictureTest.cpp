// Shift+F12 in the window: the diagram on view, computed afresh at a larger size.
#include <gmock/gmock.h>

#include <algorithm>

#include "DesktopWindow.h"
#include "TestMachine.h"
#include "XCloseRequest.h"
#include "diagram/Sweep.h"
#include "hosts/desktop/Screenshot.h"
#include "hosts/printer/PictureImage.h"
#include "state/ParameterSet.h"

namespace {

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
  const IndexedImage expected = PictureImage(ValuesOf({"L=2.8", "V=64", "C"}), 2, MachinePlan());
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

// The window is kept alive through the whole picture: after each band of columns as
// it is computed, and after each chunk of the file as it is encoded and written.
TEST(DesktopPicture, KeepsTheWindowAliveAfterEachBandAndEachChunk) {
  const fs::path folder = TempDir("picture-alive");
  const ParameterSet p = ValuesOf({"L=2.9", "R=3", "V=3000", "C"});
  int bands = 0;
  PictureImage(p, 4, MachinePlan(), [&bands] { ++bands; });
  TestMachine machine;
  std::vector<DesktopNotice> told;
  const Screenshot screenshot(folder, machine.screen, p, [&told](const DesktopNotice& n) { told.push_back(n); });
  int calls = 0;
  screenshot.TakePicture(4, MachinePlan(), [&calls] { ++calls; });
  const std::vector<fs::path> files = FilesIn(folder);
  ASSERT_EQ(files.size(), 1u);
  const std::string png = ReadFile(files[0].string());
  int chunks = 0;
  for (size_t at = 8; at + 12 <= png.size(); ++chunks) {
    const auto byte = [&](size_t i) { return size_t{static_cast<uint8_t>(png[at + i])}; };
    at += (byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3)) + 12;
  }
  EXPECT_GT(bands, 1);
  EXPECT_GT(chunks, 4 + 1);
  EXPECT_GE(calls, bands + chunks) << bands << " bands and " << chunks << " chunks";
  ASSERT_EQ(told.size(), 1u);
}

size_t LinesIn(const std::string& file) {
  const std::string text = ReadFile(file);
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The largest, heaviest picture takes a while: the window goes on presenting the screen
// as it is made, and Shift+F12 pressed again meanwhile starts no other.
TEST_F(DesktopWindow, WhileAPictureIsMadeTheWindowGoesOnAndShiftF12StartsNoOther) {
  const fs::path folder = TempDir("pictures-pressed");
  const std::string log = dir + "/presented";
  StartZor({"--scale", "1", "--print-dir", folder, "--picture-scale", "8"}, {{"ZOR_PRESENTED_LOG", log}});
  const std::string keys = " L=2.9\rR=3\rN=32767\rV=32767\rC\rM\rI\r";
  const Session headless = RunSession(keys + "x");
  TypeKeys(keys);
  ExpectScreen(headless.Screens[keys.size()], "the diagram");
  const size_t presented_before = LinesIn(log);
  Xdotool({"key", "shift+F12", "sleep", "0.04", "key", "shift+F12", "sleep", "0.04", "key", "shift+F12"});
  TitleUntil([](const std::string& t) { return t.ends_with(": saved"); }, 60s);
  const size_t presented_while_made = LinesIn(log) - presented_before;
  // The key is read once no picture is under way any more.
  TypeKeys("x");
  ExpectScreen(headless.Screens[keys.size() + 1], "the command screen");
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
  EXPECT_EQ(FilesIn(folder).size(), 1u) << "pictures for three presses of Shift+F12 during one";
  EXPECT_GE(presented_while_made, 3u) << "screens presented while the picture was made";
}

}  // namespace
