#include <array>
#include <limits>

#include "diagram/Map.h"
#include "diagram/SweepThreads.h"
#include "orbit/MeasuredOrbit.h"
#include "orbit/OrbitPanel.h"
#include "orbit/OrbitReading.h"
#include "state/ParameterSet.h"

namespace {
// Columns stepped side by side: each step of one waits on its last, so several at once
// keep the processor busy.
constexpr int Lanes = 8;
static_assert(LambdaGroups * Lanes == Surface::Width);

// The exponents of Lanes columns from `first` on, each as ReadOrbit gives it, NaN
// where the orbit escapes.
void ReadSideBySide(const ParameterSet& params, int first, LambdaStrip& strip) {
  const int settle = SettleSteps(params);
  const int measured = MeasuredSteps(params);
  const double m = params.FM;
  std::array<double, Lanes> k, y, one_plus_k, twice_km, sum{};
  std::array<bool, Lanes> escaped{};
  for (int lane = 0; lane < Lanes; ++lane) {
    k[lane] = ColumnKOf(params, first + lane);
    y[lane] = params.Seed;
    one_plus_k[lane] = 1 + k[lane];
    twice_km[lane] = 2 * k[lane] * m;
  }
  const auto step = [&] {
    for (int lane = 0; lane < Lanes; ++lane) {
      y[lane] = NextValue(y[lane], k[lane], m);
      escaped[lane] = escaped[lane] || Escaped(y[lane]);
    }
  };
  // The settle steps' last value is the first measured.
  for (int n = 1; n < settle; ++n) step();
  for (int i = 1; i <= measured; ++i) {
    step();
    for (int lane = 0; lane < Lanes; ++lane) sum[lane] += LnFactor(one_plus_k[lane], twice_km[lane], y[lane]);
  }
  for (int lane = 0; lane < Lanes; ++lane)
    strip[first + lane] = escaped[lane] ? std::numeric_limits<double>::quiet_NaN() : sum[lane] / measured;
}

// The lanes keep nothing between groups.
struct NoScratch {};
}  // namespace

void ReadLambdaGroups(const ParameterSet& params, int from, int to, int threads, LambdaStrip& strip) {
  RunOnThreads<NoScratch>(threads, to - from,
                          [&](int group, NoScratch&) { ReadSideBySide(params, (from + group) * Lanes, strip); });
}

LambdaStrip LambdaStripOf(const ParameterSet& params, int threads) {
  LambdaStrip strip;
  ReadLambdaGroups(params, 0, LambdaGroups, threads, strip);
  return strip;
}
