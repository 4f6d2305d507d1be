#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "diagram/ColumnRaster.h"
#include "diagram/LaneBatch.h"
#include "state/SweepPlan.h"

struct ParameterSet;

// What a thread of the sweep reuses from batch to batch.
struct SweepScratch {
  std::vector<uint16_t> Ring;    // the latest rows of every lane
  std::vector<uint8_t> Points;   // what Points mode paints in every lane
  std::vector<uint16_t> Column;  // every row of one column, for lines that reach back past the ring
};

// Up to BatchLanes columns, computed side by side and resolved into their pictures as
// their rows arrive. Where an orbit repeats, the stepping stops; the column then ends
// as the whole orbit would end it, with as few of its last turns as the picture needs.
class ColumnBatch final : RowSink {
 public:
  ColumnBatch(const ParameterSet& params, const SampleWindow& window, SweepScratch& scratch);

  // Requires params.Visible >= 1 and 1 to BatchLanes values of k with their pixel
  // columns; makes their pictures in the room `pictures` points to, their colours one
  // after another in the room `colours` points to (the window's NoRow + 1 rows each),
  // stepped by the lanes of SweepLoop::Portable or SweepLoop::Avx2.
  void Compute(std::span<const double> ks, std::span<const int16_t> xs, ColumnPicture* pictures, uint8_t* colours,
               SweepLoop lanes);

 private:
  void Stored(int first, int last, uint32_t lanes) override;
  void Finish(int lane);
  void StepOnCycle(int lane, int taken, int last);
  void PaintSkipped(int lane, int last);
  bool RepaintedLater(double least, double greatest, const ColumnPicture& picture) const;
  SampleRows RingRows(int lane, int latest) const;

  LaneBatch Batch{};
  RasterStyle Style;
  SweepScratch& Scratch;
  // The batch's own pictures, so that every lane has one; idle lanes note theirs for nothing.
  std::array<ColumnPicture, BatchLanes> Pictures;
};
