/*
 * A watcher thread sleeps on a condition variable until the destructor sets Met or the bound
 * passes, and only in the second case ends the process.
 */
#include "Deadline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "ChildProcess.h"

Deadline::Deadline(std::chrono::seconds bound, std::string what) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "a test";
  Watch = std::thread([this, bound, what = std::move(what), name = std::move(name)] {
    std::unique_lock<std::mutex> lock(Lock);
    // The predicate is also tested before sleeping, so a destructor that got the lock first is not
    // missed.
    if (Woken.wait_for(lock, bound, [this] { return Met; })) return;
    std::fprintf(stderr, "%s: FAILED: %s took more than %lld s\n", name.c_str(), what.c_str(),
                 static_cast<long long>(bound.count()));
    std::fflush(stderr);
    KillEveryChild();
    // Unlike exit, this runs no exit handlers or static destructors, which might wait in turn.
    _exit(1);
  });
}

Deadline::~Deadline() {
  {
    const std::lock_guard<std::mutex> lock(Lock);
    Met = true;
  }
  Woken.notify_all();
  Watch.join();
}
