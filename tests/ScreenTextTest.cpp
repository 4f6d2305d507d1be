/*
 * Checks that the screen's text record agrees with the pixels drawn, first on a bare surface and
 * then through whole sessions. The surface cases draw directly and compare runs with their
 * positions. The session cases feed keys to a headless machine, which hands over its screen at
 * each key read, and compare the texts alone. In both, the order of the runs counts as well as
 * their content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CommandScreen.h"
#include "hosts/headless/HeadlessPlatform.h"
#include "platform/Bgi.h"
#include "platform/ScreenText.h"
#include "platform/Surface.h"

namespace {

std::vector<std::string> TextsOf(const std::vector<ScreenText::Run>& runs) {
  std::vector<std::string> texts;
  for (const ScreenText::Run& run : runs) texts.push_back(run.Text);
  return texts;
}

TEST(ScreenText, FollowsWhatTheFontDrawsBlanksAndClears) {
  using Draw = std::function<void(Surface&)>;
  // Each expected run gives the top left corner of its first character's cell, then the text. At
  // normal size a cell is 8 by 8 pixels, so in the case at x 628 the A ends at 635, while the B
  // would need columns 636 to 643 and the screen ends at 639.
  const struct {
    const char* what;
    Draw draw;
    std::vector<ScreenText::Run> runs;
  } cases[] = {
      {"one line", [](Surface& s) { s.OutTextXY(10, 20, "ZOR 1.0"); }, {{10, 20, "ZOR 1.0"}}},
      {"characters written one by one make one line",
       [](Surface& s) {
         // Each OutText moves the current position on by its width, so the three characters land
         // at x 320, 328 and 336 and touch.
         s.MoveTo(320, 310);
         for (const char* c : {"L", "=", "2"}) s.OutText(c);
       },
       {{320, 310, "L=2"}}},
      {"lines apart on one row stay apart",
       [](Surface& s) {
         s.OutTextXY(0, 0, "AB");
         // AB ends at column 15, so the empty cell from 16 to 23 keeps CD a run of its own.
         s.OutTextXY(24, 0, "CD");
       },
       {{0, 0, "AB"}, {24, 0, "CD"}}},
      {"large text, centred",
       [](Surface& s) {
         s.SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 2);
         s.SetTextJustify(bgi::CenterText, bgi::CenterText);
         // Size 2 makes cells of 16 pixels, so ZOR covers 48 by 16. The run is recorded by its
         // corner, not by the centre point passed here.
         s.OutTextXY(319, 140, "ZOR");
       },
       {{296, 132, "ZOR"}}},
      {"vertical text reads upward from its first character",
       [](Surface& s) {
         s.SetTextStyle(bgi::DefaultFont, bgi::VertDir, 1);
         // The 1 is lowest, at y 16, with the 2 at 8 and the 3 at 0. The run takes its position
         // from the 1.
         s.OutTextXY(20, 0, "123");
       },
       {{12, 16, "123"}}},
      {"a character not wholly on the screen is not there",
       [](Surface& s) { s.OutTextXY(628, 0, "ABC"); },
       {{628, 0, "A"}}},
      {"a blanked cell takes its character away",
       [](Surface& s) {
         s.OutTextXY(0, 0, "ABC");
         // Bar includes both corners, so it covers the whole cell of the C, columns 16 to 23, and
         // leaves the B, which ends at 15.
         s.Bar(16, 0, 24, 8);
       },
       {{0, 0, "AB"}}},
      {"a character written again keeps its place in the order",
       [](Surface& s) {
         s.OutTextXY(0, 0, "Left: 1");
         s.OutTextXY(0, 20, "Right: 2");
         // This wipes the 1 at x 48 and the 2 at x 56. Only the first line is then rewritten, and
         // it must still come before the second.
         s.Bar(48, 0, 100, 30);
         s.OutTextXY(0, 0, "Left: 3");
       },
       {{0, 0, "Left: 3"}, {0, 20, "Right:"}}},
      {"a blank written over a character leaves it",
       [](Surface& s) {
         s.OutTextXY(0, 0, "AB");
         // The font paints only lit pixels, so a blank changes nothing on the screen and the A
         // stays.
         s.OutTextXY(0, 0, " ");
       },
       {{0, 0, "AB"}}},
      {"a cleared screen has none",
       [](Surface& s) {
         s.OutTextXY(0, 0, "AB");
         s.ClearViewPort();
         s.OutTextXY(8, 8, "C");
       },
       {{8, 8, "C"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new display and surface for each case keep text, style and justification from carrying
    // over.
    HeadlessDisplay display(AdapterKind::Vga);
    Surface screen(display);
    int16_t driver = bgi::Detect, mode = 0;
    screen.InitGraph(driver, mode, "");
    c.draw(screen);
    EXPECT_EQ(screen.Texts().Runs(), c.runs);
  }
}

// The texts at every key read of a session on the headless machine.
std::vector<std::vector<std::string>> SessionTexts(const std::string& keys) {
  std::vector<std::vector<std::string>> texts;
  std::istringstream key_stream(keys);
  std::ostringstream out;
  HeadlessOptions options;
  // Runs before the key takes effect, so an entry shows the result of the keys before it. The last
  // entry comes from the read that finds the input used up, and shows what the final key did.
  options.OnKeyRead = [&texts](int, const Surface& screen) { texts.push_back(TextsOf(screen.Texts().Runs())); };
  HeadlessMachine machine(options, key_stream, out);
  machine.Run();
  return texts;
}

TEST(ScreenText, HoldsTheTitleTheCommandScreenAndTheWarningInTheOrderTheyAreDrawn) {
  const std::vector<std::vector<std::string>> texts = SessionTexts(CommandKeys({"L=2.8"}) + "FOO\r");
  // Stops the test here if no key was read, since front and back of an empty vector are undefined.
  ASSERT_GE(texts.size(), 1U);
  EXPECT_EQ(texts.front(), (std::vector<std::string>{"ZOR 1.0", "An Experiment in Bifurcation",
                                                     "(c) 2026 The ZOR developers", "Press any key or 'Q' to quit."}));
  // The last read: the entry error's key.
  const std::vector<std::string> panel = {"ZOR 1.0",
                                          "(c) 2026 The ZOR developers",
                                          "Commands:",
                                          " ",
                                          "Defaults",
                                          "Iterate",
                                          "Quit",
                                          " ",
                                          "Enter a command or new parameter : ",
                                          " parameter=value",
                                          "Current Parameters",
                                          "Left:    2.80000",
                                          "Right:   3.00000",
                                          "Top:     1.50000",
                                          "Bottom:  0.00000",
                                          "iNvis:   1",
                                          "Visible: 1",
                                          "Seed:    0.20000",
                                          "FM:      1.00000",
                                          "Color:   Off",
                                          "Grid:    Off",
                                          "Mode:    Points",
                                          "Print:   No",
                                          "y = x + k*x*(1-(m*x))"};
  std::vector<std::string> error = panel;
  // The typed FOO and the message after it touch on one row, so they form a single run, drawn
  // last.
  error.push_back("FOO  Entry error - press a key...");
  EXPECT_EQ(texts.back(), error);
  // The window warning, over the diagram's frame.
  const std::vector<std::string> warning = SessionTexts(CommandKeys({"T=0", "I"})).back();
  // T=0 equals the default Bottom of 0, which makes the window empty. With the warning as first
  // run, no text of the command screen is left.
  EXPECT_EQ(warning.front(), "Warning!  Invalid window coordinates.");
  EXPECT_EQ(warning.back(), "              Press a key....");
  // Typed, deleted and typed again, the line is as the screen shows it.
  EXPECT_EQ(SessionTexts(CommandKeys({}) + "AB\bC").back().back(), "AC");
}

}  // namespace
