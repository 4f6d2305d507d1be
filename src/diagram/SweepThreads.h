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
  bool Running() const { return Started; }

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

// Whether the caller may leave all the work to helpers and wait for them without
// holding anything up (the browser's page, whose thread then paints and takes its
// events); elsewhere the caller is one of the threads.
bool CallerHandsOver();
// Waits, the caller's thread free meanwhile, until `busy` helpers have ended; each
// ends with HelperEnded(busy).
void AwaitHelpers(std::atomic<int>& busy);
void HelperEnded(std::atomic<int>& busy);

// Runs work(item, scratch) for every item from 0 to count - 1 on up to `threads`
// threads, the caller's among them unless it hands over, each with a Scratch of its
// own, and returns when every item is done and every other thread has ended.
template <class Scratch, class Work>
void RunOnThreads(int threads, int count, const Work& work) {
  std::atomic<int> next{0};
  std::atomic<int> busy{0};
  const auto worker = [&] {
    Scratch scratch;
    for (int item = next++; item < count; item = next++) work(item, scratch);
  };
  const auto helper = [&] {
    worker();
    HelperEnded(busy);
  };
  const bool hand_over = threads > 1 && CallerHandsOver();
  std::deque<HelperThread> helpers;
  for (int i = hand_over ? 0 : 1; i < std::min(threads, count); ++i) {
    ++busy;
    if (!helpers.emplace_back(helper).Running()) --busy;
  }
  if (hand_over) AwaitHelpers(busy);
  // Whatever no helper took, when none could start.
  worker();
}
