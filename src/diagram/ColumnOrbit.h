#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "diagram/LaneBatch.h"

struct ParameterSet;

// The rows of a column's plotted samples in order (NoRow for a dropped one), n from 1.
struct ColumnRows {
  const uint16_t* First;
  int Stride;
  int Count;
  uint16_t operator[](int n) const { return First[(n - 1) * Stride]; }
};

// The orbits of up to BatchLanes columns, computed side by side. Where an orbit
// repeats, the rows keep only as many turns of it as the picture needs: the first
// part, then two or three full turns (whole turns of the colours too) ending as the
// whole orbit ends. Every pixel and every end of the column stays as the whole
// sequence would draw it.
class ColumnBatch {
 public:
  // storage: room for the rows, reused from batch to batch.
  ColumnBatch(const ParameterSet& params, const SampleWindow& window, std::vector<uint16_t>& storage);

  // Requires params.Visible >= 1 and 1 to BatchLanes values of k.
  void Compute(std::span<const double> ks, LaneSet lanes);
  ColumnRows Rows(int lane) const { return {Batch.Rows + lane, BatchLanes, Counts[lane]}; }

 private:
  void Finish(int lane);

  LaneBatch Batch{};
  bool Coloured;
  int Counts[BatchLanes]{};
};
