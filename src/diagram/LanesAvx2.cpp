// The columns stepped four to a register with AVX2. This file alone is built for AVX2
// and is called only where the processor has it. Each operation is the one the map
// and the window mapping name, rounded on its own: no fused multiply-add. For any
// other processor it says there is no AVX2.
#include "diagram/LaneBatch.h"
#include "diagram/Sweep.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include "diagram/LaneStepping.h"

namespace {

struct Avx2Lanes {
  static constexpr int Width = 4;
  using Pack = __m256d;
  using Mask = __m256i;

  static Pack Broadcast(double value) { return _mm256_set1_pd(value); }
  static Pack Load(const double* from) { return _mm256_loadu_pd(from); }
  static void Store(double* to, Pack values) { _mm256_storeu_pd(to, values); }

  // y + k*y*(1 - m*y) in the order of NextValue.
  template <bool UnitM>
  static Pack Step(Pack y, Pack k, Pack m) {
    const Pack a = UnitM ? y : _mm256_mul_pd(m, y);
    const Pack b = _mm256_sub_pd(_mm256_set1_pd(1.0), a);
    const Pack c = _mm256_mul_pd(k, y);
    const Pack d = _mm256_mul_pd(c, b);
    return _mm256_add_pd(d, y);
  }

  // The lesser and the greater of a new value and the old, a NaN leaving the old.
  static Pack Lower(Pack y, Pack low) { return _mm256_min_pd(y, low); }
  static Pack Higher(Pack y, Pack high) { return _mm256_max_pd(y, high); }

  static Mask Same(Pack a, Pack b) { return _mm256_cmpeq_epi64(_mm256_castpd_si256(a), _mm256_castpd_si256(b)); }
  static Mask Or(Mask a, Mask b) { return _mm256_or_si256(a, b); }
  static bool Any(Mask mask) { return !_mm256_testz_si256(mask, mask); }
  static uint32_t Bits(Mask mask) { return static_cast<uint32_t>(_mm256_movemask_pd(_mm256_castsi256_pd(mask))); }

  // Lanes at 0 or no longer finite.
  static uint32_t Absorbed(Pack y) {
    const Pack magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), y);
    const Pack not_finite = _mm256_cmp_pd(magnitude, _mm256_set1_pd(__builtin_inf()), _CMP_NLT_UQ);
    const Pack zero = _mm256_cmp_pd(y, _mm256_setzero_pd(), _CMP_EQ_OQ);
    return static_cast<uint32_t>(_mm256_movemask_pd(_mm256_or_pd(not_finite, zero)));
  }

  struct Window {
    explicit Window(const SampleWindow& window)
        : Bottom(_mm256_set1_pd(window.Bottom)),
          Height(_mm256_set1_pd(window.Height)),
          MaxY(_mm256_set1_pd(window.MaxY)),
          JustBelowHalf(_mm256_set1_pd(0.49999999999999994)),
          Outside(_mm256_set1_pd(window.MaxY - window.NoRow)),
          MaxYRow(_mm_set1_epi32(static_cast<int>(window.MaxY))),
          NoRow(_mm_set1_epi16(static_cast<int16_t>(window.NoRow))) {}
    Pack Bottom, Height, MaxY, JustBelowHalf;
    Pack Outside;  // in place of the rounded py, makes the row NoRow
    __m128i MaxYRow;
    __m128i NoRow;
  };

  // RowOf for four values: py := ((y - Bottom) * MaxY) / Height, tested unrounded. For
  // py from 0 up, adding the double just below one half and truncating rounds half
  // away from zero exactly (adding 0.5 itself would carry 0.5 - 2^-54 up to 1).
  using Rows = __m128i;  // four rows in the low half
  static Rows StoreRows(uint16_t* to, Pack y, const Window& window) {
    const Pack py = _mm256_div_pd(_mm256_mul_pd(_mm256_sub_pd(y, window.Bottom), window.MaxY), window.Height);
    const Pack inside =
        _mm256_and_pd(_mm256_cmp_pd(py, _mm256_setzero_pd(), _CMP_GE_OQ), _mm256_cmp_pd(py, window.MaxY, _CMP_LT_OQ));
    const Pack rounding = _mm256_blendv_pd(window.Outside, _mm256_add_pd(py, window.JustBelowHalf), inside);
    const __m128i rows32 = _mm_sub_epi32(window.MaxYRow, _mm256_cvttpd_epi32(rounding));
    const Rows rows = _mm_packus_epi32(rows32, rows32);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to), rows);
    return rows;
  }

  // Widens the spans of four lanes to their rows; NoRow counts as -1 for the bottom.
  static void Span(Rows rows, const Window& window, int16_t* top, int16_t* bottom) {
    const Rows drawn = _mm_or_si128(rows, _mm_cmpeq_epi16(rows, window.NoRow));
    __m128i* tops = reinterpret_cast<__m128i*>(top);
    __m128i* bottoms = reinterpret_cast<__m128i*>(bottom);
    _mm_storel_epi64(tops, _mm_min_epu16(_mm_loadl_epi64(tops), rows));
    _mm_storel_epi64(bottoms, _mm_max_epi16(_mm_loadl_epi64(bottoms), drawn));
  }
};

}  // namespace

bool Avx2Available() { return __builtin_cpu_supports("avx2"); }

void StepLanesAvx2(LaneBatch& batch) { StepLanes<Avx2Lanes>(batch); }

#else

bool Avx2Available() { return false; }

void StepLanesAvx2(LaneBatch& batch) { StepLanesPortable(batch); }

#endif
