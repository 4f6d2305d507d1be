#pragma once

#include <span>
#include <string>
#include <vector>

struct ParameterSet;

// What the orbit of one column of the diagram does. From the seed, SettleSteps steps of
// the map; the value they reach and the values of the steps after it, MeasuredSteps in
// all, as the diagram plots its samples from the one its invisible steps reach, are
// measured: their mean of
// ln|1 + k - 2·k·m·y| is the Lyapunov exponent, and the smallest period up to
// MostPeriod whose last four turns repeat (within 1e-9 of each value, at least of 1)
// is the orbit's period. An orbit with a value not finite or beyond 1e6 in size escapes.
enum class OrbitKind { Periodic, Chaotic, Unsettled, Escapes };

struct OrbitReading {
  double K = 0;
  OrbitKind Kind = OrbitKind::Unsettled;
  int Period = 0;       // 1 to MostPeriod when Periodic, else 0
  double Lyapunov = 0;  // -inf where a factor is exactly 0; nothing when the orbit escapes
};

constexpr int MostPeriod = 512;
constexpr double EscapeSize = 1e6;

int SettleSteps(const ParameterSet& params);    // the larger of Invis and 1024
int MeasuredSteps(const ParameterSet& params);  // the larger of Visible and 4096

// The k of screen column `column` (0 to 639), as the screen's sweep computes it.
double ColumnKOf(const ParameterSet& params, int column);

// The reading of the orbit of k.
OrbitReading ReadOrbit(const ParameterSet& params, double k);
// The same, with the orbit's values kept in `values` in order: the seed, the values of
// the settle steps, the last of which is the first measured, and the other measured
// ones; up to and with the first that escapes. values[n] is the n-th step's.
OrbitReading ReadOrbit(const ParameterSet& params, double k, std::vector<double>& values);

// "period 3  λ=-0.254", "chaotic  λ=0.490", "unsettled  λ=-0.001", "escapes"
// (UTF-8, λ with three decimals).
std::string ReadingText(const OrbitReading& reading);
// The fewest significant digits that read back as the same double: "2.8356807511737087".
std::string ShortestText(double value);
// For scripts: "k=2.8356807511737087 period=3 lyapunov=-0.254", k in the fewest digits
// that read back as it; period=chaotic, unsettled or escapes, the last without lyapunov=.
std::string ReadingFields(const OrbitReading& reading);
