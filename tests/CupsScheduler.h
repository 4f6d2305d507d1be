#pragma once

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"

// Debian's CUPS scheduler, started in the foreground for one test with a
// configuration of its own in a fresh folder of that name: a local socket and no network
// listener, one queue (Queue, the default) whose device is a file (Printed). Its clients find it
// through CUPS_SERVER=Socket. Ended when the object goes.
class CupsScheduler {
 public:
  static constexpr const char* Queue = "zor-test";

  explicit CupsScheduler(const std::string& name = "cups");
  // Whether it answers on its socket; the reason when not.
  bool Started(std::string& why) const;
  void Stop() { Scheduler.reset(); }
  // Stopped, it takes connections and answers them only once it goes on.
  void Pause() { Scheduler->Signal(SIGSTOP); }
  void Resume() { Scheduler->Signal(SIGCONT); }
  // What the queue's device has received once it has held still for a moment; empty
  // when nothing came before the timeout.
  std::string Printed(std::chrono::seconds timeout) const;
  // The titles of the queue's jobs, done or not, in the order they came.
  std::vector<std::string> JobTitles() const;

  const std::string Dir;
  const std::string Socket;

 private:
  std::unique_ptr<ChildProcess> Scheduler;
};
