/*
 * Takes three timings for each step count, then checks, outside the timed work, the strip left by
 * the last whole-panel run against a separate ReadOrbit of every column; one mismatch at either
 * count makes the result false.
 */
#include "OrbitBench.h"

#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "Median.h"
#include "orbit/OrbitPanel.h"
#include "orbit/OrbitReading.h"
#include "state/ParameterSet.h"

namespace {

// Needs runs of at least 1, since Median indexes into the sorted times; 5 runs give the third
// smallest.
double MedianMs(int runs, const std::function<void()>& work) {
  std::vector<double> ms;
  for (int run = 0; run < runs; ++run) {
    const double start_ms = emscripten_get_now();
    work();
    ms.push_back(emscripten_get_now() - start_ms);
  }
  return Median(std::move(ms));
}

}  // namespace

bool TimeOrbitPanels() {
  bool same = true;
  for (const int steps : {1000, 32767}) {
    ParameterSet p{};
    LoadDefaults(p);
    p.Invis = p.Visible = static_cast<int16_t>(steps);
    p.Color = 1;
    constexpr int Column = 604;  // period 3
    OrbitPanel panel;
    LambdaStrip strip{};
    const double reading_ms = MedianMs(21, [&] { ReadOrbit(p, ColumnKOf(p, Column)); });
    // With no strip, Draw still reads this column's orbit but leaves the strip area with just its
    // frame.
    const double at_once_ms = MedianMs(11, [&] { panel.Draw(p, Column, nullptr); });
    const double panel_ms = MedianMs(5, [&] {
      strip = LambdaStripOf(p, 1);
      panel.Draw(p, Column, &strip);
    });
    for (int column = 0; column < Surface::Width; ++column) {
      const OrbitReading reading = ReadOrbit(p, ColumnKOf(p, column));
      const double lambda = reading.Kind == OrbitKind::Escapes ? NAN : reading.Lyapunov;
      // NaN never equals itself, so two escaped columns match only through isnan; other readings
      // must be exactly equal.
      same = same && (strip[column] == lambda || (std::isnan(lambda) && std::isnan(strip[column])));
    }
    std::printf("orbit, N=V=%d: reading %.2f ms, panel without its strip %.1f ms, whole panel %.1f ms (medians)\n",
                steps, reading_ms, at_once_ms, panel_ms);
  }
  std::printf("orbit strip %s\n", same ? "the columns' own readings" : "DIFFERENT from the columns' readings");
  return same;
}
