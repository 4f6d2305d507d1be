#include "diagram/SweepThreads.h"

#include <sched.h>

#include <thread>

#ifdef __EMSCRIPTEN_PTHREADS__
#include <emscripten.h>
#include <emscripten/threading.h>

#include <climits>
#endif

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)

// The browser's one-thread build: the sweep's work all runs on its caller.
int UsableProcessors() { return 1; }

void HelperThread::Start(void* (*)(void*), void*) {}

#elif defined(__EMSCRIPTEN__)

// The browser's threaded build: the page gives it a worker for every core once the
// program has started. Until every one has loaded, the sweep runs on its caller
// alone: a thread given to a worker still loading would start only once its caller,
// waiting for it, let the page hear that the worker is ready.
EM_JS(int, LoadedWorkers, (), {
  const workers = PThread.unusedWorkers;
  return workers.every(function(worker) { return worker.loaded; }) ? workers.length : 0;
});

// The page's program hands its work over and waits by handing the page back to the
// browser (Asyncify), which it can only where it runs on the page's thread with
// Asyncify and is not waiting already: then it is the page that called in, and waits
// as its callers expect.
EM_JS(int, PageProgramMayWait, (),
      { return typeof Asyncify != 'undefined' && !ENVIRONMENT_IS_PTHREAD && !Asyncify.currData ? 1 : 0; });

// Atomics.waitAsync wakes at the helpers' last notify; a browser without it looks each millisecond.
EM_ASYNC_JS(void, AwaitZero, (const int* count), {
  const at = count >> 2;
  for (let now = Atomics.load(HEAP32, at); now != 0; now = Atomics.load(HEAP32, at)) {
    const wait = Atomics.waitAsync ? Atomics.waitAsync(HEAP32, at, now)
                                   : {async : true, value : new Promise(function(woken) { setTimeout(woken, 1); })};
    if (wait.async) await wait.value;
  }
});

EM_JS(int, BrowserCores, (), { return navigator.hardwareConcurrency || 1; });

// Every loaded worker while the caller hands over, and the caller too where it works.
int UsableProcessors() {
  const int workers = LoadedWorkers();
  return PageProgramMayWait() != 0 ? std::max(workers, 1) : std::min(1 + workers, BrowserCores());
}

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
bool CallerHandsOver() { return PageProgramMayWait() != 0; }

static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free);

void AwaitHelpers(std::atomic<int>& busy) { AwaitZero(reinterpret_cast<const int*>(&busy)); }

void HelperEnded(std::atomic<int>& busy) {
  if (--busy == 0) emscripten_futex_wake(&busy, INT_MAX);
}

// The page's thread waits for the others here; a sweep's threads never need it, so
// the wait ends (pthread_join would warn on the console that it might not).
HelperThread::~HelperThread() {
  if (Started) pthread_timedjoin_np(Thread, nullptr, nullptr);
}
#else
// The caller is one of the threads and joins its helpers as they go.
bool CallerHandsOver() { return false; }

void AwaitHelpers(std::atomic<int>&) {}

void HelperEnded(std::atomic<int>& busy) { --busy; }

HelperThread::~HelperThread() {
  if (Started) pthread_join(Thread, nullptr);
}
#endif
