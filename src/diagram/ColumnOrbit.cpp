#include "diagram/ColumnOrbit.h"

#include <algorithm>
#include <numeric>

#include "diagram/Map.h"
#include "interaction/ParameterSet.h"

ColumnBatch::ColumnBatch(const ParameterSet& params, const SampleWindow& window, std::vector<uint16_t>& storage)
    : Coloured(IsOn(params.Color)) {
  Batch.Seed = params.Seed;
  Batch.FM = params.FM;
  Batch.Invis = std::max<int>(params.Invis, 0);
  Batch.Visible = params.Visible;
  Batch.Window = window;
  storage.resize(static_cast<size_t>(Batch.Visible) * BatchLanes);
  Batch.Rows = storage.data();
}

void ColumnBatch::Compute(std::span<const double> ks, LaneSet lanes) {
  const int count = static_cast<int>(ks.size());
  for (int lane = 0; lane < BatchLanes; ++lane) Batch.K[lane] = ks[std::min(lane, count - 1)];
  Batch.Idle = ((uint32_t{1} << BatchLanes) - 1) & ~((uint32_t{1} << count) - 1);
  if (lanes == LaneSet::Avx2)
    StepLanesAvx2(Batch);
  else
    StepLanesPortable(Batch);
  for (int lane = 0; lane < count; ++lane) Finish(lane);
}

void ColumnBatch::Finish(int lane) {
  const int visible = Batch.Visible;
  int stored = std::clamp(Batch.Reached - Batch.Invis + 1, 0, visible);
  const int period = Batch.Period[lane];
  if (period == 0) {
    Counts[lane] = stored;
    return;
  }
  uint16_t* rows = Batch.Rows + lane;
  auto row = [rows](int n) -> uint16_t& { return rows[(n - 1) * BatchLanes]; };

  // One whole turn from PeriodFrom on is needed to repeat; the stepping may have
  // stopped short of it, even before the plotted steps.
  const int from = Batch.PeriodFrom[lane];
  const int turn_end = std::min(visible, from + period - 1);
  if (stored < turn_end) {
    const double k = Batch.K[lane];
    double y = Batch.Y[lane];
    if (stored == 0) {
      // The orbit is on its cycle already: whole turns before the first plotted value change nothing.
      const int to_first = (Batch.Invis - Batch.Reached) % period;
      for (int i = 0; i < to_first; ++i) y = NextValue(y, k, Batch.FM);
      row(++stored) = RowOf(Batch.Window, y);
    }
    while (stored < turn_end) {
      y = NextValue(y, k, Batch.FM);
      row(++stored) = RowOf(Batch.Window, y);
    }
  }

  // Samples repeat row and colour after `repeat`; turns beyond the last two or three
  // only paint again what the last ones paint.
  const int repeat = Coloured ? std::lcm(period, 16) : period;
  int periodic = visible - from + 1;
  if (periodic >= 3 * repeat) periodic -= (periodic - 2 * repeat) / repeat * repeat;
  Counts[lane] = from - 1 + periodic;
  for (int n = stored + 1; n <= Counts[lane]; ++n) row(n) = row(n - period);
}
