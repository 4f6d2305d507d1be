// The columns stepped with plain doubles, one value at a time through the same
// routines as everything else: what any processor runs, and what the AVX2 lanes
// are checked against.
#include <algorithm>
#include <cmath>

#include "diagram/LaneBatch.h"
#include "diagram/LaneStepping.h"
#include "diagram/Map.h"

namespace {

// The lane operations StepLanes is built on, each a loop over four plain doubles. Bit j of a Mask
// stands for lane j, which is why Bits can return the mask unchanged.
struct PortableLanes {
  static constexpr int Width = 4;
  struct Pack {
    double Values[Width];
  };
  using Mask = uint32_t;

  static Pack Broadcast(double value) { return {{value, value, value, value}}; }
  static Pack Load(const double* from) { return {{from[0], from[1], from[2], from[3]}}; }
  static void Store(double* to, const Pack& values) {
    for (int j = 0; j < Width; ++j) to[j] = values.Values[j];
  }

  // With UnitM the multiplication is skipped and m is never read; 1 * y is exactly y, so both
  // forms agree to the last bit where m is 1.
  template <bool UnitM>
  static Pack Step(const Pack& y, const Pack& k, const Pack& m) {
    Pack next;
    for (int j = 0; j < Width; ++j) {
      const double a = UnitM ? y.Values[j] : m.Values[j] * y.Values[j];
      next.Values[j] = NextValueFrom(a, y.Values[j], k.Values[j]);
    }
    return next;
  }

  // The operand order matters: a NaN in y fails the comparison, so low survives. Higher relies on
  // the same rule.
  static Pack Lower(const Pack& y, const Pack& low) {
    Pack lower;
    for (int j = 0; j < Width; ++j) lower.Values[j] = y.Values[j] < low.Values[j] ? y.Values[j] : low.Values[j];
    return lower;
  }
  static Pack Higher(const Pack& y, const Pack& high) {
    Pack higher;
    for (int j = 0; j < Width; ++j) higher.Values[j] = y.Values[j] > high.Values[j] ? y.Values[j] : high.Values[j];
    return higher;
  }

  // Compares bit patterns, not values: 0.0 and -0.0 differ, while a NaN matches an identical NaN.
  static Mask Same(const Pack& a, const Pack& b) {
    Mask same = 0;
    for (int j = 0; j < Width; ++j)
      if (__builtin_bit_cast(uint64_t, a.Values[j]) == __builtin_bit_cast(uint64_t, b.Values[j])) same |= Mask{1} << j;
    return same;
  }
  static Mask Or(Mask a, Mask b) { return a | b; }
  static bool Any(Mask mask) { return mask != 0; }
  static uint32_t Bits(Mask mask) { return mask; }

  static uint32_t Absorbed(const Pack& y) {
    uint32_t lanes = 0;
    for (int j = 0; j < Width; ++j)
      if (!std::isfinite(y.Values[j]) || y.Values[j] == 0) lanes |= uint32_t{1} << j;
    return lanes;
  }

  using Window = SampleWindow;
  struct Rows {
    uint16_t Values[Width];
  };
  // Writes four rows from to onward and also returns them, ready for Span.
  static Rows StoreRows(uint16_t* to, const Pack& y, const Window& window) {
    Rows rows;
    for (int j = 0; j < Width; ++j) to[j] = rows.Values[j] = RowOf(window, y.Values[j]);
    return rows;
  }

  static void Span(const Rows& rows, const Window& window, int16_t* top, int16_t* bottom) {
    for (int j = 0; j < Width; ++j) {
      const uint16_t row = rows.Values[j];
      // NoRow lies one past the last row, so letting it through would push bottom off the raster:
      // with MaxY 479 it is 480.
      if (row == window.NoRow) continue;
      top[j] = std::min<int16_t>(top[j], static_cast<int16_t>(row));
      bottom[j] = std::max<int16_t>(bottom[j], static_cast<int16_t>(row));
    }
  }
};

}  // namespace

void StepLanesPortable(LaneBatch& batch) { StepLanes<PortableLanes>(batch); }
