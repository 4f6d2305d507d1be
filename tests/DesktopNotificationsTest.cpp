// The desktop's notifications, against a session bus of the test's own, and the
// folder the printouts go to by default.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NeededTools.h"
#include "NotificationBus.h"
#include "SilentService.h"
#include "TestSupport.h"
#include "hosts/desktop/DesktopNotifications.h"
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
  }
  EXPECT_EQ(bus.Bodies(2, 10s),
            (std::vector<std::string>{"printout saved as /home/ann/&lt;new&gt; &amp; old/zor-print-1.prn", "second"}));
}

TEST(DesktopNotifications, NeverWaitsForABusThatDoesNotAnswer) {
  const fs::path dir = TempDir("silent-bus");
  const SilentService silent((dir / "bus").string());
  ASSERT_TRUE(silent.Listening);
  for (const std::string& address : {"unix:path=" + silent.Path, "unix:path=" + (dir / "none").string()}) {
    SCOPED_TRACE(address);
    const ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", address);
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
