// The desktop's settings file: what it sets, what the command line overrides, and the
// line a fault is on.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TestSupport.h"
#include "hosts/desktop/SettingsFile.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Options of the program's kinds: a number with a range, a flag, two that exclude each other.
struct Options {
  // The options added below write through references into this object's own fields, so it has to
  // stay where it was built for as long as App parses.
  CLI::App App;
  // Starts outside the accepted 1 to 8, so a test that reads 2 or 3 knows that a parse put it
  // there.
  int Scale = 0;
  bool FullScreen = false;
  std::string Dir = "default", Device, Queue;
  Options() {
    App.add_option("--scale", Scale)->check(CLI::Range(1, 8));
    App.add_flag("--fullscreen", FullScreen);
    CLI::Option* dir = App.add_option("--print-dir", Dir);
    // Only --print-dir is excluded here; --print-to stays free, which lets a test see one setting
    // dropped and another kept.
    App.add_option("--printer", Device)->excludes(dir);
    App.add_option("--print-to", Queue);
  }
};

// The stream is a temporary, closed at the end of its statement, so the text is on disk before the
// path is returned.
fs::path SettingsWith(const std::string& text) {
  const fs::path file = fs::path(TempDir("settings")) / "zor.conf";
  std::ofstream(file) << text;
  return file;
}

// Takes the arguments by value to put the program's name first, where argv[0] belongs. A fault in
// the file comes out as a SettingsError.
void Parse(Options& options, const fs::path& file, std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "zor");
  ParseWithSettings(options.App, static_cast<int>(arguments.size()), arguments.data(), file);
}

TEST(DesktopSettings, SetsTheLongOptionsUnderTheCommandLine) {
  // A comment, an empty line, an indented name and an equals sign without spaces, then values
  // holding a # and a space, which must survive whole.
  const std::vector<std::string> lines{
      "# printing from the menu", "", "  scale = 2", "fullscreen=yes", "print-dir = /srv/zor # prints",
      "print-to = Zor Pdf"};
  // A file saved on Windows ends its lines with a carriage return too.
  for (const std::string line_end : {"\n", "\r\n"}) {
    std::string text;
    for (const std::string& line : lines) text += line + line_end;
    Options options;
    Parse(options, SettingsWith(text), {});
    EXPECT_EQ(options.Scale, 2);
    EXPECT_TRUE(options.FullScreen);
    EXPECT_EQ(options.Dir, "/srv/zor # prints");
    EXPECT_EQ(options.Queue, "Zor Pdf");
  }
  const fs::path file = SettingsWith("scale = 2\nprint-dir = /srv/zor\nprint-to = Zor Pdf\n");

  // The command line wins, also over a setting that its option excludes.
  Options overridden;
  // --printer excludes --print-dir, which the file sets: that line gives way without an error and
  // Dir keeps its starting value, while print-to still comes from the file.
  Parse(overridden, file, {"--scale", "3", "--printer", "/dev/usb/lp0"});
  EXPECT_EQ(overridden.Scale, 3);
  EXPECT_EQ(overridden.Device, "/dev/usb/lp0");
  EXPECT_EQ(overridden.Dir, "default");
  EXPECT_EQ(overridden.Queue, "Zor Pdf");

  // A missing file is no error; the command line is parsed as if there were no settings.
  Options none;
  Parse(none, fs::path(TempDir("settings")) / "missing.conf", {"--fullscreen"});
  EXPECT_TRUE(none.FullScreen);
}

TEST(DesktopSettings, ABadLineIsNamedByItsFileAndLine) {
  const struct {
    const char* text;
    const char* said;  // after "FILE:"
  } cases[] = {
      {"scale = 9\n", "1: --scale: Value 9 not in range"},
      {"# first\nscale 2\n", "2: not \"option = value\": scale 2"},
      {"colour = 2\n", "1: no option --colour"},
      {"help = yes\n", "1: --help is for the command line only"},
      {"scale = 2\nversion = yes\n", "2: --version is for the command line only"},
      {"# menu starts\npicture = /tmp/zor.png\n", "2: --picture is for the command line only"},
      {"orbit = 320\n", "1: --orbit is for the command line only"},
      {"movie-scale = 1\nseconds = 4\n", "2: --seconds is for the command line only"},
      {"--scale = 2\n", "1: not an option name: --scale"},
      {"print-to =\n", "1: print-to has no value"},
      {"print-dir = /srv\n\nprinter = /dev/usb/lp0\n", "3: --print-dir excludes --printer"},
      {"scale = two\n", "1: --scale: Value two"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const fs::path file = SettingsWith(c.text);
    Options options;
    // Caught by hand, since the message is checked as well as the type.
    try {
      Parse(options, file, {});
      ADD_FAILURE() << "no error";
    } catch (const SettingsError& error) {
      // Only the start is compared: "Value 9 not in range" may go on with the bounds.
      EXPECT_TRUE(std::string(error.what()).starts_with(file.string() + ":" + c.said)) << error.what();
    }
  }
  // Unlike a missing file, a path that exists but is a folder must be reported.
  const fs::path folder = TempDir("settings");
  Options options;
  EXPECT_THROW(Parse(options, folder, {}), SettingsError) << "a folder in the file's place";
}

// As the program says it, before it looks for a display: the command line's own faults come first.
TEST(DesktopSettings, TheProgramStopsAtABadLineWithExitCode2) {
  const fs::path config = TempDir("settings-home");
  fs::create_directories(config / "zor");
  const std::string file = (config / "zor" / "zor.conf").string();
  const std::string err = TempDir("settings-run") + "/err";
  const struct {
    std::string settings;
    std::vector<std::string> argv;
    std::string said;
  } cases[] = {
      {"print-to = default\nprinter-timeout = 0\n",
       {ZOR_DESKTOP_PATH},
       "zor: " + file + ":2: --printer-timeout: Value 0 not in range 1 to 3600\n"},
      {"print-to = default\n",
       {ZOR_DESKTOP_PATH, "--scale", "0"},
       "zor: --scale: Value 0 not in range 1 to 8\nRun with --help for more information.\n"},
      // A menu start would write the picture and end, every time.
      {"picture = " + (config / "zor.png").string() + "\n",
       {ZOR_DESKTOP_PATH},
       "zor: " + file + ":1: --picture is for the command line only\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    // Opening the file empties it, so nothing of the case before is left.
    std::ofstream(file) << c.settings;
    // With both display variables empty no message box can open and hold the program until someone
    // closes it.
    ChildProcess zor({.Argv = c.argv,
                      .ErrFile = err,
                      .Environment = {{"XDG_CONFIG_HOME", config.string()}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}});
    EXPECT_EQ(zor.Wait(20s), 2);
    // Compared whole: the hint about --help follows a fault on the command line, not one in the
    // file.
    EXPECT_EQ(ReadFile(err), c.said);
  }
}

}  // namespace
