/*
 * Iterates y + k*y*(1 - m*y) from the seed and reports whether it escapes, its period and its
 * Lyapunov exponent, plainly enough to serve as the yardstick for the tests.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// A column's orbit as its definition reads, step by step, for the tests to hold the
// program's reading against.
struct ByDefinition {
  bool Escapes = false;
  // 0 when no period up to 512 was found or the orbit escapes.
  int Period = 0;
  double Lyapunov = 0;
};

inline ByDefinition Define(double k, double seed, double m, int invis, int visible) {
  const int settle = std::max(invis, 1024);
  const int count = std::max(visible, 4096);
  const auto escaped = [](double y) { return !std::isfinite(y) || std::abs(y) > 1e6; };
  double y = seed;
  for (int i = 0; i < settle; ++i) {
    y = y + k * y * (1 - m * y);
    if (escaped(y)) return {.Escapes = true};
  }
  std::vector<double> ys{y};
  while (static_cast<int>(ys.size()) < count) {
    y = y + k * y * (1 - m * y);
    if (escaped(y)) return {.Escapes = true};
    ys.push_back(y);
  }
  ByDefinition result;
  double sum = 0;
  // The logarithm's argument is the step's derivative in y.
  for (const double value : ys) sum += std::log(std::abs(1 + k - 2 * k * m * value));
  result.Lyapunov = sum / count;
  for (int p = 1; p <= 512 && 5 * p <= count && result.Period == 0; ++p) {
    bool repeats = true;
    // Compares the last 4p values with those p earlier; for p=3 and 4096 values, indices 4084 to
    // 4095 against 4081 to 4092. Trying p upwards yields the smallest period.
    for (int i = count - 4 * p; i < count; ++i)
      repeats = repeats && std::abs(ys[i] - ys[i - p]) <= 1e-9 * std::max(1.0, std::abs(ys[i]));
    if (repeats) result.Period = p;
  }
  return result;
}
