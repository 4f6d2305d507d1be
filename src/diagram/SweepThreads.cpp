#include "diagram/SweepThreads.h"

#include <sched.h>

#include <thread>

#ifdef __EMSCRIPTEN_PTHREADS__
#include <emscripten.h>
#endif

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)

// The browser's one-thread build: the sweep's work all runs on its caller.
int UsableProcessors() { return 1; }

void HelperThread::Start(void* (*)(void*), void*) {}

#elif defined(__EMSCRIPTEN__)

// The browser's threaded build: the page gives it a worker for every other core once
// the program has started. Until every one has loaded, the sweep runs on its caller
// alone: a thread given to a worker still loading would start only once its caller,
// waiting for it, let the page hear that the worker is ready.
EM_JS(int, LoadedWorkers, (), {
  const workers = PThread.unusedWorkers;
  return workers.every(function(worker) { return worker.loaded; }) ? workers.length : 0;
});

int UsableProcessors() { return 1 + LoadedWorkers(); }

void HelperThread::Start(void* (*entry)(void*), void* work) {
  Started = pthread_create(&Thread, nullptr, entry, work) == 0;
}

#else

int UsableProcessors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return std::max<int>(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

void HelperThread::Start(void* (*entry)(void*), void* work) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return;
  cpu_set_t others;
  const int here = sched_getcpu();
  if (here >= 0 && sched_getaffinity(0, sizeof others, &others) == 0) {
    CPU_CLR(here, &others);
    if (CPU_COUNT(&others) > 0) pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
  }
  Started = pthread_create(&Thread, &attributes, entry, work) == 0;
  pthread_attr_destroy(&attributes);
}

#endif

#ifdef __EMSCRIPTEN_PTHREADS__
// The page's thread waits for the others here; a sweep's threads never need it, so
// the wait ends (pthread_join would warn on the console that it might not).
HelperThread::~HelperThread() {
  if (Started) pthread_timedjoin_np(Thread, nullptr, nullptr);
}
#else
HelperThread::~HelperThread() {
  if (Started) pthread_join(Thread, nullptr);
}
#endif
