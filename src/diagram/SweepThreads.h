#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// The processors this process may run on: a process pinned to a few of them gains
// nothing from more threads.
int UsableProcessors();

// A new thread starts on its creator's processor and may wait there for a time slice
// while others idle: this sends it to the others at once.
void MoveOffThisProcessor(std::jthread& thread);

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
  std::vector<std::jthread> helpers;
  for (int i = 1; i < std::min(threads, count); ++i) MoveOffThisProcessor(helpers.emplace_back(worker));
  worker();
}
