#pragma once

#include <cmath>

#include "orbit/OrbitReading.h"

// What every way of reading an orbit shares, so that all give the same reading.

// The factor's logarithm for one measured value, from 1 + k and 2·k·m.
inline double LnFactor(double one_plus_k, double twice_km, double y) {
  return std::log(std::fabs(one_plus_k - twice_km * y));
}

inline bool Escaped(double y) { return !(std::fabs(y) <= EscapeSize); }
