// Printing as a program started from the menu does it: no options, its settings file
// naming the printer queue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CupsScheduler.h"
#include "DesktopWindow.h"
#include "NeededTools.h"
#include "SilentService.h"
#include "TestSupport.h"
#include "XCloseRequest.h"

namespace {

// A home with the settings file given and no CUPS client configuration of this machine's.
fs::path HomeWithSettings(const std::string& settings) {
  const fs::path home = TempDir("menu-home");
  fs::create_directories(home / ".config" / "zor");
  std::ofstream(home / ".config" / "zor" / "zor.conf") << settings;
  return home;
}

TEST_F(DesktopWindow, StartedFromTheMenuPrintsOnTheQueueItsSettingsName) {
  NEEDS_TOOLS("cupsd", "lpstat");
  const std::string keys = " I\r";
  const Session headless = RunSession(keys + "P");
  CupsScheduler cups;
  std::string why;
  ASSERT_TRUE(cups.Started(why)) << why;
  const fs::path home =
      HomeWithSettings(std::string("# printing from the menu\nprint-to = ") + CupsScheduler::Queue + "\n");
  StartProgram([&] {
    ChildSettings settings = DesktopProgram({}, display, dir,
                                            {{"CUPS_SERVER", cups.Socket},
                                             {"CUPS_SERVERROOT", home},
                                             {"HOME", home},
                                             {"XDG_CONFIG_HOME", home / ".config"}});
    settings.WorkDir = "/";
    return settings;
  }());
  TypeKeys(keys + "P");
  ExpectScreen(headless.Screens.back(), "the command screen after printing");
  const std::string title = TitleUntil([](const std::string& t) { return t.find(" as job ") != std::string::npos; });
  EXPECT_FALSE(cups.Printed(20s).empty()) << "nothing reached the queue's device";
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
  EXPECT_TRUE(title.starts_with("ZOR 1.0 - zor-print-")) << title;
  EXPECT_TRUE(title.ends_with(std::string(": saved, sent to ") + CupsScheduler::Queue + " as job 1")) << title;
  EXPECT_EQ(std::distance(fs::directory_iterator(home / "Pictures" / "ZOR"), fs::directory_iterator()), 3);
}

// The window closed while the job is handed over: the program ends at once and says
// what became of the printout.
TEST_F(DesktopWindow, ClosedWhileThePrintoutIsHandedOverSaysItWasNotSent) {
  const std::string keys = " I\r";
  const SilentService silent(dir + "/silent.sock");
  ASSERT_TRUE(silent.Listening);
  const fs::path home = HomeWithSettings("print-to = office\nprinter-timeout = 60\n");
  StartZor({}, {{"CUPS_SERVER", silent.Path}, {"HOME", home}, {"XDG_CONFIG_HOME", home / ".config"}});
  TypeKeys(keys + "P");
  ASSERT_TRUE(TitleBecomes("ZOR 1.0 - waiting for the printer")) << WindowTitle();
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(5s), 0);
  const std::string err = ReadFile(dir + "/zor.err");
  EXPECT_NE(err.find("zor: the printout was saved but not sent to office\n"), std::string::npos) << err;
}

}  // namespace
