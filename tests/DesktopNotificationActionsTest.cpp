// What the desktop's notifications say of each kind of notice, and what their actions
// do, against a notification service and a file manager of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "NeededTools.h"
#include "NotificationBus.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"
#include "hosts/desktop/DesktopNotifications.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

TEST(DesktopNotificationKinds, SaySoInTheSummaryUrgencyAndActions) {
  NEEDS_TOOLS("dbus-daemon");
  NotificationBus bus;
  std::string why;
  ASSERT_TRUE(bus.Started(why)) << why;
  const std::vector<fs::path> files{"/p/zor-print-1.prn", "/p/zor-print-1.png", "/p/zor-print-1.pdf"};
  // Urgency 1 is normal and 2 critical in the notification protocol. The actions go with saved
  // files and not with success: a printout saved but not queued is critical and still has them,
  // one sent straight to a device has none.
  const struct {
    DesktopNotice notice;
    const char* summary;
    int urgency;
    bool acts;
  } cases[] = {
      {NoticeOf(SavedAs(files)), "Printout saved", 1, true},
      {NoticeOf(SavedAs(files), Queued("ZorPdf", 4)), "Printout saved", 1, true},
      {NoticeOf(SavedAs(files), NotQueued("ZorPdf", "no such printer")), "Printout not printed", 2, true},
      {NoticeOf(SentTo("/dev/usb/lp0")), "Printout sent", 1, false},
      {NoticeOf(NotSaved("/p", EACCES)), "Printout not printed", 2, false},
      {NoticeOf(ScreenshotAs("/p/zor-screen-1.png")), "Screenshot saved", 1, true},
      {NoticeOf(NoScreenshot("/p", ENOSPC)), "Screenshot not saved", 2, false},
      {PlainNotice("no sound device: the beeps are silent"), "ZOR", 1, false},
  };
  {
    // Set before the notifications are constructed and, being declared first, restored only after
    // they are destroyed.
    const ScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", bus.Address);
    DesktopNotifications notifications;
    for (const auto& c : cases) notifications.Send(c.notice);
    // Waits for the notices to arrive while their sender still exists; the list is read again
    // after the block, once the sender is gone.
    bus.Notices(std::size(cases), 10s);
  }
  const std::vector<ReceivedNotice> received = bus.Notices(std::size(cases), 0s);
  ASSERT_EQ(received.size(), std::size(cases));
  for (size_t i = 0; i < received.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.notice.Line);
    EXPECT_EQ(received[i].Summary, c.summary);
    EXPECT_EQ(received[i].Body, c.notice.Line);
    EXPECT_EQ(received[i].Urgency, c.urgency);
    EXPECT_EQ(received[i].DesktopEntry, "zor");
    // Actions travel as a flat list of pairs, each key followed by its label.
    const std::vector<std::string> actions{"default", "Open", "show-in-folder", "Show in folder"};
    EXPECT_EQ(received[i].Actions, c.acts ? actions : std::vector<std::string>());
  }
}

// Polls because the opener is a process of its own that writes some time after the action.
// Counting newlines keeps a half-written line from being taken as complete; on timeout the text
// read so far is returned and the caller's comparison fails.
std::string RecordedUntil(const fs::path& file, size_t lines, std::chrono::seconds timeout) {
  const auto end = Clock::now() + timeout;
  std::string text;
  while (Clock::now() < end) {
    text = ReadFile(file.string());
    if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) break;
    std::this_thread::sleep_for(20ms);
  }
  return text;
}

// Open starts the user's application for the PDF; Show in folder asks the file
// manager where there is one, else opens the folder. The opener is given the path as
// its one argument, whatever it holds: no shell reads it, nothing in it runs.
TEST(DesktopNotificationActions, OpenThePdfAndShowItInItsFolder) {
  NEEDS_TOOLS("dbus-daemon");
  const fs::path tools = TempDir("opener");
  const fs::path opened = tools / "opened";
  const auto tool = [&](const char* name, const std::string& script) {
    std::ofstream(tools / name) << "#!/bin/sh\n" << script << " >> '" << opened.string() << "'\n";
    fs::permissions(tools / name, fs::perms::owner_all);
  };
  // Records the argument count before the first argument, so a path split at its spaces would show
  // a number other than 1.
  tool("xdg-open", "printf '%s\\n' \"$#: $1\"");
  // Would leave a line of its own if a shell expanded the $(zor-ran) in the folder's name.
  tool("zor-ran", "echo 'zor-ran ran'");
  const char* path = std::getenv("PATH");
  // The test's folder comes first so that its xdg-open is found before the machine's.
  const ScopedEnvironment opener_first("PATH", tools.string() + ":" + (path ? path : ""));
  const fs::path folder = "/home/ann/My Prints; $(zor-ran) 'a' \"b\"";
  const std::vector<fs::path> files{folder / "zor-print-1.prn", folder / "zor-print-1.png", folder / "zor-print-1.pdf"};
  for (const FileManagerOnBus file_manager : {FileManagerOnBus::Yes, FileManagerOnBus::No}) {
    SCOPED_TRACE(file_manager == FileManagerOnBus::Yes ? "with a file manager" : "without one");
    // Each round counts its lines from zero.
    fs::remove(opened);
    NotificationBus bus(file_manager);
    std::string why;
    ASSERT_TRUE(bus.Started(why)) << why;
    const ScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", bus.Address);
    DesktopNotifications notifications;
    notifications.Send(NoticeOf(SavedAs(files)));
    const std::vector<ReceivedNotice> received = bus.Notices(1, 10s);
    ASSERT_EQ(received.size(), 1u);
    bus.Invoke(received[0].Id, "default");
    EXPECT_EQ(RecordedUntil(opened, 1, 10s), "1: " + files[2].string() + "\n");
    bus.Invoke(received[0].Id, "show-in-folder");
    if (file_manager == FileManagerOnBus::Yes) {
      // The file manager gets a URI of the PDF itself, not of the folder, with the special
      // characters escaped: a space is %20, a semicolon %3B, a dollar sign %24.
      EXPECT_EQ(bus.ShownItems(1, 10s),
                std::vector<std::string>{
                    "file:///home/ann/My%20Prints%3B%20%24%28zor-ran%29%20%27a%27%20%22b%22/zor-print-1.pdf"});
    } else {
      // The opener appends, so the PDF's line from the first action is still there above the
      // folder's.
      EXPECT_EQ(RecordedUntil(opened, 2, 10s), "1: " + files[2].string() + "\n1: " + folder.string() + "\n");
    }
    bus.Invoke(received[0].Id + 1, "default");  // a notice not its own
    // Nothing signals that an action was ignored, so a wrongly started opener gets this long to
    // write its line.
    std::this_thread::sleep_for(300ms);
    const std::string all = ReadFile(opened.string());
    // Just the lines already accounted for: the PDF, and the folder where no file manager took it.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), file_manager == FileManagerOnBus::Yes ? 1 : 2);
  }
}

}  // namespace
