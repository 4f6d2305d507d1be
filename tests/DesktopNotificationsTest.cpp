// The desktop's notifications, against a session bus of the test's own; the folder
// the printouts go to by default; the notice drawn over the screen in full screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Deadline.h"
#include "NeededTools.h"
#include "NotificationBus.h"
#include "SilentService.h"
#include "TestSupport.h"
#include "hosts/desktop/DesktopNotifications.h"
#include "hosts/desktop/NoticeBar.h"
#include "hosts/desktop/PicturesFolder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Sets an environment variable for as long as it lives; the test's own value comes back after.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : Name(name) {
    if (const char* old = std::getenv(name)) Old = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (Old)
      setenv(Name, Old->c_str(), 1);
    else
      unsetenv(Name);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* Name;
  std::optional<std::string> Old;
};

TEST(DesktopNotifications, SendsEachNoticeInOrderAsPlainText) {
  NEEDS_TOOLS("dbus-daemon");
  NotificationBus bus;
  std::string why;
  ASSERT_TRUE(bus.Started(why)) << why;
  {
    const ScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", bus.Address);
    DesktopNotifications notifications;
    notifications.Send("printout saved as /home/ann/<new> & old/zor-print-1.prn");
    notifications.Send("second");
    // A folder named in Latin-1: libdbus ends a program that hands it a string not in UTF-8.
    notifications.Send("printout saved as /home/ann/Bilder-\xE9t\xE9/zor-print-1.prn");
  }
  const std::vector<std::string> bodies = bus.Bodies(3, 10s);
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_EQ(bodies[0], "printout saved as /home/ann/&lt;new&gt; &amp; old/zor-print-1.prn");
  EXPECT_EQ(bodies[1], "second");
  EXPECT_TRUE(bodies[2].starts_with("printout saved as /home/ann/Bilder-")) << bodies[2];
  // Each leaves the desktop in its time: none stays until it is dismissed.
  EXPECT_THAT(bus.Expiries(), testing::Each(testing::Ne(0)));
}

TEST(DesktopNotifications, NeverWaitsForABusThatDoesNotAnswer) {
  const fs::path dir = TempDir("silent-bus");
  const SilentService silent((dir / "bus").string());
  ASSERT_TRUE(silent.Listening);
  for (const std::string& address : {"unix:path=" + silent.Path, "unix:path=" + (dir / "none").string()}) {
    SCOPED_TRACE(address);
    const ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", address);
    // Ending them might wait for the bus without end: the suite must not.
    const Deadline bound(10s, "the notifications on a bus that does not answer");
    const auto start = Clock::now();
    {
      DesktopNotifications notifications;
      for (int i = 0; i < 3; ++i) notifications.Send("notice");
      EXPECT_LT(Clock::now() - start, 100ms) << "sending";
    }
    EXPECT_LT(Clock::now() - start, 1s) << "ending";
  }
}

TEST(PicturesFolder, IsZorInThePicturesFolderThatTheUserDirsName) {
  const fs::path home = TempDir("home");
  const struct {
    const char* name;
    const char* user_dirs;  // nullptr: no file
    fs::path folder;
  } cases[] = {
      {"no configuration", nullptr, home / "Pictures" / "ZOR"},
      {"under the home folder", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       home / "Bilder" / "ZOR"},
      {"absolute", "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos/ZOR"},
      {"turned off: the home folder itself", "XDG_PICTURES_DIR=\"$HOME/\"\n", home / "Pictures" / "ZOR"},
      {"turned off, without a slash", "XDG_PICTURES_DIR=\"$HOME\"\n", home / "Pictures" / "ZOR"},
      {"not in the format", "XDG_PICTURES_DIR=$HOME/Bilder\nXDG_PICTURES_DIR=\"~/Bilder\"\n",
       home / "Pictures" / "ZOR"},
  };
  const ScopedEnvironment home_variable("HOME", home.string());
  const ScopedEnvironment config("XDG_CONFIG_HOME", (home / "config").string());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home / "config");
    if (c.user_dirs) {
      fs::create_directories(home / "config");
      std::ofstream(home / "config" / "user-dirs.dirs") << c.user_dirs;
    }
    EXPECT_EQ(DefaultPrintFolder(), c.folder);
  }
}

}  // namespace

namespace {

// Over the title screen: the notice of a saved printout, wrapped at spaces; the rows
// above it stay the screen's.
TEST(NoticeBar, DrawsTheNoticeOverTheBottomRowsOnly) {
  const Surface::Pixels screen = RunSession("").Screens.at(0);
  Surface::Pixels picture = screen;
  DrawNoticeBar(picture,
                "printout saved as /home/ann/Pictures/ZOR/zor-print-20260101-120000.prn, "
                "/home/ann/Pictures/ZOR/zor-print-20260101-120000.png and "
                "/home/ann/Pictures/ZOR/zor-print-20260101-120000.pdf");
  ExpectGoldenScreen(picture, "notice-bar");
  const int bar_top = Surface::Height - (3 * 10 + 4);
  EXPECT_TRUE(std::equal(screen.begin(), screen.begin() + bar_top * Surface::Width, picture.begin()));

  // A notice too long for the bar ends in "..." on its last line; a word longer than a line is cut.
  Surface::Pixels long_notice = screen;
  DrawNoticeBar(long_notice, std::string(400, 'x'));
  const int tallest_top = Surface::Height - (NoticeBarMaxLines * 10 + 4);
  EXPECT_TRUE(std::equal(screen.begin(), screen.begin() + tallest_top * Surface::Width, long_notice.begin()));
  EXPECT_NE(PixelAt(long_notice, 8 + 77 * 8 + 3, Surface::Height - 3), 15) << "no x where the dots end";
  EXPECT_EQ(PixelAt(long_notice, 0, tallest_top), 1);
}

// Words of every length up to a line's, so that some line is filled to its last
// column: no letter ever reaches into the margin on either side.
TEST(NoticeBar, KeepsEveryLineWithinItsMargins) {
  constexpr int Margin = 8;
  for (size_t length = 1; length <= 80; ++length) {
    std::string text;
    while (text.size() < 3 * 78) text += std::string(length, 'W') + ' ';
    Surface::Pixels picture{};
    DrawNoticeBar(picture, text);
    int in_margins = 0;
    for (int y = 0; y < Surface::Height; ++y)
      for (int x = 0; x < Surface::Width; ++x)
        in_margins += (x < Margin || x >= Surface::Width - Margin) && PixelAt(picture, x, y) == 15;
    EXPECT_EQ(in_margins, 0) << "words of " << length;
  }
}

}  // namespace
