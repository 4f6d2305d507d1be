/*
 * Times the reading of one column's orbit and the drawing of its panel, first without the strip
 * and then with it. The initializer of Registered registers the benchmarks during static
 * initialization, each with its own copy of a ParameterSet built beforehand, so that setting up a
 * view is never timed.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "orbit/OrbitPanel.h"
#include "orbit/OrbitReading.h"
#include "state/ParameterSet.h"

namespace {

// Columns of the default window (k from 0 to 3) and of the chaos at its right end.
const struct {
  const char* name;
  double left;
  double right;
  // On a screen 640 columns wide, 604 lies near k = 2.84 in the first view and 320 near k = 2.95
  // in the second.
  int column;
} Views[] = {
    {"period_3", 0.0, 3.0, 604},
    {"chaos", 2.9, 3.0, 320},
};

ParameterSet ViewOf(double left, double right, int steps) {
  ParameterSet p{};
  LoadDefaults(p);
  p.Left = left;
  p.Right = right;
  // The count goes to both fields, so 1000 asks for 1000 invisible and 1000 visible steps; 32767
  // is the most an int16_t holds.
  p.Invis = p.Visible = static_cast<int16_t>(steps);
  p.Color = 1;
  return p;
}

void BM_OrbitReading(benchmark::State& state, ParameterSet p, int column) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadOrbit(p, ColumnKOf(p, column)));
}

// What a host shows at once, before the strip.
void BM_OrbitPanelAtOnce(benchmark::State& state, ParameterSet p, int column) {
  OrbitPanel panel;
  for (auto _ : state) {
    panel.Draw(p, column, nullptr);
    benchmark::DoNotOptimize(panel.Screen().Frame().data());
  }
}

// The whole panel, the strip's 640 readings included.
void BM_OrbitPanel(benchmark::State& state, ParameterSet p, int column, int threads) {
  // Built once outside the loop, so its construction is not timed.
  OrbitPanel panel;
  for (auto _ : state) {
    // Computed anew each pass, so its cost counts; only this call uses the threads.
    const LambdaStrip strip = LambdaStripOf(p, threads);
    panel.Draw(p, column, &strip);
    benchmark::DoNotOptimize(panel.Screen().Frame().data());
  }
}

[[maybe_unused]] const bool Registered = [] {
  for (const auto& view : Views)
    for (const int steps : {1000, 32767}) {
      const ParameterSet p = ViewOf(view.left, view.right, steps);
      const std::string name = std::string(view.name) + "/nv" + std::to_string(steps);
      benchmark::RegisterBenchmark(("BM_OrbitReading/" + name).c_str(), BM_OrbitReading, p, view.column)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("BM_OrbitPanelAtOnce/" + name).c_str(), BM_OrbitPanelAtOnce, p, view.column)
          ->Unit(benchmark::kMillisecond);
      for (const int threads : {1, 2})
        benchmark::RegisterBenchmark(("BM_OrbitPanel/" + name + "/threads:" + std::to_string(threads)).c_str(),
                                     BM_OrbitPanel, p, view.column, threads)
            ->Unit(benchmark::kMillisecond);
    }
  return true;
}();

}  // namespace
