// The columns stepped with WebAssembly SIMD, two doubles to a vector and four lanes to
// a pack, for the browser build. Each operation is the one the map and the window
// mapping name, rounded on its own, and each comparison picks as the portable lanes'
// do, so the pixels are theirs.
#if defined(__wasm_simd128__)

#include <wasm_simd128.h>

#include "diagram/LaneBatch.h"
#include "diagram/LaneStepping.h"

namespace {

struct Simd128Lanes {
  static constexpr int Width = 4;
  struct Pack {
    v128_t Low, High;  // lanes 0-1 and 2-3
  };
  using Mask = Pack;

  template <class Operation>
  static Pack Each(Pack a, Pack b, Operation operation) {
    return {operation(a.Low, b.Low), operation(a.High, b.High)};
  }

  static Pack Broadcast(double value) { return {wasm_f64x2_splat(value), wasm_f64x2_splat(value)}; }
  static Pack Load(const double* from) { return {wasm_v128_load(from), wasm_v128_load(from + 2)}; }
  static void Store(double* to, Pack values) {
    wasm_v128_store(to, values.Low);
    wasm_v128_store(to + 2, values.High);
  }

  // y + k*y*(1 - m*y) in the order of NextValue.
  template <bool UnitM>
  static Pack Step(Pack y, Pack k, Pack m) {
    const auto half = [](v128_t y, v128_t k, v128_t m) {
      const v128_t a = UnitM ? y : wasm_f64x2_mul(m, y);
      const v128_t b = wasm_f64x2_sub(wasm_f64x2_splat(1.0), a);
      const v128_t c = wasm_f64x2_mul(k, y);
      const v128_t d = wasm_f64x2_mul(c, b);
      return wasm_f64x2_add(d, y);
    };
    return {half(y.Low, k.Low, m.Low), half(y.High, k.High, m.High)};
  }

  // y < low ? y : low, and y > high ? y : high: a NaN leaves the old value.
  static Pack Lower(Pack y, Pack low) { return Each(low, y, wasm_f64x2_pmin); }
  static Pack Higher(Pack y, Pack high) { return Each(high, y, wasm_f64x2_pmax); }

  static Mask Same(Pack a, Pack b) { return Each(a, b, wasm_i64x2_eq); }
  static Mask Or(Mask a, Mask b) { return Each(a, b, wasm_v128_or); }
  static bool Any(Mask mask) { return wasm_v128_any_true(wasm_v128_or(mask.Low, mask.High)); }
  static uint32_t Bits(Mask mask) { return wasm_i64x2_bitmask(mask.Low) | wasm_i64x2_bitmask(mask.High) << 2; }

  // Lanes at 0 or no longer finite.
  static uint32_t Absorbed(Pack y) {
    const auto half = [](v128_t y) {
      const v128_t finite = wasm_f64x2_lt(wasm_f64x2_abs(y), wasm_f64x2_splat(__builtin_inf()));
      return wasm_i64x2_bitmask(wasm_v128_or(wasm_v128_not(finite), wasm_f64x2_eq(y, wasm_f64x2_splat(0.0))));
    };
    return half(y.Low) | half(y.High) << 2;
  }

  struct Window {
    explicit Window(const SampleWindow& window)
        : Bottom(wasm_f64x2_splat(window.Bottom)),
          Height(wasm_f64x2_splat(window.Height)),
          MaxY(wasm_f64x2_splat(window.MaxY)),
          JustBelowHalf(wasm_f64x2_splat(0.49999999999999994)),
          Outside(wasm_f64x2_splat(window.MaxY - window.NoRow)),
          MaxYRow(wasm_i32x4_splat(static_cast<int>(window.MaxY))),
          NoRow(wasm_i16x8_splat(static_cast<int16_t>(window.NoRow))) {}
    v128_t Bottom, Height, MaxY, JustBelowHalf;
    v128_t Outside;  // in place of the rounded py, makes the row NoRow
    v128_t MaxYRow;
    v128_t NoRow;
  };

  // RowOf for four values: py := ((y - Bottom) * MaxY) / Height, tested unrounded. For
  // py from 0 up, adding the double just below one half and truncating rounds half
  // away from zero exactly (adding 0.5 itself would carry 0.5 - 2^-54 up to 1).
  using Rows = v128_t;  // four rows in the low half
  static Rows StoreRows(uint16_t* to, Pack y, const Window& window) {
    const auto truncated = [&window](v128_t y) {
      const v128_t py = wasm_f64x2_div(wasm_f64x2_mul(wasm_f64x2_sub(y, window.Bottom), window.MaxY), window.Height);
      const v128_t inside = wasm_v128_and(wasm_f64x2_ge(py, wasm_f64x2_splat(0.0)), wasm_f64x2_lt(py, window.MaxY));
      const v128_t rounding = wasm_v128_bitselect(wasm_f64x2_add(py, window.JustBelowHalf), window.Outside, inside);
      return wasm_i32x4_trunc_sat_f64x2_zero(rounding);
    };
    const v128_t rounded = wasm_i32x4_shuffle(truncated(y.Low), truncated(y.High), 0, 1, 4, 5);
    const v128_t rows32 = wasm_i32x4_sub(window.MaxYRow, rounded);
    const Rows rows = wasm_u16x8_narrow_i32x4(rows32, rows32);
    wasm_v128_store64_lane(to, rows, 0);
    return rows;
  }

  // Widens the spans of four lanes to their rows; NoRow counts as -1 for the bottom.
  static void Span(Rows rows, const Window& window, int16_t* top, int16_t* bottom) {
    const Rows drawn = wasm_v128_or(rows, wasm_i16x8_eq(rows, window.NoRow));
    wasm_v128_store64_lane(top, wasm_u16x8_min(wasm_v128_load64_zero(top), rows), 0);
    wasm_v128_store64_lane(bottom, wasm_i16x8_max(wasm_v128_load64_zero(bottom), drawn), 0);
  }
};

}  // namespace

void StepLanesSimd128(LaneBatch& batch) { StepLanes<Simd128Lanes>(batch); }

#endif
