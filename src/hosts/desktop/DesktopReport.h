#pragma once

#include <iosfwd>

struct DesktopNotice;
class DesktopNotifications;
class DesktopWindow;

// What the desktop host tells the user about what it did: each line goes to standard
// error and, for a program started from a menu without a terminal, into the window's
// title for a few seconds (over the screen's bottom rows in full screen) and to the
// desktop's notifications.
class DesktopReport {
 public:
  DesktopReport(DesktopWindow& window, DesktopNotifications& notifications, std::ostream& err)
      : Window(window), Notifications(notifications), Err(err) {}
  void Tell(const DesktopNotice& notice);

 private:
  DesktopWindow& Window;
  DesktopNotifications& Notifications;
  std::ostream& Err;
};
