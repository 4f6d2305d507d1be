#include <benchmark/benchmark.h>

#include "BenchMachine.h"
#include "diagram/FrameAndGrid.h"
#include "diagram/Sweep.h"
#include "printout/PrintDiagram.h"

namespace {

// One printout of the default diagram: 153,887 bytes of image, then the summary,
// every byte through the channel to a printer that drops it.
void BM_PrintDiagram(benchmark::State& state) {
  Machine machine;
  DrawFrame(machine.State);
  Sweep(machine.State);
  for (auto _ : state) PrintDiagram(machine.State);
  state.SetBytesProcessed(state.iterations() * 153887);
}

BENCHMARK(BM_PrintDiagram)->Unit(benchmark::kMillisecond);

}  // namespace
