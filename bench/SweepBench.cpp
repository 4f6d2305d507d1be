#include <benchmark/benchmark.h>

#include <string>

#include "diagram/ReferenceSweep.h"
#include "TestMachine.h"
#include "diagram/FrameAndGrid.h"
#include "diagram/Sweep.h"

namespace {

using Change = void (*)(ParameterSet&);

void Heaviest(ParameterSet& p) { p.Invis = p.Visible = 32767; }

const struct {
  const char* name;
  Change change;
} Diagrams[] = {
    {"defaults", [](ParameterSet&) {}},
    {"points_colour", [](ParameterSet& p) { Heaviest(p), p.Color = 1; }},
    {"points_grey", [](ParameterSet& p) { Heaviest(p); }},
    {"lines_colour", [](ParameterSet& p) { Heaviest(p), p.Color = 1, p.Mode = 0; }},
    {"lines_grey", [](ParameterSet& p) { Heaviest(p), p.Mode = 0; }},
    // No orbit repeats here: every column takes all its steps.
    {"chaos_points", [](ParameterSet& p) { Heaviest(p), p.Left = 2.9, p.Right = 3.0; }},
    {"chaos_lines", [](ParameterSet& p) { Heaviest(p), p.Left = 2.9, p.Right = 3.0, p.Mode = 0; }},
    // FM 0: y grows by 1 + k a step, to infinity for k above 0 and to 0 below.
    {"escaping_points", [](ParameterSet& p) { Heaviest(p), p.FM = 0, p.Left = -1, p.Right = 3.1; }},
    {"escaping_lines", [](ParameterSet& p) { Heaviest(p), p.FM = 0, p.Left = -1, p.Right = 3.1, p.Mode = 0; }},
};

// The diagram as ITERATE draws it: cleared screen, frame, then every column.
template <class Sweeper>
void BM_Sweep(benchmark::State& state, Change change, const Sweeper& sweep) {
  TestMachine machine;
  machine.StartGraphics();
  ParameterSet& p = machine.zor.Params;
  change(p);
  for (auto _ : state) {
    machine.screen.ClearViewPort();
    DrawFrame(machine.zor);
    sweep(machine.zor);
    benchmark::DoNotOptimize(machine.screen.Screen().data());
  }
  const int64_t steps_per_sweep = int64_t{machine.zor.MaxX + 1} * (std::max<int>(p.Invis, 0) + p.Visible);
  state.SetItemsProcessed(state.iterations() * steps_per_sweep);
}

}  // namespace

// Each diagram by the plain loop, then by the sweep on one and on two threads.
int main(int argc, char** argv) {
  for (const auto& diagram : Diagrams) {
    const std::string name = std::string("BM_Sweep/") + diagram.name;
    benchmark::RegisterBenchmark((name + "/reference").c_str(), BM_Sweep<void (*)(Zor&)>, diagram.change,
                                 ReferenceSweep)
        ->Unit(benchmark::kMillisecond);
    for (const int threads : {1, 2}) {
      const SweepPlan plan{threads, MachinePlan().Loop};
      benchmark::RegisterBenchmark((name + "/threads:" + std::to_string(threads)).c_str(),
                                   [plan, change = diagram.change](benchmark::State& state) {
                                     BM_Sweep(state, change, [plan](Zor& zor) { Sweep(zor, plan); });
                                   })
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
