#pragma once

// Part of the lanes' stepping (LaneStepping.h), with its internal linkage: how the probe
// of a long Points orbit painted, which tells whether its samples may be left out.

#include "diagram/LaneBatch.h"

namespace {

// The widest run of unpainted rows within a band the probe paints.
constexpr int WidestGap = 4;

// The probe painted some row of `lane` from `top` to `bottom`, with no gap wider than
// WidestGap between neighbouring painted rows there.
bool PaintedWithoutGaps(const LaneBatch& batch, int lane, int top, int bottom) {
  int previous = -1;
  for (int row = top; row <= bottom; ++row) {
    if (batch.Points[lane * LaneBatch::PointRows + row] == 0) continue;
    if (previous >= 0 && row - previous - 1 > WidestGap) return false;
    previous = row;
  }
  return previous >= 0;
}

bool PaintedBand(const LaneBatch& batch, int lane) {
  return PaintedWithoutGaps(batch, lane, 0, batch.Window.NoRow - 1);
}

// Each remainder of the sample number by MostResidues keeps, over the probe's latest
// samples, to rows with no gap wider than WidestGap among those the probe painted.
static_assert(RingSamples <= ProbeSamples);
bool PaintedBands(const LaneBatch& batch, int lane) {
  int top[MostResidues], bottom[MostResidues];
  for (int r = 0; r < MostResidues; ++r) top[r] = batch.Window.NoRow, bottom[r] = -1;
  for (int n = ProbeSamples - RingSamples + 1; n <= ProbeSamples; ++n) {
    const int row = batch.Rows[RingSlots.Of(n) + lane];
    if (row == batch.Window.NoRow) continue;
    const int r = n % MostResidues;
    top[r] = row < top[r] ? row : top[r];
    bottom[r] = row > bottom[r] ? row : bottom[r];
  }
  bool painted = false;
  for (int r = 0; r < MostResidues; ++r) {
    if (top[r] > bottom[r]) continue;
    if (!PaintedWithoutGaps(batch, lane, top[r], bottom[r])) return false;
    painted = true;
  }
  return painted;
}

}  // namespace
