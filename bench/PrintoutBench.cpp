#include <benchmark/benchmark.h>

#include "TestMachine.h"
#include "diagram/FrameAndGrid.h"
#include "diagram/Sweep.h"
#include "printout/PrintDiagram.h"

namespace {

// One printout of the default diagram: 153,887 bytes of image, then the summary,
// every byte through the channel to a printer that drops it.
void BM_PrintDiagram(benchmark::State& state) {
  HeadlessPrinter discard{nullptr, 0x90, std::nullopt};
  TestMachine machine(&discard);
  machine.StartGraphics();
  DrawFrame(machine.zor);
  Sweep(machine.zor);
  for (auto _ : state) PrintDiagram(machine.zor);
  state.SetBytesProcessed(state.iterations() * 153887);
}

BENCHMARK(BM_PrintDiagram)->Unit(benchmark::kMillisecond);

}  // namespace
