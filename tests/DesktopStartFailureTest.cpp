// A start that fails where a display can be reached: the reason in a message box as
// well as on standard error, since a menu start throws standard error away; the exit
// code once the box is closed.
#include <gtest/gtest.h>

#include "DesktopWindow.h"
#include "XDesktop.h"

namespace {

TEST_F(DesktopWindow, AFailedStartSaysWhyInAMessageBoxToo) {
  const std::string settings = dir + "/config/zor/zor.conf";
  fs::create_directories(fs::path(settings).parent_path());
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string settings_text;
    std::string said;
  } cases[] = {
      {"a bad option",
       {"--scale", "9"},
       "",
       "zor: --scale: Value 9 not in range 1 to 8\nRun with --help for more information.\n"},
      {"a bad line in the settings",
       {},
       "scale = 2\nprint-to\n",
       "zor: " + settings + ":2: not \"option = value\": print-to\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(settings) << c.settings_text;
    ChildProcess program(DesktopProgram(c.arguments, display, dir));
    std::optional<unsigned long> box;
    for (const auto end = Clock::now() + WindowWait; !box && Clock::now() < end;) {
      // Nothing after the name: not the program's window.
      box = WindowTitled(display, "ZOR 1.0");
      if (!box) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(box) << "no message box; the program's standard error: " << ReadFile(dir + "/zor.err");
    EXPECT_TRUE(program.Running()) << "the program waits for the box to be closed";
    EXPECT_EQ(ReadFile(dir + "/zor.err"), c.said) << "said on standard error before the box";
    Xdotool({"key", "--window", std::to_string(*box), "Return"});
    EXPECT_EQ(program.Wait(20s), 2);
    EXPECT_EQ(ReadFile(dir + "/zor.err"), c.said);
  }
}

}  // namespace
