#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"

// A session bus of the test's own (dbus-daemon --session on a socket in a fresh
// folder) with a notification service on it that records the body and the expiry of
// every notice it is sent. Both end when the object goes.
class NotificationBus {
 public:
  NotificationBus();
  ~NotificationBus();
  NotificationBus(const NotificationBus&) = delete;
  NotificationBus& operator=(const NotificationBus&) = delete;

  // Whether the bus is up and the service owns its name; the reason when not.
  bool Started(std::string& why);
  // The bodies received so far, once there are at least count of them or the timeout has passed.
  std::vector<std::string> Bodies(size_t count, std::chrono::seconds timeout);
  // The expiry each notice received asked for, in milliseconds (-1: the service's own, 0: never).
  std::vector<int> Expiries();

  const std::string Dir;
  const std::string Address;

 private:
  void Serve();

  std::unique_ptr<ChildProcess> Daemon;
  std::thread Service;
  std::atomic<bool> Stop{false};
  std::atomic<int> State{0};  // 0 starting, 1 serving, -1 failed
  std::mutex Lock;
  std::vector<std::string> Received;
  std::vector<int> ReceivedExpiries;
};
