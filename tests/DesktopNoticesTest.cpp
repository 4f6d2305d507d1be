// The window's title notices: each for its whole time, in both title properties.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "DesktopWindow.h"
#include "TestSupport.h"
#include "XCloseRequest.h"
#include "XDesktop.h"

namespace {

struct SeenTitle {
  std::string Title;
  Clock::duration For{};
};

// The titles the window shows one after another, and for how long, until the plain
// name comes back or the timeout has passed.
std::vector<SeenTitle> TitlesSeen(const std::function<std::string()>& read, std::chrono::seconds timeout) {
  std::vector<SeenTitle> seen;
  auto since = Clock::now();
  const auto end = since + timeout;
  while (Clock::now() < end) {
    const std::string title = read();
    const auto now = Clock::now();
    if (seen.empty() || seen.back().Title != title) {
      if (!seen.empty()) seen.back().For = now - since;
      if (title == "ZOR 1.0" && !seen.empty()) return seen;
      seen.push_back({title, {}});
      since = now;
    }
    std::this_thread::sleep_for(50ms);
  }
  return seen;
}

// A machine without sound says so as the window opens; a printout that fails meanwhile
// waits for that notice to end, and each shows for its time.
TEST_F(DesktopWindow, ShowsThePrintoutsNoticeAfterTheSoundNoticeEachForItsTime) {
  const std::string keys = " I\r";
  const Session headless = RunSession(keys);
  const std::string device = dir + "/none/lp0";
  StartZor({"--scale", "1", "--printer", device}, {{"SDL_AUDIODRIVER", "no-such-driver"}});
  TypeKeys(keys);
  ExpectScreen(headless.Screens[keys.size()], "the diagram");
  TypeKeys("P");
  const std::vector<SeenTitle> seen = TitlesSeen([this] { return WindowTitle(); }, 20s);
  const std::vector<std::string> expected{
      "ZOR 1.0 - no sound device: the beeps are silent",
      "ZOR 1.0 - could not send the printout: the printer " + device + " does not exist"};
  std::vector<std::string> titles;
  for (const SeenTitle& title : seen) {
    if (title.Title == "ZOR 1.0") continue;
    // The sound notice was up before the watch began; the printout's shows for all its time.
    if (!titles.empty()) {
      EXPECT_GE(title.For, 4500ms) << title.Title;
    }
    titles.push_back(title.Title);
  }
  EXPECT_EQ(titles, expected);
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
}

// A folder named in another encoding than UTF-8: the notice shows with U+FFFD for its
// bytes, in the title that window managers read (_NET_WM_NAME) as in the old one
// (WM_NAME, where SDL writes the same UTF-8 bytes).
TEST_F(DesktopWindow, ShowsANoticeNamingAFolderThatIsNotUtf8InBothTitles) {
  std::ofstream(fs::path(dir) / "plain-file") << "x";
  const std::string folder = dir + "/plain-file/caf\xE9";
  StartZor({"--scale", "1", "--print-dir", folder});
  const std::string notice =
      "ZOR 1.0 - printouts cannot be saved in " + dir + "/plain-file/caf\xEF\xBF\xBD: the folder cannot be created";
  std::optional<std::string> net_name, name;
  const auto end = Clock::now() + 10s;
  while (Clock::now() < end) {
    net_name = TitleBytes(display, window, "_NET_WM_NAME");
    name = TitleBytes(display, window, "WM_NAME");
    if (net_name == notice && name == notice) break;
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(net_name, notice) << "_NET_WM_NAME";
  EXPECT_EQ(name, notice) << "WM_NAME";
  ASSERT_TRUE(RequestWindowClose(display, window));
  EXPECT_EQ(zor->Wait(20s), 0);
}

}  // namespace
