#pragma once

// One step of the map y <- y + k*y*(1 - m*y), every operation rounded in this order,
// from a = m*y: where m is 1, a is y itself to the last bit.
inline double NextValueFrom(double a, double y, double k) {
  const double b = 1 - a;
  const double c = k * y;
  const double d = c * b;
  return d + y;
}

inline double NextValue(double y, double k, double m) { return NextValueFrom(m * y, y, k); }
