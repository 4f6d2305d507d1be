#include "diagram/ColumnBatch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>

#include "diagram/Map.h"
#include "state/ParameterSet.h"

ColumnBatch::ColumnBatch(const ParameterSet& params, const SampleWindow& window, SweepScratch& scratch)
    : Style{IsOn(params.Color), !IsOn(params.Mode), window.NoRow}, Scratch(scratch) {
  Batch.Seed = params.Seed;
  Batch.FM = params.FM;
  Batch.Invis = std::max<int>(params.Invis, 0);
  Batch.Visible = params.Visible;
  Batch.Window = window;
  Scratch.Ring.resize(size_t{RingSamples} * BatchLanes);
  Batch.Rows = Scratch.Ring.data();
  Scratch.Points.resize(size_t{BatchLanes} * LaneBatch::PointRows);
  Batch.Points = Scratch.Points.data();
  Batch.Sink = this;
  Batch.Lines = Style.Lines;
  for (int i = 0; i < 16; ++i) Batch.Colours[i] = SampleColour(i, Style.Coloured);
}

SampleRows ColumnBatch::RingRows(int lane, int latest) const {
  return {Batch.Rows + lane, RingSlots, std::max(latest - RingSamples + 1, 1)};
}

void ColumnBatch::Compute(std::span<const double> ks, std::span<const int16_t> xs, ColumnPicture* pictures,
                          uint8_t* colours, SweepLoop lanes) {
  const int count = static_cast<int>(ks.size());
  const size_t rows = size_t{Batch.Window.NoRow} + 1;
  // Idle lanes only note where their samples begin: they have no room for colours.
  for (int lane = 0; lane < BatchLanes; ++lane)
    Pictures[lane] =
        lane < count ? ColumnPicture{.X = xs[lane], .Colour = {colours + lane * rows, rows}} : ColumnPicture{};
  for (int lane = 0; lane < BatchLanes; ++lane) Batch.K[lane] = ks[std::min(lane, count - 1)];
  Batch.Idle = ((uint32_t{1} << BatchLanes) - 1) & ~((uint32_t{1} << count) - 1);
  for (int lane = 0; lane < BatchLanes; ++lane) {
    const std::span<uint8_t> points = Batch.PointsOf(lane);
    std::fill(points.begin(), points.end(), uint8_t{0});
  }
  std::fill(std::begin(Batch.Top), std::end(Batch.Top), static_cast<int16_t>(Batch.Window.NoRow));
  std::fill(std::begin(Batch.Bottom), std::end(Batch.Bottom), int16_t{-1});
  switch (lanes) {
#if defined(__x86_64__) || defined(__i386__)
    case SweepLoop::Avx2: StepLanesAvx2(Batch); break;
#endif
#if defined(__wasm_simd128__)
    case SweepLoop::Simd128: StepLanesSimd128(Batch); break;
#endif
    default: StepLanesPortable(Batch); break;
  }
  for (int lane = 0; lane < count; ++lane) {
    Finish(lane);
    std::construct_at(pictures + lane, Pictures[lane]);
  }
}

void ColumnBatch::Stored(int first, int last, uint32_t lanes) {
  // Each run of neighbouring lanes at once.
  while (lanes != 0) {
    const int from = std::countr_zero(lanes);
    const int count = std::countr_one(lanes >> from);
    NoteFirstDrawn(Style, RingRows(from, last), first, last, std::span(Pictures).subspan(from, count));
    lanes &= static_cast<uint32_t>(~(((uint64_t{1} << count) - 1) << from));
  }
}

void ColumnBatch::Finish(int lane) {
  ColumnPicture& picture = Pictures[lane];
  const auto points = Batch.PointsOf(lane);
  std::copy(points.begin(), points.end(), picture.Colour.begin());
  picture.Top = Batch.Top[lane];
  picture.Bottom = Batch.Bottom[lane];
  const int visible = Batch.Visible;
  const int taken = std::clamp(Batch.Reached[lane] - Batch.Invis + 1, 0, visible);
  int last = taken;
  if (const int period = Batch.Period[lane]; period != 0) {
    // From PeriodFrom on, row and colour repeat after `repeat` samples. Turns before
    // the last two or three only paint again what those paint, so the column ends as
    // its samples up to `last` end it, `last` short of Visible by whole turns.
    const int from = Batch.PeriodFrom[lane];
    const int repeat = Style.Coloured ? std::lcm(period, 16) : period;
    last = visible;
    if (const int periodic = visible - from + 1; periodic >= 3 * repeat)
      last -= (periodic - 2 * repeat) / repeat * repeat;
    if (last < taken) last += (taken - last + repeat - 1) / repeat * repeat;
    StepOnCycle(lane, taken, last);
  }
  if (!Style.Lines) {
    PaintSkipped(lane, last);
    for (uint8_t& colour : picture.Colour) colour &= static_cast<uint8_t>(~LaterMark);
    return;
  }
  if (PaintLines(Style, RingRows(lane, last), last, picture)) return;
  // The lines reach back past the ring: the column's rows once more, every one kept.
  std::vector<uint16_t>& rows = Scratch.Column;
  rows.resize(static_cast<size_t>(last));
  const double k = Batch.K[lane];
  double y = Batch.Seed;
  for (int i = 0; i < Batch.Invis; ++i) y = NextValue(y, k, Batch.FM);
  for (int n = 1; n <= last; ++n, y = NextValue(y, k, Batch.FM)) rows[n - 1] = RowOf(Batch.Window, y);
  PaintLines(Style, {rows.data(), EverySample, 1}, last, picture);
}

