#pragma once

#include <memory>
#include <string>

// The desktop's notification service (org.freedesktop.Notifications on the session
// bus), so that a notice is seen in full screen and after the title has let it go.
// Only the bus that DBUS_SESSION_BUS_ADDRESS names is used: none is ever started
// when there is none. The bus is reached on a thread of its own, when the first
// notice comes, and nothing waits for it: a bus or a service that does not answer
// costs its notices and nothing else.
class DesktopNotifications {
 public:
  DesktopNotifications();
  ~DesktopNotifications();
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  void Send(const std::string& text);

  struct Channel;

 private:
  std::shared_ptr<Channel> Shared;  // none without a session bus
};
