#pragma once

#include <memory>

#include "hosts/desktop/DesktopNotice.h"

// The desktop's notification service (org.freedesktop.Notifications on the session
// bus), so that a notice is seen in full screen and after the title has let it go:
// its summary says what kind of notice it is, a failure is critical, and the menu
// entry (desktop-entry "zor") names the program. Where the service offers actions, a
// notice of a saved file opens it (xdg-open) and shows it in its folder (the file
// manager's ShowItems where there is one, else the folder opened).
// Only the bus that DBUS_SESSION_BUS_ADDRESS names is used: none is ever started
// when there is none. The bus is reached on a thread of its own, when the first
// notice comes, which then listens for the actions while the program runs; nothing
// of the program waits for it: a bus or a service that does not answer costs its
// notices and nothing else.
class DesktopNotifications {
 public:
  DesktopNotifications();
  ~DesktopNotifications();
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  void Send(const DesktopNotice& notice);

  struct Channel;

 private:
  std::shared_ptr<Channel> Shared;  // none without a session bus
};
