#include <benchmark/benchmark.h>

#include <string>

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
void BM_Sweep(benchmark::State& state, Change change, SweepPlan plan) {
  TestMachine machine;
  machine.StartGraphics();
  ParameterSet& p = machine.zor.Params;
  change(p);
  for (auto _ : state) {
    machine.screen.ClearViewPort();
    DrawFrame(machine.zor);
    Sweep(machine.zor, plan);
    benchmark::DoNotOptimize(machine.screen.Frame().data());
  }
  const int64_t steps_per_sweep = int64_t{machine.zor.MaxX + 1} * (std::max<int>(p.Invis, 0) + p.Visible);
  state.SetItemsProcessed(state.iterations() * steps_per_sweep);
}

}  // namespace

// Each diagram by the plain loop, then by the sweep on one and on two threads.
int main(int argc, char** argv) {
  const SweepLoop lanes = MachinePlan().Loop;
  const struct {
    const char* name;
    SweepPlan plan;
  } plans[] = {{"reference", {1, SweepLoop::Reference}}, {"threads:1", {1, lanes}}, {"threads:2", {2, lanes}}};
  for (const auto& diagram : Diagrams)
    for (const auto& plan : plans)
      benchmark::RegisterBenchmark(("BM_Sweep/" + std::string(diagram.name) + "/" + plan.name).c_str(), BM_Sweep,
                                   diagram.change, plan.plan)
          ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
