#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"

// A notice as the service received it.
struct ReceivedNotice {
  std::string Summary;
  std::string Body;
  std::vector<std::string> Actions;  // key, label, key, label...
  int Urgency = -1;                  // the hint; -1 without one
  std::string DesktopEntry;
  uint32_t Id = 0;  // the number the service gave it
  int Expiry = 0;   // in milliseconds (-1: the service's own, 0: never)
};

// A session bus of the test's own (dbus-daemon --session on a socket in a fresh
// folder) with a notification service on it that records every notice it is sent
// and offers actions; with a file manager, org.freedesktop.FileManager1 too, which
// records the items it is asked to show. Both end when the object goes.
enum class FileManagerOnBus { No, Yes };
class NotificationBus {
 public:
  explicit NotificationBus(FileManagerOnBus file_manager = FileManagerOnBus::No);
  ~NotificationBus();
  NotificationBus(const NotificationBus&) = delete;
  NotificationBus& operator=(const NotificationBus&) = delete;

  // Whether the bus is up and the service owns its name; the reason when not.
  bool Started(std::string& why);
  // The bodies received so far, once there are at least count of them or the timeout has passed.
  std::vector<std::string> Bodies(size_t count, std::chrono::seconds timeout);
  std::vector<ReceivedNotice> Notices(size_t count, std::chrono::seconds timeout);
  // As a user's click on the notice's action does: ActionInvoked to its sender.
  void Invoke(uint32_t id, const std::string& key);
  // The items the file manager was asked to show, once there are count or the timeout has passed.
  std::vector<std::string> ShownItems(size_t count, std::chrono::seconds timeout);
  // The expiry each notice received so far asked for.
  std::vector<int> Expiries();

  const std::string Dir;
  const std::string Address;

 private:
  void Serve();
  template <typename T>
  std::vector<T> Once(const std::vector<T>& list, size_t count, std::chrono::seconds timeout);

  std::unique_ptr<ChildProcess> Daemon;
  std::thread Service;
  std::atomic<bool> Stop{false};
  std::atomic<int> State{0};  // 0 starting, 1 serving, -1 failed
  std::mutex Lock;
  std::vector<ReceivedNotice> ReceivedNotices;
  std::vector<std::pair<uint32_t, std::string>> Invoked;  // to be sent
  std::vector<std::string> Shown;
  std::string Sender;  // of the last notice
  const FileManagerOnBus FileManager;
};
