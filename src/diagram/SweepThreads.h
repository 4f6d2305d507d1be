#pragma once

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <deque>

// The processors this process may run on: a process pinned to a few of them gains
// nothing from more threads.
int UsableProcessors();

// A thread that runs work() on the processors other than its creator's, joined when
// it goes. A thread started on its creator's processor may take it over there while
// the others idle, so it is placed on the others before it runs. When no thread can
// be started, none runs and work() is left to others.
class HelperThread {
 public:
  template <class Work>
  explicit HelperThread(const Work& work) {
    Start(&Call<Work>, const_cast<void*>(static_cast<const void*>(&work)));
  }
  ~HelperThread();
  HelperThread(const HelperThread&) = delete;
  HelperThread& operator=(const HelperThread&) = delete;

 private:
  template <class Work>
  static void* Call(void* work) {
    (*static_cast<const Work*>(work))();
    return nullptr;
  }
  void Start(void* (*entry)(void*), void* work);

  pthread_t Thread{};
  bool Started = false;
};

// Runs work(item, scratch) for every item from 0 to count - 1 on up to `threads`
// threads, the caller's among them, each with a Scratch of its own, and returns when
// every item is done and every other thread has ended.
template <class Scratch, class Work>
void RunOnThreads(int threads, int count, const Work& work) {
  std::atomic<int> next{0};
  const auto worker = [&] {
    Scratch scratch;
    for (int item = next++; item < count; item = next++) work(item, scratch);
  };
  std::deque<HelperThread> helpers;
  for (int i = 1; i < std::min(threads, count); ++i) helpers.emplace_back(worker);
  worker();
}
