#include "diagram/Sweep.h"

#include <algorithm>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "diagram/ColumnBatch.h"
#include "diagram/ColumnDrawing.h"
#include "diagram/ReferenceSweep.h"
#include "diagram/SweepCanvas.h"
#include "diagram/SweepThreads.h"
#include "state/Zor.h"

namespace {
// The columns resolved before they are drawn: the screen's width, so that the screen
// is one band and a larger raster needs no more room than it for each. One thread
// resolves an eighth of that at a time, so that the host's drawing hook, which comes
// with the drawing, keeps its window alive while the heaviest diagrams are computed.
constexpr int BandColumns = Surface::Width;
constexpr int OneThreadBandColumns = Surface::Width / 8;

int BandColumnsOf(const SweepPlan& plan) { return plan.Threads > 1 ? BandColumns : OneThreadBandColumns; }
}  // namespace

int SweepBands(int columns, const SweepPlan& plan) { return (columns + BandColumnsOf(plan) - 1) / BandColumnsOf(plan); }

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
  ScreenCanvas canvas(zor.Screen);
  // A band's columns are drawn in a few operations each, and computed in none.
  Sweep({zor.Params, zor.MaxX, zor.MaxY, canvas, zor.FirstPoint, [&zor] { zor.Screen.OfferHook(); }}, plan);
}

void Sweep(const SweepTarget& target, const SweepPlan& plan) {
  if (plan.Loop == SweepLoop::Reference) {
    ReferenceSweep(target);
    return;
  }
  const ParameterSet& p = target.Params;
  target.FirstPoint = true;
  if (p.Visible < 1) return;
  const SampleWindow window = WindowOf(p, target.MaxX, target.MaxY);
  // A column whose k lies outside the window plots nothing, whatever its orbit.
  std::vector<double> ks;
  std::vector<int16_t> xs;
  ks.reserve(target.MaxX + 1);
  xs.reserve(target.MaxX + 1);
  for (int col = 0; col <= target.MaxX; ++col) {
    const double k = ColumnK(p.Left, p.Right, col, target.MaxX);
    const int x = ColumnOf(window, k);
    if (x < 0) continue;
    ks.push_back(k);
    xs.push_back(static_cast<int16_t>(x));
  }
  const int columns = static_cast<int>(ks.size());
  const int band = std::min(columns, BandColumnsOf(plan));
  const size_t rows = size_t{window.NoRow} + 1;
  // Each picture is made by the thread that computes its column, so the pages they fill
  // are first touched by every thread at once. Their room is given back without
  // destroying them, which only a type with nothing to destroy allows.
  static_assert(std::is_trivially_destructible_v<ColumnPicture>);
  std::allocator<ColumnPicture> room;
  const auto give_back = [&room, band](ColumnPicture* made) { room.deallocate(made, band); };
  const std::unique_ptr<ColumnPicture[], decltype(give_back)> pictures(room.allocate(band), give_back);
  const std::unique_ptr<uint8_t[]> colours(new uint8_t[band * rows]);  // first touched by the threads too
  for (int from = 0; from < columns; from += band) {
    const int count = std::min(band, columns - from);
    const int batches = (count + BatchLanes - 1) / BatchLanes;
    // Batches are handed out from the right: orbits settle least at large k, so the
    // longest batches start first and the short ones even out the threads' ends.
    RunOnThreads<SweepScratch>(plan.Threads, batches, [&](int item, SweepScratch& scratch) {
      const int first = (batches - 1 - item) * BatchLanes;
      const int lanes = std::min(BatchLanes, count - first);
      ColumnBatch(p, window, scratch)
          .Compute(std::span<const double>(ks).subspan(from + first, lanes),
                   std::span<const int16_t>(xs).subspan(from + first, lanes), pictures.get() + first,
                   colours.get() + first * rows, plan.Loop);
    });
    DrawColumns(target, {pictures.get(), static_cast<size_t>(count)});
    if (target.AfterBand) target.AfterBand();
  }
}
