#include "diagram/SweepThreads.h"

#include <pthread.h>
#include <sched.h>

int UsableProcessors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return std::max<int>(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

void MoveOffThisProcessor(std::jthread& thread) {
  cpu_set_t others;
  const int here = sched_getcpu();
  if (here < 0 || sched_getaffinity(0, sizeof others, &others) != 0) return;
  CPU_CLR(here, &others);
  if (CPU_COUNT(&others) > 0) pthread_setaffinity_np(thread.native_handle(), sizeof others, &others);
}
