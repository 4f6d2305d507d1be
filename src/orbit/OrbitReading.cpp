/*
 * Iterates the map from the seed for one k, sets the settling steps aside and sorts the orbit into
 * one of four kinds. ReadOrbit fills the vector in a first pass, which an escape ends early, and
 * sums LnFactor over the measured tail in a second. MeasuredReading then combines that sum with
 * the answer of PeriodOf. The text functions work from the finished reading alone.
 */
#include "orbit/OrbitReading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "diagram/Map.h"
#include "diagram/SamplePixel.h"
#include "orbit/MeasuredOrbit.h"
#include "platform/Surface.h"
#include "state/DecimalText.h"
#include "state/ParameterSet.h"

namespace {
constexpr int LeastSettle = 1024;
// Leaves room for the five turns PeriodOf compares at the longest period: 5 * 512 = 2560.
constexpr int LeastMeasured = 4096;
constexpr double PeriodTolerance = 1e-9;

// The smallest period whose last four turns each repeat the turn before them, from the
// last of `measured` values.
int PeriodOf(std::span<const double> last, int measured) {
  const double* end = last.data() + last.size();
  // The four turns and the one before them reach back 5 * p values, so this bound keeps end[-back
  // - p] inside the span. Periods are tried upward because a fixed point also repeats at 2, 3 and
  // so on, yet must give 1.
  for (int p = 1; p <= MostPeriod && 5 * p <= measured; ++p) {
    bool repeats = true;
    for (int back = 1; back <= 4 * p && repeats; ++back) {
      const double y = end[-back];
      repeats = std::fabs(y - end[-back - p]) <= PeriodTolerance * std::max(1.0, std::fabs(y));
    }
    if (repeats) return p;
  }
  return 0;
}

// The reading of an orbit that did not escape, from the sum of its measured values'
// LnFactor in order, their count, and the values themselves.
OrbitReading MeasuredReading(double k, double ln_sum, int measured, std::span<const double> values) {
  OrbitReading reading{.K = k, .Lyapunov = ln_sum / measured};
  reading.Period = PeriodOf(values, measured);
  // The period is decided first, so the exponent's sign only sorts orbits without one; a mean of
  // -inf or 0 then gives Unsettled.
  reading.Kind = reading.Period != 0    ? OrbitKind::Periodic
                 : reading.Lyapunov > 0 ? OrbitKind::Chaotic
                                        : OrbitKind::Unsettled;
  return reading;
}

std::string LyapunovText(double lyapunov) { return decimal_text::WriteFixed(lyapunov, 3); }

}  // namespace

std::string ShortestText(double value) {
  char text[32];
  // 0.12 gives "0.1" at one digit, which reads back differently, then "0.12" at two. Seventeen
  // digits are enough for any double, and stopping there also ends the loop for NaN, which never
  // equals itself.
  for (int digits = 1;; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (digits == 17 || std::strtod(text, nullptr) == value) return text;
  }
}

int SettleSteps(const ParameterSet& params) { return std::max<int>(params.Invis, LeastSettle); }
int MeasuredSteps(const ParameterSet& params) { return std::max<int>(params.Visible, LeastMeasured); }

double ColumnKOf(const ParameterSet& params, int column) {
  return ColumnK(params.Left, params.Right, column, Surface::Width - 1);
}

OrbitReading ReadOrbit(const ParameterSet& params, double k) {
  std::vector<double> values;
  return ReadOrbit(params, k, values);
}

OrbitReading ReadOrbit(const ParameterSet& params, double k, std::vector<double>& values) {
  const int settle = SettleSteps(params);
  const int measured = MeasuredSteps(params);
  const double m = params.FM;
  // With 1024 and 4096 this makes 5120 values from 5119 steps, values[1024] being the first
  // measured.
  values.resize(static_cast<size_t>(settle) + measured);
  double y = params.Seed;
  values[0] = y;
  for (int n = 1; n < static_cast<int>(values.size()); ++n) {
    y = NextValue(y, k, m);
    values[n] = y;
    if (Escaped(y)) {
      // Nothing may follow the escaping value, neither zeros from the resize nor values of an
      // earlier orbit.
      values.resize(static_cast<size_t>(n) + 1);
      return {.K = k, .Kind = OrbitKind::Escapes};
    }
  }
  const std::span<const double> kept = std::span<const double>(values).subspan(static_cast<size_t>(settle));
  const double one_plus_k = 1 + k;
  const double twice_km = 2 * k * m;
  double sum = 0;
  for (const double value : kept) sum += LnFactor(one_plus_k, twice_km, value);
  return MeasuredReading(k, sum, measured, kept);
}

std::string ReadingText(const OrbitReading& reading) {
  switch (reading.Kind) {
    case OrbitKind::Escapes: return "escapes";
    case OrbitKind::Periodic:
      return "period " + std::to_string(reading.Period) + "  \u03bb=" + LyapunovText(reading.Lyapunov);
    case OrbitKind::Chaotic: return "chaotic  \u03bb=" + LyapunovText(reading.Lyapunov);
    case OrbitKind::Unsettled: break;
  }
  return "unsettled  \u03bb=" + LyapunovText(reading.Lyapunov);
}

std::string ReadingFields(const OrbitReading& reading) {
  std::string fields = "k=" + ShortestText(reading.K) + " period=";
  switch (reading.Kind) {
    case OrbitKind::Escapes: return fields + "escapes";
    case OrbitKind::Periodic: fields += std::to_string(reading.Period); break;
    case OrbitKind::Chaotic: fields += "chaotic"; break;
    case OrbitKind::Unsettled: fields += "unsettled"; break;
  }
  return fields + " lyapunov=" + LyapunovText(reading.Lyapunov);
}
