#include <benchmark/benchmark.h>

#include "BenchMachine.h"
#include "diagram/FrameAndGrid.h"
#include "diagram/Sweep.h"

namespace {

enum class Load { Defaults, HeaviestPoints, HeaviestLines };

// The diagram as ITERATE draws it: cleared screen, frame, then every column.
void BM_Sweep(benchmark::State& state, Load load) {
  Machine machine;
  ParameterSet& p = machine.State.Params;
  if (load != Load::Defaults) {
    p.Invis = p.Visible = 32767;
    p.Color = 1;
    p.Mode = load == Load::HeaviestPoints ? 1 : 0;
  }
  for (auto _ : state) {
    machine.Screen.ClearViewPort();
    DrawFrame(machine.State);
    Sweep(machine.State);
    benchmark::DoNotOptimize(machine.Screen.Screen().data());
  }
  const int64_t steps_per_sweep = int64_t{machine.State.MaxX + 1} * (p.Invis + p.Visible);
  state.SetItemsProcessed(state.iterations() * steps_per_sweep);
}

BENCHMARK_CAPTURE(BM_Sweep, defaults, Load::Defaults)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Sweep, heaviest_points, Load::HeaviestPoints)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sweep, heaviest_lines, Load::HeaviestLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
