#include <algorithm>
#include <array>
#include <limits>
#include <vector>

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

// The readings of Lanes columns from `first` on, each as ReadOrbit gives it, keeping
// only the measured values a period is looked for in.
void ReadSideBySide(const ParameterSet& params, int first, std::vector<double>& tails, LambdaStrip& strip) {
  const int settle = SettleSteps(params);
  const int measured = MeasuredSteps(params);
  const int tail = std::min(measured, PeriodTail);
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
  tails.resize(size_t{Lanes} * tail);
  // The settle steps' last value is the first measured.
  for (int n = 1; n < settle; ++n) step();
  for (int i = 1; i <= measured; ++i) {
    step();
    for (int lane = 0; lane < Lanes; ++lane) sum[lane] += LnFactor(one_plus_k[lane], twice_km[lane], y[lane]);
    if (const int at = i - (measured - tail) - 1; at >= 0)
      for (int lane = 0; lane < Lanes; ++lane) tails[static_cast<size_t>(lane) * tail + at] = y[lane];
  }
  for (int lane = 0; lane < Lanes; ++lane) {
    const std::span<const double> last(tails.data() + static_cast<size_t>(lane) * tail, tail);
    strip[first + lane] = escaped[lane] ? std::numeric_limits<double>::quiet_NaN()
                                        : MeasuredReading(k[lane], sum[lane], measured, last).Lyapunov;
  }
}
}  // namespace

void ReadLambdaGroups(const ParameterSet& params, int from, int to, int threads, LambdaStrip& strip) {
  RunOnThreads<std::vector<double>>(threads, to - from, [&](int group, std::vector<double>& tails) {
    ReadSideBySide(params, (from + group) * Lanes, tails, strip);
  });
}

LambdaStrip LambdaStripOf(const ParameterSet& params, int threads) {
  LambdaStrip strip;
  ReadLambdaGroups(params, 0, LambdaGroups, threads, strip);
  return strip;
}
