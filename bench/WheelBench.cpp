// One wheel notch, from the host's gesture to the end of the new diagram, through the
// program: the keys typed for it read by the command line, the diagram drawn.
#include <benchmark/benchmark.h>

#include "HeadlessProgram.h"
#include "NotchingKeys.h"

namespace {

void BM_WheelNotch(benchmark::State& state, const char* lines, SweepPlan plan) {
  NotchingKeys keys(lines, [&state] { return state.KeepRunning(); });
  RunExploring(keys, plan);
}

const bool Registered = RegisterOnOneAndTwoThreads("BM_WheelNotch", BM_WheelNotch, NotchedDiagrams);

}  // namespace
