#pragma once

#include <cstdint>
#include <string>

// Fixed point with exactly five decimals, halves away from zero: 1.50000, -0.00000.
std::string FormatReal(double value);
// Plain signed decimal: 0, -5, 32767.
std::string FormatCount(int16_t value);
