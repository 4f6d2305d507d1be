#pragma once

#include <cmath>

// Reals become integers by rounding to nearest, halves away from zero. Callers
// pass only values that fit an int.
inline int RoundToInt(double value) { return static_cast<int>(std::round(value)); }
