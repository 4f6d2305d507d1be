// What the desktop program tells a user who has only its help at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TestSupport.h"
#include "hosts/desktop/DesktopPrinter.h"

namespace {

using namespace std::chrono_literals;

// Runs the built desktop program with --help as a child process, its output going to a file, and
// checks the text line by line. Splitting it into lines lets the tests look at the line below an
// option as well as the option's own. One test covers the layout and the keys; the other takes the
// printer timeout's default from a default-constructed PrintDestination and looks for it in the
// help, the manual page and the README. Changing that default therefore means changing those texts
// with it.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DesktopHelp, PutsEachOptionsDescriptionOnItsOwnLineAndListsKeysAndCommands) {
  const std::string out = TempDir("help") + "/out";
  ChildProcess zor({.Argv = {ZOR_DESKTOP_PATH, "--help"}, .OutFile = out});
  ASSERT_EQ(zor.Wait(20s), 0);
  const std::vector<std::string> lines = LinesOf(ReadFile(out));
  for (const char* option :
       {"--scale", "--fullscreen", "--print-dir", "--printer", "--print-to", "--help", "--version"}) {
    SCOPED_TRACE(option);
    const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      // The search for a space starts after the two-space indent, so the name keeps the indent and
      // ends before any argument. A line "  -h,--help" gives that whole text, which matches
      // through its ",--help" ending; an option without a short form has to match exactly.
      const std::string name = line.substr(0, line.find(' ', 2));
      return name == std::string("  ") + option || name.ends_with(std::string(",") + option);
    });
    ASSERT_NE(at, lines.end());
    ASSERT_NE(at + 1, lines.end());
    // A description is indented by exactly six spaces. A dash in the next column would mean that
    // another option follows and this one has no description.
    EXPECT_TRUE(at[1].starts_with("      ") && at[1][6] != ' ' && at[1][6] != '-') << at[1];
  }
  const auto starting = [&](const char* start) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); });
  };
  EXPECT_EQ(starting("Keys: "), 1);
  EXPECT_EQ(starting("Commands: "), 1);
  EXPECT_EQ(starting("Mouse: "), 1);
  // The host's own keys, which nothing on the screen tells of.
  std::string all;
  for (const std::string& line : lines) all += line + ' ';
  for (const char* key : {"Alt+Enter", "F12", "Ctrl+C"}) EXPECT_NE(all.find(key), std::string::npos) << key;
  for (const std::string& line : lines) EXPECT_LE(line.size(), 100u) << line;
}

// The default is the program's own; its help, its manual and the README give that one.
TEST(DesktopHelp, GivesThePrinterTimeoutsDefaultAsTheManualAndTheReadmeDo) {
  const std::string out = TempDir("help") + "/out";
  ChildProcess zor({.Argv = {ZOR_DESKTOP_PATH, "--help"}, .OutFile = out});
  ASSERT_EQ(zor.Wait(20s), 0);
  const std::string seconds = std::to_string(PrintDestination{}.DeviceTimeout.count());
  const std::vector<std::string> lines = LinesOf(ReadFile(out));
  const auto option = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& line) { return line.starts_with("  --printer-timeout "); });
  ASSERT_LT(option + 1, lines.end());
  EXPECT_TRUE(option[1].ends_with("(default: " + seconds + ")")) << option[1];
  const std::string source = ZOR_SOURCE_DIR;
  EXPECT_NE(ReadFile(source + "/data/zor.1").find("SECONDS (1 to 3600, default " + seconds + ")"), std::string::npos);
  // The table row and its default are searched for separately, so the wording between them may
  // change freely.
  EXPECT_NE(ReadFile(source + "/README.md").find("`--printer-timeout SECONDS` | with `--printer` or `--print-to`:"),
            std::string::npos);
  EXPECT_NE(ReadFile(source + "/README.md").find("has failed (1–3600; default " + seconds + ")"), std::string::npos);
}

// Options it cannot use are refused before any window is made: the program ends at
// once with 2, and says which and where to read more. (With no display, one that
// took them would end soon too, but with 1.)
TEST(DesktopHelp, RefusesOptionsItCannotUseBeforeMakingAWindow) {
  const std::string dir = TempDir("refused");
  const struct {
    std::vector<std::string> arguments;
    std::string said;  // the first line, after "zor: "
  } cases[] = {
      {{"--scale", "0"}, "--scale: Value 0 not in range 1 to 8"},
      {{"--scale", "9"}, "--scale: Value 9 not in range 1 to 8"},
      {{"--printer-timeout", "5"}, "--printer-timeout requires --printer or --print-to"},
      {{"--printer", dir + "/lp0", "--printer-timeout", "0"}, "--printer-timeout: Value 0 not in range 1 to 3600"},
      {{"--printer", dir + "/lp0", "--print-dir", dir}, "--print-dir excludes --printer"},
      {{"--print-to", "office", "--printer", dir + "/lp0"}, "--printer excludes --print-to"},
      {{"--bogus"}, "The following argument was not expected: --bogus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
    std::vector<std::string> argv{ZOR_DESKTOP_PATH};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    ChildProcess zor({.Argv = argv, .OutFile = dir + "/out", .ErrFile = dir + "/err"});
    EXPECT_EQ(zor.Wait(20s), 2);
    EXPECT_EQ(ReadFile(dir + "/err"), "zor: " + c.said + "\nRun with --help for more information.\n");
    EXPECT_EQ(ReadFile(dir + "/out"), "");
  }
}

}  // namespace
