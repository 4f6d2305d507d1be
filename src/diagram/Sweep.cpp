#include "diagram/Sweep.h"

#include <algorithm>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "diagram/ColumnDrawing.h"
#include "diagram/ColumnOrbit.h"
#include "diagram/ReferenceSweep.h"
#include "diagram/SweepThreads.h"
#include "state/Zor.h"

SweepPlan MachinePlan() {
#if defined(__x86_64__) || defined(__i386__)
  return {UsableProcessors(), Avx2Available() ? SweepLoop::Avx2 : SweepLoop::Portable};
#elif defined(__wasm_simd128__)
  return {UsableProcessors(), SweepLoop::Simd128};
#else
  return {UsableProcessors(), SweepLoop::Portable};
#endif
}

void Sweep(Zor& zor) { Sweep(zor, zor.Plan ? *zor.Plan : MachinePlan()); }

void Sweep(Zor& zor, const SweepPlan& plan) {
  if (plan.Loop == SweepLoop::Reference) {
    ReferenceSweep(zor);
    return;
  }
  const ParameterSet& p = zor.Params;
  zor.FirstPoint = true;
  if (p.Visible < 1) return;
  const SampleWindow window = WindowOf(p, zor.MaxX, zor.MaxY);
  const double step = (p.Right - p.Left) / static_cast<double>(zor.MaxX);
  // A column whose k lies outside the window plots nothing, whatever its orbit.
  std::vector<double> ks;
  std::vector<int16_t> xs;
  ks.reserve(zor.MaxX + 1);
  xs.reserve(zor.MaxX + 1);
  for (int col = 0; col <= zor.MaxX; ++col) {
    const double k = col * step + p.Left;
    const int x = ColumnOf(window, k);
    if (x < 0) continue;
    ks.push_back(k);
    xs.push_back(static_cast<int16_t>(x));
  }
  const int columns = static_cast<int>(ks.size());
  // Each picture is made by the thread that computes its column, so the pages they fill
  // are first touched by every thread at once. Their room is given back without
  // destroying them, which only a type with nothing to destroy allows.
  static_assert(std::is_trivially_destructible_v<ColumnPicture>);
  std::allocator<ColumnPicture> room;
  const auto give_back = [&room, columns](ColumnPicture* made) { room.deallocate(made, columns); };
  const std::unique_ptr<ColumnPicture[], decltype(give_back)> pictures(room.allocate(columns), give_back);
  const int batches = (columns + BatchLanes - 1) / BatchLanes;
  // Batches are handed out from the right: orbits settle least at large k, so the
  // longest batches start first and the short ones even out the threads' ends.
  RunOnThreads<SweepScratch>(plan.Threads, batches, [&](int item, SweepScratch& scratch) {
    const int first = (batches - 1 - item) * BatchLanes;
    const int count = std::min(BatchLanes, columns - first);
    ColumnBatch(p, window, scratch)
        .Compute(std::span<const double>(ks).subspan(first, count), std::span<const int16_t>(xs).subspan(first, count),
                 pictures.get() + first, plan.Loop);
  });
  DrawColumns(zor, {pictures.get(), static_cast<size_t>(columns)});
}
