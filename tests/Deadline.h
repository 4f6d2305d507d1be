#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A bound on a test that waits for what may never come: a FIFO's other end, a child
// process, a thread, a loop that might not end. When the bound passes first, the test
// fails: it says what it waited for on standard error, kills every program it started
// and ends its own process, so that a suite never hangs on it.
class Deadline {
 public:
  Deadline(std::chrono::seconds bound, std::string what);
  ~Deadline();
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

 private:
  std::mutex Lock;
  std::condition_variable Woken;
  bool Met = false;
  std::thread Watch;
};