// Samples taken + 1 to last of a lane whose stepping stopped on its cycle. Once a
// turn of them is computed, each row is that of the sample a period before.
void ColumnBatch::StepOnCycle(int lane, int taken, int last) {
  const double k = Batch.K[lane];
  const int period = Batch.Period[lane];
  double y = Batch.Y[lane];
  uint16_t* ring = Batch.Rows + lane;
  for (int first = taken + 1; first <= last; first += RingSamples) {
    const int end = std::min(last, first + RingSamples - 1);
    for (int n = first; n <= end; ++n) {
      if (period < RingSamples && n - period > taken) {
        ring[RingSlots.Of(n)] = ring[RingSlots.Of(n - period)];
        continue;
      }
      if (n == 1) {
        // Whole turns before the first plotted value change nothing.
        const int to_first = (Batch.Invis - Batch.Reached[lane]) % period;
        for (int i = 0; i < to_first; ++i) y = NextValue(y, k, Batch.FM);
      } else {
        y = NextValue(y, k, Batch.FM);
      }
      ring[RingSlots.Of(n)] = RowOf(Batch.Window, y);
    }
    NoteFirstDrawn(Style, RingRows(lane, end), first, end, std::span(Pictures).subspan(lane, 1));
    KeepSamples({Style.Coloured, Style.Lines, Style.NoRow, LaterMark}, RingRows(lane, end), first, end, Pictures[lane]);
  }
}

// The samples a lane left out, painted after all where no later sample has painted
// their row, unless every row they can have reached was painted later: on a cycle, by
// a whole turn painted after them (samples Last + 1 to last, in the order the column
// ends with), else, part by part, by the rows their values span (a span for each
// remainder the part keeps). Painted in order, the parts that need it end the column
// as all its samples would.
void ColumnBatch::PaintSkipped(int lane, int last) {
  const LaneBatch::Skipped& skipped = Batch.Skips[lane];
  if (skipped.First > skipped.Last) return;
  if (skipped.OnCycle && last - skipped.Last >= Batch.Period[lane]) return;
  ColumnPicture& picture = Pictures[lane];
  const double k = Batch.K[lane];
  for (int first = skipped.First, i = 0; first <= skipped.Last; first += SkippedPart, ++i) {
    const LaneBatch::Skipped::Part& part = skipped.Parts[i];
    bool repainted = true;
    for (int r = 0; r < skipped.Residues; ++r)
      repainted = repainted && RepaintedLater(part.Low[r], part.High[r], picture);
    if (repainted) continue;
    double y = part.Before;
    for (int n = first; n <= std::min(skipped.Last, first + SkippedPart - 1); ++n) {
      y = NextValue(y, k, Batch.FM);
      // A value no longer finite stays so and is never drawn.
      if (!std::isfinite(y)) break;
      uint8_t& pixel = picture.Colour[RowOf(Batch.Window, y)];
      if ((pixel & LaterMark) == 0) pixel = SampleColour(n, Style.Coloured);
    }
  }
}

// A row grows as the value falls (the window's height is above 0), so the rows that
// values from the least to the greatest can reach lie between those of the two.
bool ColumnBatch::RepaintedLater(double least, double greatest, const ColumnPicture& picture) const {
  if (!(least <= greatest)) return true;  // no value, or every value a NaN
  const SampleWindow& window = Batch.Window;
  const double low = RowPosition(window, least);
  const double high = RowPosition(window, greatest);
  if (high < 0 || low >= window.MaxY) return true;  // all below or all above the window
  const int top = high >= window.MaxY ? 0 : RowOf(window, greatest);
  const int bottom = low < 0 ? static_cast<int>(window.MaxY) : RowOf(window, least);
  // Eight rows at a time, while eight are left.
  constexpr uint64_t EightMarks = uint64_t{0x0101010101010101} * LaterMark;
  int row = top;
  for (uint64_t eight; row + 8 <= bottom + 1; row += 8) {
    std::memcpy(&eight, &picture.Colour[row], sizeof eight);
    if ((eight & EightMarks) != EightMarks) return false;
  }
  for (; row <= bottom; ++row)
    if ((picture.Colour[row] & LaterMark) == 0) return false;
  return true;
}
