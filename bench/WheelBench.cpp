// One wheel notch, from the host's gesture to the end of the new diagram, through the
// program: the keys typed for it read by the command line, the diagram drawn.
#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessProgram.h"
#include "NotchingKeys.h"
#include "diagram/Sweep.h"

namespace {

void BM_WheelNotch(benchmark::State& state, const char* lines, SweepPlan plan) {
  NotchingKeys keys(lines, [&state] { return state.KeepRunning(); });
  RunExploring(keys, plan);
}

// Each diagram on one thread and on two.
const bool Registered = [] {
  const SweepLoop lanes = MachinePlan().Loop;
  for (const NotchedDiagram& diagram : NotchedDiagrams)
    for (const int threads : {1, 2})
      benchmark::RegisterBenchmark(
          ("BM_WheelNotch/" + std::string(diagram.Name) + "/threads:" + std::to_string(threads)).c_str(), BM_WheelNotch,
          diagram.Lines, SweepPlan{threads, lanes})
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
