#include <benchmark/benchmark.h>

#include <string>

#include "TestMachine.h"
#include "diagram/DiagramPicture.h"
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
    // The browser's bench draws these too (L=2.8;N=32767;V=32767;C and ;M).
    {"chaotic_points_colour", [](ParameterSet& p) { Heaviest(p), p.Left = 2.8, p.Color = 1; }},
    {"chaotic_lines_colour", [](ParameterSet& p) { Heaviest(p), p.Left = 2.8, p.Color = 1, p.Mode = 0; }},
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

// The picture at a factor of the screen, every pixel computed: frame, columns, labels.
void BM_Picture(benchmark::State& state, Change change, int scale, SweepPlan plan) {
  ParameterSet p{};
  LoadDefaults(p);
  change(p);
  for (auto _ : state) {
    const PictureRaster picture = DrawPicture(p, scale, plan);
    benchmark::DoNotOptimize(picture.Pixels().data());
  }
}

// The heaviest pictures, and lighter ones, on two threads.
const struct {
  const char* name;
  Change change;
} Pictures[] = {
    {"points_colour", [](ParameterSet& p) { Heaviest(p), p.Color = 1; }},
    {"lines_colour", [](ParameterSet& p) { Heaviest(p), p.Color = 1, p.Mode = 0; }},
    {"points_colour_v1000", [](ParameterSet& p) { p.Visible = 1000, p.Color = 1; }},
    {"lines_colour_v1000", [](ParameterSet& p) { p.Visible = 1000, p.Color = 1, p.Mode = 0; }},
};

}  // namespace

// Each diagram by the plain loop, then by the sweep on one, two and every thread.
int main(int argc, char** argv) {
  const SweepPlan machine = MachinePlan();
  const SweepLoop lanes = machine.Loop;
  const struct {
    const char* name;
    SweepPlan plan;
  } plans[] = {{"reference", {1, SweepLoop::Reference}},
               {"threads:1", {1, lanes}},
               {"threads:2", {2, lanes}},
               {"threads:all", machine}};
  for (const auto& diagram : Diagrams)
    for (const auto& plan : plans)
      benchmark::RegisterBenchmark(("BM_Sweep/" + std::string(diagram.name) + "/" + plan.name).c_str(), BM_Sweep,
                                   diagram.change, plan.plan)
          ->Unit(benchmark::kMillisecond);
  for (const auto& picture : Pictures)
    for (const int scale : {1, 4, 8})
      benchmark::RegisterBenchmark(
          ("BM_Picture/" + std::string(picture.name) + "/" + std::to_string(scale) + "x/threads:2").c_str(), BM_Picture,
          picture.change, scale, SweepPlan{2, lanes})
          ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
