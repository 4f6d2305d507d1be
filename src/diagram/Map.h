#pragma once

// One step of the map y <- y + k*y*(1 - m*y), every operation rounded in this order.
inline double NextValue(double y, double k, double m) {
  const double a = m * y;
  const double b = 1 - a;
  const double c = k * y;
  const double d = c * b;
  return d + y;
}
